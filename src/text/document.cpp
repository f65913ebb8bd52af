#include "text/document.h"

namespace quarlen {

TextDocument ParseDocument(std::string_view bytes) {
    TextDocument doc;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        doc.bom = true;
        bytes.remove_prefix(3);
    }
    size_t stop = bytes.find('\x1A');
    if (stop != std::string_view::npos) {
        doc.tail = std::string(bytes.substr(stop));
        bytes = bytes.substr(0, stop);
    }
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        size_t endLen = (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        doc.lines.push_back(
            {std::string(bytes.substr(start, i - start)), std::string(bytes.substr(i, endLen))});
        i += endLen - 1;
        start = i + 1;
    }
    if (start < bytes.size()) doc.lines.push_back({std::string(bytes.substr(start)), ""});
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
    if (at == lines.size() && !lines.empty() && lines.back().end.empty()) {
        lines.back().end = end;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), TextLine{std::move(text), end});
}

void TextDocument::EraseLines(size_t first, size_t count) {
    if (first >= lines.size()) return;
    if (count > lines.size() - first) count = lines.size() - first;
    bool removesUnendedLast = first + count == lines.size() && lines.back().end.empty();
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
                lines.begin() + static_cast<std::ptrdiff_t>(first + count));
    if (removesUnendedLast && !lines.empty()) lines.back().end.clear();
}

}  // namespace quarlen
