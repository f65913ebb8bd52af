#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/errors.h"
#include "platform/path_text.h"
#include "text/encoding.h"
#include "text/text.h"

namespace quarlen {

namespace {

std::string joinHost(const std::string& dir, const std::string& name) {
    return dir.empty() ? name : (dir == "/" ? "/" + name : dir + "/" + name);
}

// A host file name as the program holds it: Windows-1252, like the engine's own files, when
// the name can be written so; otherwise its bytes as they are.
std::string programName(const std::string& hostName) {
    return Utf8ToCp1252Exact(hostName).value_or(hostName);
}

// One component of a host path: its spelling on disk and what stands there (mode 0: nothing).
struct Entry {
    std::string name;
    mode_t mode = 0;
};

// What the program remembers of the folders it looked at while a ResolutionScope is open:
// each folder's entries with their types (from readdir, no stat each), by exact name and by
// upper-cased name, and the paths already resolved. A write of the program's forgets what lies
// at or below the folder it writes in (ForgetResolvedPathsBelow).
struct Listing {
    bool opened = false;
    std::unordered_map<std::string, unsigned char> types;  // host name -> d_type
    std::unordered_map<std::string, std::string> folded;   // upper-cased name -> host name
};
struct Resolved {
    std::string host;
    mode_t mode = 0;     // of the last component, as matchEntry gives it (0: not there)
    bool typed = false;  // false for a path without components: the root or the current folder
};
struct Remembered {
    int depth = 0;
    std::unordered_map<std::string, Listing> listings;  // by host folder
    std::unordered_map<std::string, Resolved> paths;    // by program-form path
};
thread_local Remembered remembered;

void forgetFolders() {
    remembered.listings.clear();
    remembered.paths.clear();
}

// Opens a host folder for listing; nothing when it may not be listed.
DIR* openListing(const std::string& dir) {
    if (ListingFailureHooked(ProgramPath(dir))) {
        errno = EACCES;
        return nullptr;
    }
    return ::opendir(dir.empty() ? "." : dir.c_str());
}

const Listing& listingOf(const std::string& dir) {
    auto it = remembered.listings.find(dir);
    if (it != remembered.listings.end()) return it->second;
    Listing l;
    if (DIR* d = openListing(dir)) {
        l.opened = true;
        while (dirent* e = ::readdir(d)) {
            std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            // The first spelling in byte order wins, as a single lookup chooses it.
            auto keep = [&](const std::string& key) {
                auto [at, fresh] = l.folded.try_emplace(key, name);
                if (!fresh && name < at->second) at->second = name;
            };
            keep(UpperCase(name));
            if (std::string cp = programName(name); cp != name) keep(UpperCase(cp));
            l.types.emplace(std::move(name), e->d_type);
        }
        ::closedir(d);
    }
    return remembered.listings.emplace(dir, std::move(l)).first->second;
}

mode_t modeOf(unsigned char type, const std::string& full) {
    switch (type) {
        case DT_DIR:
            return S_IFDIR;
        case DT_REG:
            return S_IFREG;
        case DT_LNK:
            return S_IFLNK;
        default:
            break;
    }
    struct stat st;
    return ::lstat(full.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Finds `name` in the host folder `dir`: exact spelling first, else the first entry equal
// to it without regard to letter case, in its own bytes or in the program's form.
Entry matchEntry(const std::string& dir, const std::string& name) {
    if (remembered.depth > 0 && name != "." && name != "..") {
        // A folder not listed yet is only listed when the exact spelling misses: one lstat
        // is cheaper than reading a folder for the one name it holds.
        auto listed = remembered.listings.find(dir);
        if (listed == remembered.listings.end()) {
            struct stat st;
            if (::lstat(joinHost(dir, name).c_str(), &st) == 0) return {name, st.st_mode};
        }
        const Listing& l = listed != remembered.listings.end() ? listed->second : listingOf(dir);
        if (l.opened) {
            auto exact = l.types.find(name);
            if (exact != l.types.end()) return {name, modeOf(exact->second, joinHost(dir, name))};
            auto folded = l.folded.find(UpperCase(name));
            if (folded == l.folded.end()) return {name, 0};
            return {folded->second,
                    modeOf(l.types.at(folded->second), joinHost(dir, folded->second))};
        }
        // A folder that may be passed through but not listed: looked up name by name.
    }
    struct stat st;
    if (::lstat(joinHost(dir, name).c_str(), &st) == 0) return {name, st.st_mode};
    if (name == "." || name == "..") return {name, 0};
    DIR* d = openListing(dir);
    if (!d) return {name, 0};
    std::vector<std::string> candidates;
    while (dirent* e = ::readdir(d)) {
        if (SameText(e->d_name, name) || SameText(programName(e->d_name), name))
            candidates.emplace_back(e->d_name);
    }
    ::closedir(d);
    if (candidates.empty()) return {name, 0};
    std::sort(candidates.begin(), candidates.end());
    if (::lstat(joinHost(dir, candidates.front()).c_str(), &st) != 0) return {name, 0};
    return {candidates.front(), st.st_mode};
}

std::string parentOf(const std::string& host) {
    size_t slash = host.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : host.substr(0, slash);
}

// The real path of a host path that may not exist: where the system resolves it, that;
// otherwise a dangling link is followed by its text and a missing name is appended to the
// real path of its folder. Empty for a loop of links.
std::string realPathOf(const std::string& host, int depth = 0) {
    if (char* real = ::realpath(host.empty() ? "." : host.c_str(), nullptr)) {
        std::string out = real;
        std::free(real);
        return out;
    }
    if (depth > 40) return "";
    struct stat st;
    if (::lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        std::vector<char> buf(4096);
        ssize_t n = ::readlink(host.c_str(), buf.data(), buf.size() - 1);
        if (n <= 0) return "";
        std::string target(buf.data(), static_cast<size_t>(n));
        return realPathOf(target[0] == '/' ? target : parentOf(host) + "/" + target, depth + 1);
    }
    size_t slash = host.rfind('/');
    std::string name = slash == std::string::npos ? host : host.substr(slash + 1);
    std::string dir = realPathOf(parentOf(host), depth + 1);
    if (dir.empty()) return "";
    if (name.empty() || name == ".") return dir;
    if (name == "..") return parentOf(dir);
    return dir == "/" ? "/" + name : dir + "/" + name;
}

bool within(const std::string& real, const std::string& floor) {
    if (real.empty()) return false;
    if (floor == "/") return true;
    return real == floor ||
           (real.size() > floor.size() && real.compare(0, floor.size(), floor) == 0 &&
            real[floor.size()] == '/');
}

// Where a walk of a path ended, and the link that stopped it when one led out of bounds.
struct Walk {
    std::string host;
    mode_t mode = 0;            // of the last component (0: nothing there, or no component)
    std::string outsideLink;    // host path of that link
    std::string outsideTarget;  // its real target
};

// The one resolution of a path: from `start` (a host path), each component in turn is
// matched without regard to letter case. With a `floor` (a real host path), a component that
// is a link must lead inside it; the first that does not stops the walk.
Walk walkFrom(std::string start, const std::vector<std::string>& parts,
              const std::string* floor = nullptr) {
    Walk w{std::move(start), 0, "", ""};
    for (const std::string& part : parts) {
        Entry e = matchEntry(w.host, part);
        w.host = joinHost(w.host, e.name);
        w.mode = e.mode;
        if (floor && S_ISLNK(e.mode)) {
            std::string target = realPathOf(w.host);
            if (!within(target, *floor)) {
                w.outsideLink = w.host;
                w.outsideTarget = target;
                return w;
            }
        }
    }
    return w;
}

// A program-form path split at its separators; whether it starts at the root.
std::vector<std::string> splitPath(const std::string& path, bool& absolute) {
    std::string p = path;
    absolute = false;
    if (HasDrive(p)) {
        p = p.substr(2);
        absolute = true;
    }
    if (!p.empty() && (p[0] == '\\' || p[0] == '/')) absolute = true;
    return PathComponents(p);
}

std::string errnoText() {
    return std::strerror(errno);
}

// The sub-folders and regular files among a folder's entries (links followed), as listed.
template <class Entries>
std::vector<ListedEntry> keptEntries(const std::string& host, const Entries& entries) {
    std::vector<ListedEntry> out;
    out.reserve(entries.size());
    for (const auto& [name, type] : entries) {
        // The entry's own type tells a folder or a file without a look; anything else (a
        // link, a type the file system does not give) is looked at.
        mode_t mode = type == DT_DIR ? S_IFDIR : type == DT_REG ? S_IFREG : 0;
        if (mode == 0) {
            std::string full = joinHost(host.empty() ? std::string(".") : host, name);
            mode = type == DT_LNK ? 0 : modeOf(type, full);
            if (type == DT_LNK || S_ISLNK(mode)) {
                struct stat st;
                mode = ::stat(full.c_str(), &st) == 0 ? st.st_mode : 0;
            }
        }
        if (!S_ISDIR(mode) && !S_ISREG(mode)) continue;
        out.push_back({programName(name), joinHost(host, name), S_ISDIR(mode)});
    }
    return out;
}

std::vector<ListedEntry> listAt(const std::string& host) {
    std::vector<std::pair<std::string, unsigned char>> entries;
    if (DIR* d = ::opendir(host.empty() ? "." : host.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string_view name = e->d_name;
            if (name != "." && name != "..") entries.emplace_back(name, e->d_type);
        }
        ::closedir(d);
    }
    return keptEntries(host, entries);
}

std::vector<std::string> listEntries(const std::string& folder, bool wantFolders) {
    std::vector<ListedEntry> entries = ListEntries(folder);
    std::vector<std::pair<std::string, std::string>> names;  // key, name
    for (ListedEntry& e : entries)
        if (e.folder == wantFolders) names.emplace_back(ListingKey(e.name), std::move(e.name));
    std::sort(names.begin(), names.end());
    std::vector<std::string> out;
    out.reserve(names.size());
    for (auto& n : names) out.push_back(std::move(n.second));
    return out;
}

// Reads an open file to its end and closes it; `room` is what the first read may fill.
std::string readToEnd(int fd, const std::string& path, size_t room) {
    std::string bytes(room, '\0');
    size_t have = 0;
    while (true) {
        if (have == bytes.size()) bytes.resize(bytes.size() * 2);
        ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string why = errnoText();
            ::close(fd);
            throw IoError(path, "read (" + why + ")");
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(have);
    return bytes;
}

}  // namespace

namespace {
Resolved resolveWhole(const std::string& path) {
    bool absolute = false;
    std::vector<std::string> parts = splitPath(path, absolute);
    Walk w = walkFrom(absolute ? "/" : "", parts);
    Resolved r{std::move(w.host), w.mode, !parts.empty()};
    if (r.host.empty() && !path.empty()) r.host = ".";
    return r;
}

// In a scope, a path is its folder's resolution (remembered) plus one lookup in that
// folder's listing, so the many files of one folder cost one walk of it.
Resolved resolve(const std::string& path) {
    if (remembered.depth == 0) return resolveWhole(path);
    auto known = remembered.paths.find(path);
    if (known != remembered.paths.end()) return known->second;
    Resolved r;
    size_t end = path.find_last_not_of("\\/");
    if (end == std::string::npos || (HasDrive(path) && end < 2)) {
        r = resolveWhole(path);
    } else {
        size_t sep = path.find_last_of("\\/", end);
        size_t start = sep == std::string::npos ? (HasDrive(path) ? 2 : 0) : sep + 1;
        std::string folder = path.substr(0, start);
        Resolved parent = resolve(folder);
        const std::string& host = parent.host;
        Entry e = matchEntry(host, path.substr(start, end + 1 - start));
        r = {joinHost(host, e.name), e.mode, true};
    }
    remembered.paths.emplace(path, r);
    return r;
}

// Whether what stands at a resolved path is of the kind asked for, a link followed.
bool isKind(const Resolved& r, mode_t kind) {
    if (r.typed && r.mode == 0) return false;
    if (r.typed && !S_ISLNK(r.mode)) return (r.mode & S_IFMT) == kind;
    struct stat st;
    return ::stat(r.host.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}
}  // namespace

ResolutionScope::ResolutionScope() {
    if (remembered.depth++ == 0) forgetFolders();
}
ResolutionScope::~ResolutionScope() {
    if (--remembered.depth == 0) forgetFolders();
}

std::string HostPath(const std::string& path) {
    return resolve(path).host;
}

InsidePath PathInside(const std::string& folder, const std::string& relative) {
    InsidePath out;
    std::optional<std::vector<std::string>> parts = NormalRelative(relative);
    if (!parts) return out;
    std::string path = folder;
    for (size_t i = 0; i < parts->size(); ++i) path += (i ? "\\" : "") + (*parts)[i];
    std::string base = folder.empty() ? "" : HostPath(folder);
    std::string floor = realPathOf(base);
    Walk w = walkFrom(base, *parts, &floor);
    if (!w.outsideLink.empty()) {
        out.refused = path;
        out.link = ProgramPath(w.outsideLink);
        out.target = w.outsideTarget;
        return out;
    }
    out.path = path;
    return out;
}

std::string ProgramPath(const std::string& hostPath) {
    std::string out;
    size_t start = 0;
    while (true) {
        size_t slash = hostPath.find('/', start);
        out +=
            programName(hostPath.substr(start, slash == std::string::npos ? slash : slash - start));
        if (slash == std::string::npos) break;
        out += '\\';
        start = slash + 1;
    }
    return out;
}

std::string CurrentFolder() {
    std::vector<char> buf(4096);
    if (!::getcwd(buf.data(), buf.size())) return "";
    std::string cwd = buf.data();
    if (cwd == "/") return "";
    return ProgramPath(cwd);
}

std::string AbsoluteProgramPath(const std::string& hostPath) {
    std::string host = hostPath;
    if (host.empty() || host[0] != '/') {
        std::vector<char> buf(4096);
        if (!::getcwd(buf.data(), buf.size())) {
            std::string out = ProgramPath(hostPath);
            while (!out.empty() && out.back() == '\\') out.pop_back();
            return out;
        }
        host = std::string(buf.data()) + "/" + host;
    }
    // Only "/" separates a host path; ".." at the root stays at the root.
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= host.size()) {
        size_t slash = std::min(host.find('/', start), host.size());
        std::string part = host.substr(start, slash - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = slash + 1;
    }
    std::string out;
    for (const std::string& part : parts) out += "/" + part;
    return ProgramPath(out);
}

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    return isKind(resolve(path), S_IFREG);
}

bool FolderExists(const std::string& path) {
    return isKind(resolve(path), S_IFDIR);
}

std::string ReadFile(const std::string& path) {
    std::string host = HostPath(path);
    if (ReadFailureHooked(path)) throw IoError(path, "read (read failed)");
    int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw IoError(path, "open for reading (" + errnoText() + ")");
    return readToEnd(fd, path, 4096);
}

std::vector<ListedEntry> ListEntries(const std::string& folder) {
    std::string host = HostPath(folder);
    if (remembered.depth > 0) return keptEntries(host, listingOf(host).types);
    return listAt(host);
}

std::vector<ListedEntry> ListEntries(const ListedEntry& folder) {
    return listAt(folder.host);
}

std::vector<std::string> ListFolders(const std::string& folder) {
    return listEntries(folder, true);
}
std::vector<std::string> ListFiles(const std::string& folder) {
    return listEntries(folder, false);
}

void ForgetResolvedPaths() {
    forgetFolders();
}

void ForgetResolvedPathsBelow(const std::string& hostFolder) {
    // A relative folder (the current one or below it) is not compared by its text.
    if (hostFolder.empty() || hostFolder[0] != '/') return forgetFolders();
    std::string floor = hostFolder;
    while (floor.size() > 1 && floor.back() == '/') floor.pop_back();
    // What was found by a relative path may lie below it too.
    auto below = [&](const std::string& host) {
        return host.empty() || host[0] != '/' || within(host, floor);
    };
    std::erase_if(remembered.listings, [&](const auto& l) { return below(l.first); });
    std::erase_if(remembered.paths, [&](const auto& r) { return below(r.second.host); });
}

}  // namespace quarlen
