#pragma once
// An engine file as it was read: every line's bytes with its own line end, the byte-order
// mark and whatever follows an end-of-file character, so a save can give back every byte
// the player did not change.
//
// The lines are split exactly as the line reader splits them (CR LF, CR alone or LF alone
// end a line; a last line without an end is still a line; a UTF-8 byte-order mark at the
// very start is not part of the first line; a character 26 ends the text), so the reader's
// line index names a line of the document.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace quarlen {

struct TextLine {
    std::string text;  // without its line end
    std::string end;   // "\r\n", "\r", "\n", or "" for a last line without an end
};

struct TextDocument {
    bool bom = false;  // the file started with a UTF-8 byte-order mark
    std::vector<TextLine> lines;
    std::string tail;  // from a character 26 to the end of the file, as read

    // The line end a new line gets: the first line end of the file, CR LF when it has none.
    std::string NewLineEnd() const;
    // Inserts a line before `at` (at == lines.size() appends) with the file's line end.
    // A last line without an end that gets a line after it is given one.
    void InsertLine(size_t at, std::string text);
    // Removes the lines [first, first + count). When the new last line had an end but the
    // removed last line had none, the file keeps ending without one.
    void EraseLines(size_t first, size_t count);
};

TextDocument ParseDocument(std::string_view bytes);
std::string SerializeDocument(const TextDocument& doc);

// The same split as offsets into the text, with no copy of a line: for a large file that a
// save mostly gives back as it was.
struct LineSpan {
    size_t begin = 0;    // the line's first byte
    size_t textEnd = 0;  // where its line end starts
    size_t end = 0;      // after its line end
};
// Where a file's text lies in its bytes: after a UTF-8 byte-order mark, up to the tail from
// a character 26 (Ctrl-Z), which the engine does not read.
struct TextFrame {
    bool bom = false;
    size_t start = 0;  // after the byte-order mark
    size_t tail = 0;   // where the tail from a character 26 starts (the size without one)
    std::string_view body(std::string_view bytes) const {
        return bytes.substr(start, tail - start);
    }
};
inline TextFrame FrameOf(std::string_view bytes) {
    TextFrame f;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        f.bom = true;
        f.start = 3;
    }
    f.tail = std::min(bytes.find('\x1A', f.start), bytes.size());
    return f;
}

struct DocumentSpans {
    bool bom = false;
    std::vector<LineSpan> lines;
    size_t tail = 0;  // where the tail from a character 26 starts (the text's size without one)
};
DocumentSpans SplitDocument(std::string_view bytes);

// Calls fn(begin, textEnd, end) for each line of a text whose byte-order mark and tail are
// already cut off: the line's text is [begin, textEnd), its line end [textEnd, end). Each
// kind of line end is looked for with one forward search, so a file of CR-only or LF-only
// lines is still read in one pass.
template <class Fn>
void ForEachLineSpan(std::string_view text, Fn&& fn) {
    const size_t size = text.size();
    if (size == 0) return;
    // The next CR and LF at or after `from`, the text's size when there is none.
    auto next = [&](char c, size_t from) {
        const void* hit = std::memchr(text.data() + from, c, size - from);
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data()) : size;
    };
    size_t start = 0, cr = next('\r', 0), lf = next('\n', 0);
    for (;;) {
        const size_t at = cr < lf ? cr : lf;
        if (at == size) break;
        size_t end = at + 1;
        if (at == cr) {
            if (lf == end && end < size) ++end;  // CR LF
            cr = next('\r', end);
        }
        if (lf < end) lf = next('\n', end);
        fn(start, at, end);
        start = end;
    }
    if (start < size) fn(start, size, size);
}

// Calls fn(index, line) with each raw line of the text, as ParseDocument splits it, without
// copying it.
template <class Fn>
void ForEachRawLine(std::string_view bytes, Fn&& fn) {
    bytes = FrameOf(bytes).body(bytes);
    size_t index = 0;
    ForEachLineSpan(bytes, [&](size_t begin, size_t textEnd, size_t) {
        fn(index++, bytes.substr(begin, textEnd - begin));
    });
}

}  // namespace quarlen
