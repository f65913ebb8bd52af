#pragma once
// The plain work a roster check cannot avoid, written as a small program would write it
// with nothing of the program's in the way: read select.def, stat every file its lines name
// (each once), read each character's and extra stage's file once into a small buffer. Letter
// case is taken as written. Used by the in-process floor and by the check_floor program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <unordered_set>

namespace quarlen::bench {

inline std::string PlainSlurp(const std::string& path) {
    std::string bytes;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    char buf[16384];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        bytes.append(buf, static_cast<size_t>(n));
    ::close(fd);
    return bytes;
}

// Reads a small file once into a stack buffer; returns its size, or -1.
inline long PlainReadSmall(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char buf[4096];
    ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    return n;
}

inline std::string_view PlainTrim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

inline bool PlainSame(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

// `root` is the engine folder (host form, ending in "/"). Returns how many of the files named
// were found, so nothing of the work can be left out.
inline size_t PlainCheck(const std::string& root) {
    size_t found = 0;
    // Each file is stat'ed once and read once: a stage a roster row names is still read when
    // the stage list names it.
    std::unordered_set<std::string> seen, readPaths;
    auto host = [&root](std::string_view relative) {
        std::string path = root;
        for (char c : relative) path += c == '\\' ? '/' : c;
        return path;
    };
    auto stat = [&](std::string_view relative) {
        std::string path = host(relative);
        struct stat st;
        if (seen.insert(path).second && ::stat(path.c_str(), &st) == 0) ++found;
    };
    auto readOnce = [&](const std::string& path) {
        if (readPaths.insert(path).second && PlainReadSmall(path) >= 0) ++found;
    };
    for (const char* f : {"data/mugen.cfg", "data/system.def", "data/fight.def"})
        found += !PlainSlurp(root + f).empty();
    const std::string select = PlainSlurp(root + "data/select.def");
    enum { Other, Chars, Stages } section = Other;
    for (size_t at = 0; at < select.size();) {
        size_t end = select.find('\n', at);
        if (end == std::string::npos) end = select.size();
        std::string_view line(select.data() + at, end - at);
        at = end + 1;
        line = PlainTrim(line.substr(0, line.find(';')));
        if (line.empty()) continue;
        if (line.front() == '[') {
            section = PlainSame(line, "[characters]")    ? Chars
                      : PlainSame(line, "[extrastages]") ? Stages
                                                         : Other;
            continue;
        }
        if (section == Stages) {
            readOnce(host(PlainTrim(line.substr(0, line.find(',')))));
            continue;
        }
        if (section != Chars) continue;
        for (int field = 0; !line.empty(); ++field) {
            size_t comma = line.find(',');
            std::string_view value = PlainTrim(line.substr(0, comma));
            line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
            if (field == 0) {
                if (value.empty() || PlainSame(value, "randomselect")) break;
                bool def = value.size() > 4 && PlainSame(value.substr(value.size() - 4), ".def");
                std::string file = "chars/" + std::string(value);
                if (!def) file += "/" + std::string(value) + ".def";
                readOnce(host(file));
            } else if (field == 1 && !value.empty() && !PlainSame(value, "random")) {
                stat(value);
            } else if (value.size() > 6 && PlainSame(value.substr(0, 6), "music=")) {
                stat(PlainTrim(value.substr(6)));
            }
        }
    }
    return found;
}

}  // namespace quarlen::bench
