#include "platform/files.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <random>
#include <unordered_map>

#include "platform/errors.h"
#include "platform/windows/wide.h"
#include "text/text.h"

namespace quarlen {

namespace {

std::function<bool(const std::string&)>& writeHook() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

std::function<bool(const std::string&)>& readHook() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

std::vector<std::string> components(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

bool hasDrive(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// The components of a relative path with "." and ".." applied to the text; nothing when the
// text is rooted or climbs above its start.
std::optional<std::vector<std::string>> normalRelative(const std::string& relative) {
    if (NamesRoot(relative)) return std::nullopt;
    std::vector<std::string> out;
    for (std::string& part : components(relative)) {
        if (part == "..") {
            if (out.empty()) return std::nullopt;
            out.pop_back();
        } else if (part != ".") {
            out.push_back(std::move(part));
        }
    }
    return out;
}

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
    if (hasDrive(rest)) {
        prefix =
            std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])))) +
            ":";
        rest = rest.substr(2);
    }
    if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) prefix += "\\";
    std::wstring host = win::Wide(prefix);
    bool exists = true;
    for (const std::string& part : components(rest)) {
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

// The final path of an open handle, links and junctions resolved, without the "\\?\" that
// the system puts before it; empty when it cannot be told.
std::wstring finalPathOf(HANDLE h) {
    std::wstring buf(1024, L'\0');
    DWORD n = ::GetFinalPathNameByHandleW(h, buf.data(), static_cast<DWORD>(buf.size()),
                                          FILE_NAME_NORMALIZED);
    if (n >= buf.size()) {
        buf.resize(n + 1);
        n = ::GetFinalPathNameByHandleW(h, buf.data(), static_cast<DWORD>(buf.size()),
                                        FILE_NAME_NORMALIZED);
    }
    if (n == 0 || n >= buf.size()) return L"";
    buf.resize(n);
    if (buf.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + buf.substr(8);
    if (buf.rfind(L"\\\\?\\", 0) == 0) return buf.substr(4);
    return buf;
}

// The final path of what stands at `path` (a file or a folder), links followed.
std::wstring finalPath(const std::wstring& path) {
    HANDLE h =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return L"";
    std::wstring out = finalPathOf(h);
    ::CloseHandle(h);
    return out;
}

bool sameOrBelow(const std::wstring& real, const std::wstring& floor) {
    if (real.empty() || floor.empty()) return false;
    std::string r = UpperCase(win::Utf8(real)), f = UpperCase(win::Utf8(floor));
    while (f.size() > 3 && f.back() == '\\') f.pop_back();
    if (r == f) return true;
    if (f.back() == '\\') return r.compare(0, f.size(), f) == 0;
    return r.size() > f.size() && r.compare(0, f.size(), f) == 0 && r[f.size()] == '\\';
}

std::string lastErrorText() {
    return win::LastErrorText();
}

bool writeAll(HANDLE h, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD wrote = 0;
        if (!::WriteFile(h, bytes.data() + done, chunk, &wrote, nullptr)) return false;
        done += wrote;
    }
    return true;
}

// The program's own temporaries beside a file: "." + name + ".quarlen-" + six characters.
constexpr const char* kMarker = ".quarlen-";

std::wstring temporaryBeside(const std::wstring& host) {
    size_t slash = host.find_last_of(L"\\/");
    std::wstring dir = slash == std::wstring::npos ? L"" : host.substr(0, slash + 1);
    std::wstring name = slash == std::wstring::npos ? host : host.substr(slash + 1);
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device rd;
    std::wstring suffix;
    for (int i = 0; i < 6; ++i) suffix += static_cast<wchar_t>(kLetters[rd() % 36]);
    return dir + L"." + name + win::Wide(kMarker) + suffix;
}

bool isTemporaryOf(const std::wstring& entry, const std::wstring& name) {
    std::wstring start = L"." + name + win::Wide(kMarker);
    return entry.size() == start.size() + 6 && entry.compare(0, start.size(), start) == 0;
}

void removeTemporariesOf(const std::wstring& host) {
    size_t slash = host.find_last_of(L"\\/");
    std::wstring dir = slash == std::wstring::npos ? L"" : host.substr(0, slash + 1);
    std::wstring name = slash == std::wstring::npos ? host : host.substr(slash + 1);
    WIN32_FIND_DATAW found;
    HANDLE h = ::FindFirstFileExW((dir + L"." + name + win::Wide(kMarker) + L"*").c_str(),
                                  FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return;
    std::vector<std::wstring> stale;
    do {
        if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
            isTemporaryOf(found.cFileName, name))
            stale.emplace_back(found.cFileName);
    } while (::FindNextFileW(h, &found));
    ::FindClose(h);
    for (const auto& t : stale) ::DeleteFileW((dir + t).c_str());
}

std::vector<std::string> listEntries(const std::string& folder, bool wantFolders) {
    std::wstring dir = hostWide(folder);
    if (!dir.empty() && dir.back() != L'\\' && dir.back() != L':') dir += L'\\';
    WIN32_FIND_DATAW found;
    HANDLE h = ::FindFirstFileExW((dir + L"*").c_str(), FindExInfoBasic, &found,
                                  FindExSearchNameMatch, nullptr, 0);
    std::vector<std::pair<std::string, std::string>> names;
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring_view name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            DWORD attrs = found.dwFileAttributes;
            if (attrs & FILE_ATTRIBUTE_REPARSE_POINT) attrs = attributesOf(dir + found.cFileName);
            if (attrs == INVALID_FILE_ATTRIBUTES) continue;
            bool isFolder = (attrs & FILE_ATTRIBUTE_DIRECTORY) != 0;
            if (isFolder != wantFolders) continue;
            std::string shown = win::Narrow(name);
            names.emplace_back(UpperCase(shown), std::move(shown));
        } while (::FindNextFileW(h, &found));
        ::FindClose(h);
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> out;
    out.reserve(names.size());
    for (auto& n : names) out.push_back(std::move(n.second));
    return out;
}

HANDLE openForWrite(const std::wstring& host, DWORD disposition) {
    return ::CreateFileW(host.c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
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

bool NamesRoot(const std::string& path) {
    return hasDrive(path) || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

bool StaysInside(const std::string& relative) {
    return normalRelative(relative).has_value();
}

// A junction or a symbolic link on the way is followed by the system; what counts is where
// the opened file really is, which its handle tells.
InsidePath PathInside(const std::string& folder, const std::string& relative) {
    InsidePath out;
    std::optional<std::vector<std::string>> parts = normalRelative(relative);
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
        if (!floor.empty() && !sameOrBelow(target, floor)) {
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
        throw IoError(path, "open for reading (" + lastErrorText() + ")");
    std::string bytes;
    char buf[65536];
    while (true) {
        DWORD got = 0;
        if (!::ReadFile(h, buf, sizeof buf, &got, nullptr)) {
            std::string why = lastErrorText();
            ::CloseHandle(h);
            throw IoError(path, "read (" + why + ")");
        }
        if (got == 0) break;
        bytes.append(buf, got);
    }
    ::CloseHandle(h);
    return bytes;
}

void WriteFileReplacing(const std::string& path, const std::string& bytes) {
    std::wstring host = hostWide(path);
    forget();
    if (writeHook() && writeHook()(path)) throw IoError(path, "write (write failed)");
    DWORD a = attributesOf(host);
    bool existed = a != INVALID_FILE_ATTRIBUTES;
    if (existed && (a & FILE_ATTRIBUTE_READONLY))
        throw IoError(path, "write (the file is read-only)");
    if (existed && (a & FILE_ATTRIBUTE_REPARSE_POINT))
        throw IoError(path, "write (the file is a link)");
    removeTemporariesOf(host);
    std::wstring tmp = temporaryBeside(host);
    HANDLE h = openForWrite(tmp, CREATE_NEW);
    if (h == INVALID_HANDLE_VALUE) throw IoError(path, "write (" + lastErrorText() + ")");
    if (!writeAll(h, bytes) || !::FlushFileBuffers(h)) {
        std::string why = lastErrorText();
        ::CloseHandle(h);
        ::DeleteFileW(tmp.c_str());
        throw IoError(path, "write (" + why + ")");
    }
    ::CloseHandle(h);
    // ReplaceFileW keeps the old file's attributes and security; a file that is not there yet
    // is moved into place.
    bool moved = existed ? ::ReplaceFileW(host.c_str(), tmp.c_str(), nullptr,
                                          REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                         : false;
    if (!moved)
        moved = ::MoveFileExW(tmp.c_str(), host.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!moved) {
        std::string why = lastErrorText();
        ::DeleteFileW(tmp.c_str());
        throw IoError(path, "write (" + why + ")");
    }
}

bool CreateNewFile(const std::string& path, const std::string& bytes) {
    std::wstring host = hostWide(path);
    forget();
    if (writeHook() && writeHook()(path)) throw IoError(path, "create (write failed)");
    HANDLE h = openForWrite(host, CREATE_NEW);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD err = ::GetLastError();
        if (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS) return false;
        if (err == ERROR_ACCESS_DENIED && attributesOf(host) != INVALID_FILE_ATTRIBUTES)
            return false;
        throw IoError(path, "create (" + win::ErrorText(err) + ")");
    }
    bool ok = writeAll(h, bytes);
    std::string why = ok ? "" : lastErrorText();
    ::CloseHandle(h);
    if (!ok) {
        ::DeleteFileW(host.c_str());
        throw IoError(path, "write (" + why + ")");
    }
    return true;
}

void WriteFileCreating(const std::string& path, const std::string& bytes) {
    if (FileExists(path)) {
        WriteFileReplacing(path, bytes);
        return;
    }
    if (!CreateNewFile(path, bytes))
        throw IoError(path, "create (something else stands in its place)");
}

bool CopyFileTo(const std::string& from, const std::string& to, bool overwrite) {
    if (!FileExists(from)) return false;
    if (FileExists(to)) {
        if (!overwrite) return false;
        WriteFileReplacing(to, ReadFile(from));
        return true;
    }
    if (!CreateNewFile(to, ReadFile(from)))
        throw IoError(to, "create (something else stands in its place)");
    return true;
}

void RemoveStaleTemporaries(const std::string& path) {
    removeTemporariesOf(hostWide(path));
    forget();
}

std::vector<std::string> ListFolders(const std::string& folder) {
    return listEntries(folder, true);
}
std::vector<std::string> ListFiles(const std::string& folder) {
    return listEntries(folder, false);
}

void SetWriteFailureHook(std::function<bool(const std::string& path)> hook) {
    writeHook() = std::move(hook);
}

void SetReadFailureHook(std::function<bool(const std::string& path)> hook) {
    readHook() = std::move(hook);
}

bool ReadFailureHooked(const std::string& path) {
    return readHook() && readHook()(path);
}

bool WriteFailureHooked(const std::string& path) {
    return writeHook() && writeHook()(path);
}

void ForgetResolvedPaths() {
    forget();
}

}  // namespace quarlen
