#pragma once
// The line reader shared by every engine-file loader: the rules of lines and sections, run
// over text already in memory (platform/line_files.h runs it over a file).
//
// A line ends at CR LF, CR alone or LF alone; a last line without an end is still a line;
// a UTF-8 byte-order mark at the very start is skipped; a character 26 ends the file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quarlen {

struct HeaderRule {
    std::string header;  // upper case, brackets included; compared over its own length
    std::string tag;     // the section tag the header sets
    // Runs when the header is met, with the trimmed line as read (may be empty).
    std::function<void(const std::string& line)> action;
};

struct ReaderSettings {
    std::vector<HeaderRule> headers;
    // mugen.cfg only: a ";" inside a line starts a comment.
    bool cutComments = false;
    // Whether blank and comment lines are kept in the section with this tag (carried sections).
    std::function<bool(const std::string& tag)> keepBlank;
    // Gets each line that is not a recognised header, trimmed, with the current section tag.
    std::function<void(const std::string& tag, const std::string& line)> parser;
    // When set, holds the index of the line being read (its index in ParseDocument's
    // lines) while a header action or the parser runs.
    size_t* lineIndex = nullptr;
};

// The raw lines of a text, without their line ends.
std::vector<std::string> SplitLines(std::string_view bytes);

// Runs the reader over text already in memory. A value that is not a number ends the read
// with an InvalidNumber that names `file` (when given), the section, the key and the value.
void ReadEngineText(std::string_view bytes, const ReaderSettings& settings,
                    const std::string& file = "");

// Every line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace quarlen
