#include "text/line_reader.h"

#include <algorithm>

#include "platform/files.h"
#include "text/text.h"

namespace quarlen {

namespace {

// Calls `fn` with each raw line of the text, without copying it.
template <class Fn>
void ForEachLine(std::string_view bytes, Fn&& fn) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
    size_t stop = bytes.find('\x1A');
    if (stop != std::string_view::npos) bytes = bytes.substr(0, stop);
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        fn(bytes.substr(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) fn(bytes.substr(start));
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    ForEachLine(bytes, [&lines](std::string_view l) { lines.emplace_back(l); });
    return lines;
}

void ReadEngineText(std::string_view bytes, const ReaderSettings& settings) {
    // Headers are compared over their own length: no more of a line needs upper-casing.
    size_t longest = 0;
    for (const HeaderRule& rule : settings.headers) longest = std::max(longest, rule.header.size());
    std::string tag;
    ForEachLine(bytes, [&](std::string_view raw) {
        std::string line = TrimAll(raw);
        if (line.empty() || line[0] == ';') {
            if (!settings.keepBlank || !settings.keepBlank(tag)) return;
        } else if (settings.cutComments) {
            size_t semi = line.find(';');
            if (semi != std::string::npos) line = TrimAll(line.substr(0, semi));
        }
        std::string upper = UpperCase(std::string_view(line).substr(0, longest));
        const HeaderRule* hit = nullptr;
        for (const HeaderRule& rule : settings.headers) {
            if (!rule.header.empty() && (upper.empty() || upper[0] != rule.header[0])) continue;
            if (StartsWith(upper, rule.header)) {
                hit = &rule;
                break;
            }
        }
        if (hit) {
            tag = hit->tag;
            if (hit->action) hit->action(line);
            return;
        }
        if (settings.parser) settings.parser(tag, line);
    });
}

bool ReadEngineFile(const std::string& path, const ReaderSettings& settings) {
    if (!FileExists(path)) return false;
    std::string bytes = ReadFile(path);
    ReadEngineText(bytes, settings);
    return true;
}

std::vector<std::string> ReadWholeLines(const std::string& path) {
    return SplitLines(ReadFile(path));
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

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    WriteFileReplacing(path, JoinLines(lines));
}

}  // namespace quarlen
