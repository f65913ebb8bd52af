/*
 * Splits a file's bytes into lines and joins them again without losing any. SplitDocument finds
 * the offsets, ParseDocument copies the pieces out by them, and SerializeDocument writes mark,
 * lines and tail back in that order. The editing methods take care of the last line, which may
 * have no line end.
 */
#include "text/document.h"

namespace quarlen {

DocumentSpans SplitDocument(std::string_view bytes) {
    DocumentSpans spans;
    const TextFrame frame = FrameOf(bytes);
    const size_t start = frame.start;
    spans.bom = frame.bom;
    spans.tail = frame.tail;
    ForEachLineSpan(frame.body(bytes), [&](size_t b, size_t t, size_t e) {
        // The offsets come relative to the body, so the mark's length is added: after a 3-byte
        // mark, a first line "a" with CR LF goes from 0, 1, 3 to 3, 4, 6.
        spans.lines.push_back({start + b, start + t, start + e});
    });
    return spans;
}

TextDocument ParseDocument(std::string_view bytes) {
    DocumentSpans spans = SplitDocument(bytes);
    TextDocument doc;
    doc.bom = spans.bom;
    doc.tail = std::string(bytes.substr(spans.tail));
    doc.lines.reserve(spans.lines.size());
    for (const LineSpan& l : spans.lines)
        doc.lines.push_back({std::string(bytes.substr(l.begin, l.textEnd - l.begin)),
                             std::string(bytes.substr(l.textEnd, l.end - l.textEnd))});
    return doc;
}

std::string SerializeDocument(const TextDocument& doc) {
    size_t size = (doc.bom ? 3 : 0) + doc.tail.size();
    for (const TextLine& l : doc.lines) size += l.text.size() + l.end.size();
    std::string out;
    out.reserve(size);
    if (doc.bom) out += "\xEF\xBB\xBF";
    for (const TextLine& l : doc.lines) {
        out += l.text;
        out += l.end;
    }
    out += doc.tail;
    return out;
}

std::string TextDocument::NewLineEnd() const {
    for (const TextLine& l : lines)
        if (!l.end.empty()) return l.end;
    return "\r\n";
}

void TextDocument::InsertLine(size_t at, std::string text) {
    if (at > lines.size()) at = lines.size();
    std::string end = NewLineEnd();
    // Without an end of its own, the old last line would run together with the appended one when
    // serialized.
    if (at == lines.size() && !lines.empty() && lines.back().end.empty()) {
        lines.back().end = end;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), TextLine{std::move(text), end});
}

void TextDocument::EraseLines(size_t first, size_t count) {
    if (first >= lines.size()) return;
    // Comparing with the lines left, not with first + count, keeps a huge count from wrapping
    // around.
    if (count > lines.size() - first) count = lines.size() - first;
    // Worked out before the erase, while the old last line can still be looked at.
    bool removesUnendedLast = first + count == lines.size() && lines.back().end.empty();
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
                lines.begin() + static_cast<std::ptrdiff_t>(first + count));
    if (removesUnendedLast && !lines.empty()) lines.back().end.clear();
}

}  // namespace quarlen
