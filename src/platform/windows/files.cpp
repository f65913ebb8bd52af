#include "platform/files.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <random>
#include <unordered_map>

#include "platform/errors.h"
#include "platform/path_text.h"
#include "platform/windows/wide.h"
#include "text/text.h"

namespace quarlen {

namespace {

// What the program remembers while a ResolutionScope is open: the paths already resolved.
struct Remembered {
    int depth = 0;
    std::unordered_map<std::string, std::string> paths;  // program form -> host form
};
// Held through a pointer: MinGW's runtime crashes when a thread ends that has a thread_local
// object with a destructor (a sprite reader's worker). Outside a scope it is empty, so what
// stays behind a finished thread is one empty table.
Remembered& rememberedHere() {
    thread_local Remembered* here = new Remembered();
    return *here;
}

void forget() {
    rememberedHere().paths.clear();
}

DWORD attributesOf(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str());
}

// The spelling on disk of the last component of `path`, or nothing when it is not there.
std::optional<std::wstring> spellingOnDisk(const std::wstring& path) {
    // Wildcards would make the name a pattern standing for some other file.
    size_t last = path.find_last_of(L"\\/");
    if (path.find_first_of(L"*?", last == std::wstring::npos ? 0 : last) != std::wstring::npos)
        return std::nullopt;
    WIN32_FIND_DATAW found;
    HANDLE h = ::FindFirstFileExW(path.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                  nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    ::FindClose(h);
    return std::wstring(found.cFileName);
}

// A program-form path in the host's own form (UTF-8), each existing component spelled as
// on disk. The file system ignores letter case itself; only the spelling shown is looked up.
std::string resolveWhole(const std::string& path) {
    std::string prefix;
    std::string rest = path;
    if (HasDrive(rest)) {
        prefix =
            std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])))) +
            ":";
        rest = rest.substr(2);
    }
    if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) prefix += "\\";
    std::wstring host = win::Wide(prefix);
    bool exists = true;
    for (const std::string& part : PathComponents(rest)) {
        std::wstring name = win::Wide(part);
        std::wstring next = host.empty() || host.back() == L'\\' || host.back() == L':'
                                ? host + name
                                : host + L"\\" + name;
        if (exists && part != "." && part != "..") {
            if (auto spelled = spellingOnDisk(next)) {
                next = host.empty() || host.back() == L'\\' || host.back() == L':'
                           ? host + *spelled
                           : host + L"\\" + *spelled;
            } else {
                exists = false;
            }
        }
        host = std::move(next);
    }
    return win::Utf8(host);
}

std::string resolve(const std::string& path) {
    if (rememberedHere().depth == 0) return resolveWhole(path);
    auto known = rememberedHere().paths.find(path);
    if (known != rememberedHere().paths.end()) return known->second;
    return rememberedHere().paths.emplace(path, resolveWhole(path)).first->second;
}

std::wstring hostWide(const std::string& path) {
    std::string host = resolve(path);
    return win::WideFromUtf8(host.empty() ? std::string(".") : host);
}

// The final path of what stands at `path` (a file or a folder), links followed.
std::wstring finalPath(const std::wstring& path) {
    HANDLE h =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return L"";
    std::wstring out = win::FinalPathOf(h);
    ::CloseHandle(h);
    return out;
}

// The sub-folders and regular files of the host folder `folder`, as the system lists them.
std::vector<ListedEntry> listAt(std::wstring dir) {
    if (!dir.empty() && dir.back() != L'\\' && dir.back() != L':') dir += L'\\';
    WIN32_FIND_DATAW found;
    HANDLE h = ::FindFirstFileExW((dir + L"*").c_str(), FindExInfoBasic, &found,
                                  FindExSearchNameMatch, nullptr, 0);
    std::vector<ListedEntry> out;
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring_view name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            DWORD attrs = found.dwFileAttributes;
            if (attrs & FILE_ATTRIBUTE_REPARSE_POINT) attrs = attributesOf(dir + found.cFileName);
            if (attrs == INVALID_FILE_ATTRIBUTES) continue;
            out.push_back({win::Narrow(name), win::Utf8(dir + found.cFileName),
                           (attrs & FILE_ATTRIBUTE_DIRECTORY) != 0});
        } while (::FindNextFileW(h, &found));
        ::FindClose(h);
    }
    return out;
}

std::vector<std::string> listEntries(const std::string& folder, bool wantFolders) {
    std::vector<std::pair<std::string, std::string>> names;  // key, name
    for (ListedEntry& e : listAt(hostWide(folder)))
        if (e.folder == wantFolders) names.emplace_back(ListingKey(e.name), std::move(e.name));
    std::sort(names.begin(), names.end());
    std::vector<std::string> out;
    out.reserve(names.size());
    for (auto& n : names) out.push_back(std::move(n.second));
    return out;
}

}  // namespace

ResolutionScope::ResolutionScope() {
    if (rememberedHere().depth++ == 0) forget();
}
ResolutionScope::~ResolutionScope() {
    if (--rememberedHere().depth == 0) forget();
}

std::string HostPath(const std::string& path) {
    return resolve(path);
}

std::string ProgramPath(const std::string& hostPath) {
    std::string out = win::Narrow(win::WideFromUtf8(hostPath));
    for (char& c : out)
        if (c == '/') c = '\\';
    return out;
}

std::string CurrentFolder() {
    DWORD n = ::GetCurrentDirectoryW(0, nullptr);
    std::wstring buf(n, L'\0');
    n = ::GetCurrentDirectoryW(n, buf.data());
    buf.resize(n);
    std::string out = win::Narrow(buf);
    while (out.size() > 3 && out.back() == '\\') out.pop_back();
    return out;
}

std::string AbsoluteProgramPath(const std::string& hostPath) {
    std::wstring in = win::WideFromUtf8(hostPath.empty() ? std::string(".") : hostPath);
    DWORD n = ::GetFullPathNameW(in.c_str(), 0, nullptr, nullptr);
    if (n == 0) return ProgramPath(hostPath);
    std::wstring buf(n, L'\0');
    n = ::GetFullPathNameW(in.c_str(), n, buf.data(), nullptr);
    buf.resize(n);
    std::string out = ProgramPath(win::Utf8(buf));
    while (out.size() > 3 && out.back() == '\\') out.pop_back();
    return out;
}

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    DWORD a = attributesOf(hostWide(path));
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
    DWORD a = attributesOf(hostWide(path));
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// A junction or a symbolic link on the way is followed by the system; what counts is where
// the opened file really is, which its handle tells.
InsidePath PathInside(const std::string& folder, const std::string& relative) {
    InsidePath out;
    std::optional<std::vector<std::string>> parts = NormalRelative(relative);
    if (!parts) return out;
    std::string path = folder;
    for (size_t i = 0; i < parts->size(); ++i) path += (i ? "\\" : "") + (*parts)[i];
    std::wstring floor = finalPath(hostWide(folder));
    std::string walked = folder;
    for (size_t i = 0; i < parts->size(); ++i) {
        walked += (i || walked.empty() || walked.back() == '\\' ? "" : "\\") + (*parts)[i];
        std::wstring host = hostWide(walked);
        DWORD a = attributesOf(host);
        if (a == INVALID_FILE_ATTRIBUTES) break;
        if (!(a & FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        std::wstring target = finalPath(host);
        if (!floor.empty() && !win::SameOrBelow(target, floor)) {
            out.refused = path;
            out.link = ProgramPath(win::Utf8(host));
            out.target = win::Utf8(target);
            return out;
        }
    }
    out.path = path;
    return out;
}

std::string ReadFile(const std::string& path) {
    std::wstring host = hostWide(path);
    if (ReadFailureHooked(path)) throw IoError(path, "read (read failed)");
    HANDLE h = ::CreateFileW(host.c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw IoError(path, "open for reading (" + win::LastErrorText() + ")");
    std::string bytes;
    char buf[65536];
    while (true) {
        DWORD got = 0;
        if (!::ReadFile(h, buf, sizeof buf, &got, nullptr)) {
            std::string why = win::LastErrorText();
            ::CloseHandle(h);
            throw IoError(path, "read (" + why + ")");
        }
        if (got == 0) break;
        bytes.append(buf, got);
    }
    ::CloseHandle(h);
    return bytes;
}

std::vector<ListedEntry> ListEntries(const std::string& folder) {
    return listAt(hostWide(folder));
}

std::vector<ListedEntry> ListEntries(const ListedEntry& folder) {
    return listAt(win::WideFromUtf8(folder.host));
}

std::vector<std::string> ListFolders(const std::string& folder) {
    return listEntries(folder, true);
}
std::vector<std::string> ListFiles(const std::string& folder) {
    return listEntries(folder, false);
}

void ForgetResolvedPaths() {
    forget();
}

// Only resolved paths are remembered here, no listings: a write forgets them all.
void ForgetResolvedPathsBelow(const std::string&) {
    forget();
}

}  // namespace quarlen
