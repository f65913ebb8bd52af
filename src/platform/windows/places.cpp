#include "platform/places.h"

#include <shlobj.h>
#include <windows.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/windows/wide.h"

namespace quarlen {

namespace {

// A known folder of the user's (FOLDERID_RoamingAppData, ...) in program form, or "" when
// the system cannot tell it or its name does not fit the program's paths.
std::string knownFolder(REFKNOWNFOLDERID id) {
    wchar_t* path = nullptr;
    std::string out;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)))
        out = win::Narrow(path);
    ::CoTaskMemFree(path);
    while (out.size() > 3 && out.back() == '\\') out.pop_back();
    return out;
}

// A folder named by hand in the environment (as the tests and a portable setup do) wins, as
// it does on Linux; otherwise the user's known folder.
std::string fromEnvironment(const char* name) {
    const wchar_t* value = _wgetenv(win::WideFromUtf8(name).c_str());
    if (!value || !*value) return "";
    std::string out = win::Narrow(value);
    if (!NamesRoot(out)) return "";
    while (out.size() > 3 && out.back() == '\\') out.pop_back();
    return out;
}

}  // namespace

// Settings belong in the roaming application data, where Windows programs keep them.
std::string ConfigHome() {
    std::string set = fromEnvironment("XDG_CONFIG_HOME");
    return set.empty() ? knownFolder(FOLDERID_RoamingAppData) : set;
}

// What the program keeps for itself on this machine only (the journal of a rewrite).
std::string StateHome() {
    std::string set = fromEnvironment("XDG_STATE_HOME");
    return set.empty() ? knownFolder(FOLDERID_LocalAppData) : set;
}

std::optional<std::uint64_t> FreeSpace(const std::string& folder) {
    ULARGE_INTEGER free{};
    if (!::GetDiskFreeSpaceExW(win::WideFromUtf8(HostPath(folder)).c_str(), &free, nullptr,
                               nullptr))
        return std::nullopt;
    return free.QuadPart;
}

void MakeFolders(const std::string& folder) {
    if (folder.empty() || FolderExists(folder)) return;
    size_t slash = folder.find_last_of('\\');
    if (slash != std::string::npos && slash > 0 && folder[slash - 1] != ':')
        MakeFolders(folder.substr(0, slash));
    if (!::CreateDirectoryW(win::Wide(folder).c_str(), nullptr) &&
        ::GetLastError() != ERROR_ALREADY_EXISTS)
        throw IoError(folder, "create the folder (" + win::LastErrorText() + ")");
}

std::string DisplaySeparators(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// On Windows the path as the player knows it keeps its "\" separators; only the spelling of
// each part is the one on disk.
std::string DisplayPath(const std::string& path) {
    if (path.empty()) return path;
    std::string shown = ProgramPath(HostPath(path));
    char last = path.back();
    if ((last == '\\' || last == '/') && (shown.empty() || shown.back() != '\\')) shown += '\\';
    return shown;
}

}  // namespace quarlen
