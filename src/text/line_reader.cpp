/*
 * Walks the raw lines of an engine text in order and hands them to the caller's callbacks: a
 * matched header to its rule's action, other lines to the parser. The current tag and header text
 * last from line to line, so a line belongs to the header matched last before it. Callbacks run
 * inside the walk, and an exception from one ends it. SplitLines and JoinLines turn a text into a
 * list of lines and back, with CR LF as the only line end written.
 */
#include "text/line_reader.h"

#include <algorithm>

#include "text/document.h"
#include "text/errors.h"
#include "text/text.h"

namespace quarlen {

std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    ForEachRawLine(bytes, [&lines](size_t, std::string_view l) { lines.emplace_back(l); });
    return lines;
}

void ReadEngineText(std::string_view bytes, const ReaderSettings& settings,
                    const std::string& file) {
    // Headers are compared over their own length: no more of a line needs upper-casing.
    size_t longest = 0;
    for (const HeaderRule& rule : settings.headers) longest = std::max(longest, rule.header.size());
    std::string tag;
    std::string header;  // the last section header as written, for messages
    // A value that is not a number is reported with its section and key.
    auto placed = [&header, &file](const InvalidNumber& e, const std::string& line) {
        // Without "=" the whole line becomes the key, and the error's own text the value.
        size_t eq = line.find('=');
        InvalidNumber::Place where;
        where.file = file;
        where.section = header;
        where.key = TrimAll(line.substr(0, eq));
        where.value = eq == std::string::npos ? e.text() : TrimAll(line.substr(eq + 1));
        return e.at(std::move(where));
    };
    ForEachRawLine(bytes, [&](size_t index, std::string_view raw) {
        if (settings.lineIndex) *settings.lineIndex = index;
        std::string line = TrimAll(raw);
        if (line.empty() || line[0] == ';') {
            if (!settings.keepBlank || !settings.keepBlank(tag)) return;
        } else if (settings.cutComments) {
            // The line does not start with ";", so the cut leaves at least one character: "a = 1 ;
            // b" becomes "a = 1".
            size_t semi = line.find(';');
            if (semi != std::string::npos) line = TrimAll(line.substr(0, semi));
        }
        std::string upper = UpperCase(std::string_view(line).substr(0, longest));
        const HeaderRule* hit = nullptr;
        for (const HeaderRule& rule : settings.headers) {
            // The first rule that fits wins, so a header that begins another one must stand after
            // it; an empty header fits whatever line reaches it.
            if (!rule.header.empty() && (upper.empty() || upper[0] != rule.header[0])) continue;
            if (StartsWith(upper, rule.header)) {
                hit = &rule;
                break;
            }
        }
        if (hit) {
            // Set before the action runs, so a bad number in the header line is reported under
            // this section, not the previous one.
            tag = hit->tag;
            header = line;
            try {
                if (hit->action) hit->action(line);
            } catch (const InvalidNumber& e) {
                throw placed(e, line);
            }
            return;
        }
        try {
            if (settings.parser) settings.parser(tag, line);
        } catch (const InvalidNumber& e) {
            throw placed(e, line);
        }
    });
}

std::string JoinLines(const std::vector<std::string>& lines) {
    size_t size = 0;
    for (const auto& l : lines) size += l.size() + 2;
    std::string out;
    out.reserve(size);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

}  // namespace quarlen
