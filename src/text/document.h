#pragma once
// An engine file as it was read: every line's bytes with its own line end, the byte-order
// mark and whatever follows an end-of-file character, so a save can give back every byte
// the player did not change.
//
// The lines are split exactly as the line reader splits them (CR LF, CR alone or LF alone
// end a line; a last line without an end is still a line; a UTF-8 byte-order mark at the
// very start is not part of the first line; a character 26 ends the text), so the reader's
// line index names a line of the document.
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

// Calls fn(index, line) with each raw line of the text, as ParseDocument splits it, without
// copying it.
template <class Fn>
void ForEachRawLine(std::string_view bytes, Fn&& fn) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    size_t stop = bytes.find('\x1A');
    if (stop != std::string_view::npos) bytes = bytes.substr(0, stop);
    size_t start = 0;
    size_t index = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        fn(index++, bytes.substr(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) fn(index, bytes.substr(start));
}

}  // namespace quarlen
