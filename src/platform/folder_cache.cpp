/*
 * Finds files by program-form path without regard to letter case, then reads them if they lie
 * inside a given root. A path is walked part by part: the given spelling is tried first with one
 * lstat, and a folder is listed only when that misses. Listings, resolved folder prefixes and real
 * root paths stay in three maps that nothing here empties, so what was learnt, an unreadable
 * folder included, stands for the life of the cache.
 */
#include "platform/folder_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "text/encoding.h"
#include "text/text.h"

namespace quarlen {

namespace {

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder == "/") return "/" + name;
    return folder + "/" + name;
}

bool present(const std::string& hostPath) {
    struct stat st;
    return ::lstat(hostPath.c_str(), &st) == 0;
}

}  // namespace

// A folder that cannot be opened is remembered as an empty listing and not tried again. The
// returned reference stays good while other folders are added, since unordered_map does not move
// its elements on a rehash.
const FolderCache::Listing& FolderCache::listing(const std::string& hostFolder) {
    auto it = listings_.find(hostFolder);
    if (it != listings_.end()) return it->second;
    Listing names;
    if (DIR* d = ::opendir(hostFolder.empty() ? "." : hostFolder.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            // The first spelling in byte order wins, as the single lookups choose.
            auto keep = [&](const std::string& key) {
                auto [at, fresh] = names.try_emplace(key, name);
                if (!fresh && name < at->second) at->second = name;
            };
            keep(UpperCase(name));
            // A name with an exact Windows-1252 form is filed under that form as well, so program
            // text finds it; the value stays the host bytes, which the file system needs.
            if (auto cp = Utf8ToCp1252Exact(name); cp && *cp != name) keep(UpperCase(*cp));
        }
        ::closedir(d);
    }
    return listings_.emplace(hostFolder, std::move(names)).first->second;
}

std::optional<std::string> FolderCache::entry(const std::string& hostFolder,
                                              const std::string& name) {
    std::string exact = join(hostFolder, name);
    if (name == "." || name == ".." || present(exact)) return exact;
    const Listing& names = listing(hostFolder);
    auto it = names.find(UpperCase(name));
    if (it == names.end()) return std::nullopt;
    return join(hostFolder, it->second);
}

std::optional<std::string> FolderCache::find(const std::string& path) {
    std::string p = path;
    if (p.size() >= 2 && p[1] == ':') p.erase(0, 2);  // a drive letter means the root here
    std::string host = (!p.empty() && (p[0] == '\\' || p[0] == '/')) ? "/" : "";
    // Starts with "/" for a rooted path and empty for a relative one, so the two never share an
    // entry: "C:\Home\me\x.def" looks up "/HOME\" and then "/HOME\ME\".
    std::string key = host;
    size_t start = 0;
    while (start <= p.size()) {
        size_t sep = p.find_first_of("\\/", start);
        size_t end = sep == std::string::npos ? p.size() : sep;
        std::string part = p.substr(start, end - start);
        start = end + 1;
        if (part.empty()) {
            if (sep == std::string::npos) break;
            continue;
        }
        // Trailing separators make no further part: in "\home\me\" the last one is "me". It may be
        // a file, so it is neither looked up in folders_ nor stored there.
        bool last =
            sep == std::string::npos || p.find_first_not_of("\\/", start) == std::string::npos;
        key += UpperCase(part) + "\\";
        if (!last) {
            auto known = folders_.find(key);
            if (known != folders_.end()) {
                host = known->second;
                continue;
            }
        }
        std::optional<std::string> next = entry(host, part);
        if (!next) return std::nullopt;
        host = *next;
        if (!last) folders_.emplace(key, host);
        if (last) break;
    }
    if (host.empty()) host = ".";
    return host;
}

std::optional<std::string> FolderCache::findFile(const std::string& path) {
    // The folder through the cache, the file itself with one stat when it is spelt as on
    // disk.
    size_t sep = path.find_last_of("\\/");
    std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    auto regular = [](const std::string& p) {
        struct stat st;
        return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    };
    // First the longest folder found before, with the rest as spelt: one stat for a file
    // whose name is written as on disk.
    std::string p = path;
    if (p.size() >= 2 && p[1] == ':') p.erase(0, 2);
    bool absolute = !p.empty() && (p[0] == '\\' || p[0] == '/');
    std::string key = absolute ? "/" : "";
    std::string known;
    size_t rest = std::string::npos;
    for (size_t at = 0; at < p.size();) {
        size_t next = p.find_first_of("\\/", at);
        if (next == std::string::npos) break;
        if (next > at) {
            key += UpperCase(std::string_view(p).substr(at, next - at)) + "\\";
            auto hit = folders_.find(key);
            // A later hit replaces an earlier one, so the deepest known folder stays. With
            // "/HOME\" stored as "/home", "\Home\Me\x.def" leaves the tail "Me\x.def", and one
            // stat of "/home/Me/x.def" may settle it.
            if (hit != folders_.end()) {
                known = hit->second;
                rest = next + 1;
            }
        }
        at = next + 1;
    }
    if (rest != std::string::npos) {
        std::string tail = p.substr(rest);
        for (char& c : tail)
            if (c == '\\') c = '/';
        if (regular(join(known, tail))) return join(known, tail);
    }
    std::string host;
    if (sep != std::string::npos) {
        // The separator is kept so that the folder of "\x.def" is the root; without it the text
        // would be empty and mean the current folder.
        std::optional<std::string> folder = find(path.substr(0, sep + 1));
        if (!folder) return std::nullopt;
        host = *folder;
    }
    std::string exact = join(host, name);
    if (regular(exact)) return exact;
    const Listing& names = listing(host);
    auto it = names.find(UpperCase(name));
    // When the listing gives back the spelling just tried, a second stat is pointless.
    if (it == names.end() || it->second == name) return std::nullopt;
    std::string other = join(host, it->second);
    if (!regular(other)) return std::nullopt;
    return other;
}

namespace {

// The real path of an open file: its descriptor's name where the system gives one,
// otherwise realpath of the path it was opened by.
std::optional<std::string> realPath(int fd, const std::string& host) {
    char buf[PATH_MAX];
    std::string link = "/proc/self/fd/" + std::to_string(fd);
    ssize_t n = ::readlink(link.c_str(), buf, sizeof buf);
    // readlink adds no end mark, so the length is passed on. A result that fills the buffer may be
    // cut short, and realpath is used instead.
    if (n > 0 && static_cast<size_t>(n) < sizeof buf)
        return std::string(buf, static_cast<size_t>(n));
    if (char* real = ::realpath(host.c_str(), nullptr)) {
        std::string out = real;
        std::free(real);
        return out;
    }
    return std::nullopt;
}

}  // namespace

FolderCache::Read FolderCache::readInside(const std::string& hostPath, const std::string& root,
                                          std::string& bytes) {
    // The root is resolved on the first call that names it. If that fails the entry stays empty,
    // and each file that opens is then reported as Outside.
    auto [it, fresh] = roots_.try_emplace(root);
    if (fresh) {
        std::optional<std::string> host = find(root);
        char* real = host ? ::realpath(host->c_str(), nullptr) : nullptr;
        if (real) {
            it->second = real;
            std::free(real);
            // With the closing "/", a root of "/srv/app/" does not match "/srv/apple/x".
            if (it->second.back() != '/') it->second += '/';
        }
    }
    // Not blocking on a pipe that took a file's place since it was found.
    int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Read::Failed;
    std::optional<std::string> real = realPath(fd, hostPath);
    // Checked after the open but before any read, so bytes keeps its old contents when the file is
    // refused.
    if (it->second.empty() || !real || real->compare(0, it->second.size(), it->second) != 0) {
        ::close(fd);
        return Read::Outside;
    }
    bytes.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // What was read before the error stays in bytes, so only Done means complete contents.
        if (n < 0) {
            ::close(fd);
            return Read::Failed;
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return Read::Done;
}

}  // namespace quarlen
