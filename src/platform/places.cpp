/*
 * Finds the user's folders from the environment, measures free space, makes folders and turns
 * program-form paths into text to show. Paths stay in program form between calls and go through
 * HostPath just before a system call.
 */
#include "platform/places.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/errors.h"
#include "platform/files.h"

namespace quarlen {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// $<variable>, or $HOME/<fallback>; a relative value is to be ignored, as the base directory
// rules say.
std::string BaseFolder(const char* variable, const char* fallback) {
    std::string base = env(variable);
    if (base.empty() || base[0] != '/') {
        std::string home = env("HOME");
        if (home.empty() || home[0] != '/') return "";
        base = home + "/" + fallback;
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return ProgramPath(base);
}

}  // namespace

std::string ConfigHome() {
    return BaseFolder("XDG_CONFIG_HOME", ".config");
}

std::string StateHome() {
    return BaseFolder("XDG_STATE_HOME", ".local/state");
}

std::optional<std::uint64_t> FreeSpace(const std::string& folder) {
    struct statvfs st;
    if (::statvfs(HostPath(folder).c_str(), &st) != 0) return std::nullopt;
    // f_bavail counts units of f_frsize bytes; widening it first keeps the product in 64 bits:
    // 1000 units of 4096 are 4096000 bytes.
    return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

void MakeFolders(const std::string& folder) {
    if (folder.empty() || FolderExists(folder)) return;
    size_t slash = folder.find_last_of('\\');
    // The parent comes first, so "\a\b\c" is made as "\a", "\a\b", "\a\b\c"; the test for slash >
    // 0 ends the recursion at the root.
    if (slash != std::string::npos && slash > 0) MakeFolders(folder.substr(0, slash));
    std::string host = HostPath(folder);
    // EEXIST is no failure: another process may have made the folder since the check above.
    if (::mkdir(host.c_str(), 0700) != 0 && errno != EEXIST)
        throw IoError(folder, std::string("create the folder (") + std::strerror(errno) + ")");
    ForgetResolvedPaths();  // the folder above now holds it
}

std::string DisplaySeparators(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

std::string DisplayPath(const std::string& path) {
    if (path.empty()) return path;
    std::string shown = ProgramPath(HostPath(path));
    for (char& c : shown)
        if (c == '\\') c = '/';
    char last = path.back();
    // Puts back the trailing separator when the trip through the host path dropped it.
    if ((last == '\\' || last == '/') && (shown.empty() || shown.back() != '/')) shown += '/';
    return shown;
}

}  // namespace quarlen
