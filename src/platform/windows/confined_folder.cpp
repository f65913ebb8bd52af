/*
 * Carries out reads, writes, moves and removals below one folder. A path is first cut into
 * components by Open::parts; reads then go through openInside, while most changes go through
 * placeOf, which checks the folder holding the name and reports what stands there. replaceFile
 * writes a temporary file and renames it over the target; where the folder takes no new file it
 * rewrites the old one in place, with the old bytes kept in a journal that
 * RestoreInterruptedRewrites can play back. The ConfinedFolder methods that change the disk also
 * call ForgetResolvedPaths.
 */
#include "platform/confined_folder.h"

#include <windows.h>

#include <algorithm>
#include <random>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "platform/places.h"
#include "platform/windows/wide.h"
#include "text/text.h"

// On Windows the system has no open relative to a folder that refuses to leave it; what an
// open reached is told by the opened handle's final path instead (links, junctions and mount
// points resolved). A read that ends outside the folder is refused once opened; a write opens
// its folder first and checks it the same way, and never follows a link at the name itself
// to a place outside.

namespace quarlen {

namespace {

// The one slot shared by SetWriteStageHook and stage, built on first use. While it is empty, stage
// does nothing.
std::function<void(std::string_view)>& stageHook() {
    static std::function<void(std::string_view)> hook;
    return hook;
}

void stage(std::string_view name) {
    if (stageHook()) stageHook()(name);
}

// A handle closed when it goes.
struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    Handle() = default;
    explicit Handle(HANDLE handle) : h(handle) {}
    Handle(Handle&& o) noexcept : h(o.h) { o.h = INVALID_HANDLE_VALUE; }
    // Swapping hands the old handle to the expiring right side, so assigning an empty Handle
    // closes the file at once. The delete and rename steps further down count on that.
    Handle& operator=(Handle&& o) noexcept {
        std::swap(h, o.h);
        return *this;
    }
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    }
    explicit operator bool() const { return h != INVALID_HANDLE_VALUE; }
};

// For handles that only look or read: others may still read, write, rename or delete what is held
// open with it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// With the parts "a", "b", "c" and a count of 2 this gives "a\b"; a count past the end takes them
// all, and 0 gives "".
std::string joined(const std::vector<std::string>& parts, size_t count) {
    std::string out;
    for (size_t i = 0; i < count && i < parts.size(); ++i) out += (i ? "\\" : "") + parts[i];
    return out;
}

std::string randomMarker() {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device rd;
    std::string out;
    // sizeof counts the terminating zero of kChars, hence the - 1: the index runs over the 62
    // letters and digits.
    for (int i = 0; i < 6; ++i) out += kChars[rd() % (sizeof kChars - 1)];
    return out;
}

// Adds 16 characters to the name: the dot, the nine of ".quarlen-" and the six of the marker.
// "a.def" becomes something like ".a.def.quarlen-Ab3dE9". removeTemporaryFolder counts on this
// length to get the name back.
std::string temporaryName(const std::string& name) {
    return "." + name + ".quarlen-" + randomMarker();
}

bool writeAll(HANDLE h, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        // WriteFile takes a 32-bit length, so large data goes in pieces of at most 1 GiB: 2.5 GiB
        // takes three calls when each one writes all it was given.
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 30));
        DWORD wrote = 0;
        if (!::WriteFile(h, data + done, chunk, &wrote, nullptr)) return false;
        done += wrote;
    }
    return true;
}

// Reads from the handle's current position to the end and leaves the position there, which is why
// overwrite goes back to the start before it writes.
bool readAll(HANDLE h, std::string& out) {
    char buf[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(h, buf, sizeof buf, &got, nullptr)) return false;
        if (got == 0) return true;
        out.append(buf, got);
    }
}

// The reason of a failed open, as IoError takes it.
std::string reasonOf(DWORD err) {
    // A loop of links must carry exactly this text, because reachable and makeFolder compare the
    // reason with because::kLoops.
    if (err == ERROR_CANT_RESOLVE_FILENAME) return because::kLoops;
    return win::ErrorText(err);
}

}  // namespace

void SetWriteStageHook(std::function<void(std::string_view stage)> hook) {
    stageHook() = std::move(hook);
}

// Windows has one way to open below a folder; the tests that try both ways try it twice.
void UseConfinedOpenOfTheSystem(bool) {}

// The folder as it was opened, and the look-ups made below it. Components pass between its
// functions as a list already cleared of "." and ".."; an empty list means the folder itself.
// Whether something lies inside is decided by comparing final paths with real, never by comparing
// the typed text alone.
struct ConfinedFolder::Open {
    Handle root;
    std::string path;   // program form, ending in "\"
    std::wstring host;  // the folder as opened
    std::wstring real;  // its final path

    std::optional<std::vector<std::string>> parts(const std::string& p) const {
        std::string rel = p;
        // A rooted path is accepted when it begins with this folder in any letter case. With the
        // folder "C:\GAME", "c:\game\data\x" gives "data" and "x", while "C:\GAME2\x" is refused:
        // the character after the prefix is "2", not a separator.
        if (NamesRoot(p)) {
            std::string base = path.substr(0, path.size() - 1);
            if (UpperCase(p.substr(0, std::min(p.size(), base.size()))) != UpperCase(base) ||
                (p.size() > base.size() && p[base.size()] != '\\' && p[base.size()] != '/'))
                return std::nullopt;
            rel = p.substr(base.size());
        }
        std::vector<std::string> out;
        for (std::string& c : PathComponents(rel)) {
            // Applied to the text before the disk is asked, so "link\..\x" means "x" wherever the
            // link leads. A ".." with nothing before it would climb out, and the whole path is
            // refused.
            if (c == "..") {
                if (out.empty()) return std::nullopt;
                out.pop_back();
            } else if (c != ".") {
                out.push_back(std::move(c));
            }
        }
        return out;
    }

    // The host path of the first `count` components, each spelled as on disk where it is
    // there: a file replaced under the name the program typed keeps the name it has.
    std::wstring hostOf(const std::vector<std::string>& parts, size_t count) const {
        std::wstring out = host;
        for (size_t i = 0; i < count && i < parts.size(); ++i) {
            if (!out.empty() && out.back() != L'\\') out += L'\\';
            std::wstring name = win::Wide(parts[i]);
            // A name with wildcards would be looked up as a pattern and could stand for
            // another file; Windows takes no such name, so it is left as typed and fails.
            if (name.find_first_of(L"*?") != std::wstring::npos) {
                out += name;
                continue;
            }
            // The look-up returns the entry's own spelling, so "DATA\SELECT.DEF" can become
            // "data\select.def". A component that is not found keeps the typed spelling, which
            // lets the result also name something about to be created.
            WIN32_FIND_DATAW found;
            HANDLE h = ::FindFirstFileExW((out + name).c_str(), FindExInfoBasic, &found,
                                          FindExSearchNameMatch, nullptr, 0);
            if (h != INVALID_HANDLE_VALUE) {
                name = found.cFileName;
                ::FindClose(h);
            }
            out += name;
        }
        return out;
    }
    std::wstring hostOf(const std::vector<std::string>& parts) const {
        return hostOf(parts, parts.size());
    }

    // The path shown for the first `count` components, spelled as on disk where they are.
    std::string shown(const std::vector<std::string>& parts, size_t count) const {
        return ProgramPath(HostPath(path + joined(parts, count)));
    }
    std::string shown(const std::vector<std::string>& parts) const {
        return shown(parts, parts.size());
    }

    // Opens what the components name, links followed, and makes sure it is inside; on a
    // refusal, `why` and `at` (the link's components) say what stopped it.
    Handle openInside(const std::vector<std::string>& parts, DWORD access, DWORD flags,
                      std::string& why, size_t& at) const {
        std::wstring full = hostOf(parts);
        // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder, so files and folders
        // both succeed here; callers that want one kind check the attributes afterwards.
        Handle h(::CreateFileW(full.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                               flags | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!h) {
            why = reasonOf(::GetLastError());
            at = parts.size();
            return h;
        }
        // The test is made on the opened handle, not on the name, so it speaks of the very object
        // the caller receives, even if the name is pointed elsewhere meanwhile.
        if (!win::SameOrBelow(win::FinalPathOf(h.h), real)) {
            why = because::kLinkOut;
            at = linkOnTheWay(parts);
            return Handle();
        }
        return h;
    }

    // The first component on the way that is a link or a junction (all of them when none
    // is, which is then a mount point or the folder's own parent moved).
    size_t linkOnTheWay(const std::vector<std::string>& parts) const {
        // Tries ever longer prefixes, since the attributes tell of a link itself only when it is
        // the last component. If "chars" is a junction in "data\chars\x", the answer is 2 and an
        // error can name "data\chars".
        for (size_t i = 1; i <= parts.size(); ++i) {
            DWORD a = ::GetFileAttributesW(hostOf(parts, i).c_str());
            if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT)) return i;
        }
        return parts.size();
    }
};

namespace {

// Turns a path that climbs out of the folder, or is rooted elsewhere, into an IoError before the
// disk is touched. A rooted path is named as given, a relative one with the folder put before it.
std::vector<std::string> partsOrThrow(const ConfinedFolder::Open& o, const std::string& path,
                                      const std::string& action) {
    std::optional<std::vector<std::string>> parts = o.parts(path);
    if (!parts)
        throw IoError(NamesRoot(path) ? path : o.path + path,
                      action + " (" + because::kLeaves + ")");
    return *parts;
}

// Where a write lands: its folder (checked to be inside) and what stands at the name.
struct Place {
    std::vector<std::string> parts;  // below the folder, resolved through a link inside
    std::wstring host;
    std::string shown;
    DWORD attributes = INVALID_FILE_ATTRIBUTES;  // of what stands there; none: nothing
    bool there() const { return attributes != INVALID_FILE_ATTRIBUTES; }
    bool folder() const { return there() && (attributes & FILE_ATTRIBUTE_DIRECTORY); }
};

// Finds where a change will land. The folder holding the name must open and lie inside, links on
// the way followed; the name itself need not exist. followLinks matters only when a link stands at
// the name: replaceFile writes to the file the link leads to, while creating, moving and removing
// deal with the link itself.
Place placeOf(const ConfinedFolder::Open& o, const std::vector<std::string>& parts,
              const std::string& action, bool followLinks) {
    // No components means the folder itself, which is never a target; this also keeps parts.end()
    // - 1 below valid.
    if (parts.empty()) throw IoError(o.path, action + " (" + because::kStands + ")");
    std::vector<std::string> folder(parts.begin(), parts.end() - 1);
    std::string why;
    size_t at = 0;
    Handle dir = o.openInside(folder, FILE_READ_ATTRIBUTES, 0, why, at);
    if (!dir) throw IoError(o.shown(parts, at), action + " (" + why + ")");
    // GetFileAttributesW does not follow a link at the last component, so a link counts as
    // standing there even when its target is gone.
    Place pl{parts, o.hostOf(parts), o.shown(parts), ::GetFileAttributesW(o.hostOf(parts).c_str())};
    if (pl.there() && (pl.attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        Handle target(::CreateFileW(pl.host.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        std::wstring real = target ? win::FinalPathOf(target.h) : L"";
        if (!followLinks) return pl;
        // A link whose target cannot be opened ends the write here; no new file is made at the far
        // end.
        if (!target) throw IoError(pl.shown, action + " (" + reasonOf(::GetLastError()) + ")");
        if (!win::SameOrBelow(real, o.real))
            throw IoError(pl.shown, action + " (" + because::kLinkOut + ")");
        // A link to another file inside: that file is what is written, the link stays.
        std::string below = win::Narrow(real.substr(std::min(real.size(), o.real.size())));
        // Cutting the folder's final path off the target's leaves the components below it:
        // "C:\game\data\a.def" under "C:\game" leaves "data" and "a.def". From here on the whole
        // Place describes the target, not the link.
        pl.parts = PathComponents(below);
        pl.host = real;
        pl.shown = o.shown(pl.parts);
        pl.attributes = ::GetFileAttributesW(real.c_str());
    }
    return pl;
}

// Swaps the last component for another name. Temporary files made this way share the target's
// folder, so the final step can be a rename.
std::wstring besideOf(const std::wstring& host, const std::string& name) {
    size_t slash = host.find_last_of(L'\\');
    return (slash == std::wstring::npos ? L"" : host.substr(0, slash + 1)) + win::Wide(name);
}

std::string nameOf(const std::vector<std::string>& parts) {
    return parts.empty() ? std::string() : parts.back();
}

// The last component of a host path, as the program holds names.
std::string diskName(const std::wstring& host) {
    size_t slash = host.find_last_of(L'\\');
    return win::Narrow(slash == std::wstring::npos ? host : host.substr(slash + 1));
}

// Clears what earlier interrupted writes of this same file left beside it. The pattern only
// narrows the search; IsOwnTemporary decides. Folders and links are passed over, and a file that
// cannot be deleted is left without an error.
void removeOwnTemporaries(const Place& pl) {
    std::string onDisk = diskName(pl.host);
    std::wstring pattern = besideOf(pl.host, "." + onDisk + ".quarlen-*");
    WIN32_FIND_DATAW found;
    HANDLE h = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                  nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return;
    // Names are gathered first and deleted after the search is closed, so the folder does not
    // change while it is being listed.
    std::vector<std::wstring> stale;
    do {
        if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
            IsOwnTemporary(win::Narrow(found.cFileName), onDisk))
            stale.emplace_back(found.cFileName);
    } while (::FindNextFileW(h, &found));
    ::FindClose(h);
    for (const auto& t : stale) ::DeleteFileW(besideOf(pl.host, win::Narrow(t)).c_str());
}

// --- the journal of a rewrite in place ---

const char kJournalHead[] = "quarlen-mugen-config rewrite journal 1\n";

std::string journalFolder() {
    std::string home = StateHome();
    if (home.empty()) return "";
    return home + "\\quarlen-mugen-config\\journal";
}

// The volume's serial number and the file's index on it, which together tell one file from another
// whatever its name. The index joins two 32-bit halves: high 1 and low 5 give 4294967301. Empty
// when the system does not tell.
std::string identityOf(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(h, &info)) return "";
    return std::to_string(info.dwVolumeSerialNumber) + " " +
           std::to_string((static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) |
                          info.nFileIndexLow);
}

// Saves the old bytes before the file is touched and returns the journal's path, which the caller
// deletes when the journal is no longer needed. Four lines come first: the fixed head, the host
// path in UTF-8, the identity and the old size; the old bytes follow as they are.
// RestoreInterruptedRewrites reads the same layout, so the two must change together.
std::wstring writeJournal(const std::string& shown, const std::wstring& host, HANDLE file,
                          const std::string& old) {
    // Does not return: the declared type only lets callers write "return fail(...)" in a function
    // that gives a path.
    auto fail = [&](const std::string& detail) -> std::wstring {
        throw IoError(shown, std::string("write (") + because::kNoJournal + ": " + detail + ")");
    };
    std::string folder = journalFolder();
    if (folder.empty()) return fail("no state folder");
    try {
        MakeFolders(folder);
    } catch (const IoError& e) {
        return fail(e.reason());
    }
    std::string head = std::string(kJournalHead) + win::Utf8(host) + "\n" + identityOf(file) +
                       "\n" + std::to_string(old.size()) + "\n";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring name = win::Wide(folder + "\\rewrite-" + randomMarker() + ".journal");
        Handle j(::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!j) {
            // Only a taken name is worth another marker; any other error would come back with each
            // try.
            if (::GetLastError() == ERROR_FILE_EXISTS) continue;
            return fail(win::LastErrorText());
        }
        std::string all = head + old;
        // The journal must be on the disk before the first byte of the file is overwritten, or a
        // crash could leave neither version whole.
        if (!writeAll(j.h, all.data(), all.size()) || !::FlushFileBuffers(j.h)) {
            // The error text is taken before the file is closed and deleted, since those calls may
            // set another error. Closing comes first because the handle shares nothing, and an
            // open file could not be deleted.
            std::string e = win::LastErrorText();
            j = Handle();
            ::DeleteFileW(name.c_str());
            return fail(e);
        }
        return name;
    }
    return fail("no free name");
}

// Puts bytes over the file from its start, then cuts off what is left: 60 new bytes over 100 old
// ones leave the last 40 in place until SetEndOfFile. The "rewritten" stage falls between those
// steps. hooked is false when old contents are being put back, so the hook sees only the first
// attempt.
bool overwrite(HANDLE h, const std::string& bytes, bool hooked) {
    LARGE_INTEGER zero{};
    if (!::SetFilePointerEx(h, zero, nullptr, FILE_BEGIN)) return false;
    if (!writeAll(h, bytes.data(), bytes.size())) return false;
    if (hooked) stage("rewritten");
    return ::SetEndOfFile(h) && ::FlushFileBuffers(h);
}

// The way out when no file can be created beside the target but the target itself can still be
// written. The file is not whole while this runs, so the order is fixed: read the old bytes, get
// the journal onto the disk, overwrite, and only then delete the journal.
void rewriteInPlace(const Place& pl, const std::string& bytes) {
    // Others may read meanwhile but not write, so the bytes saved in the journal stay the file's
    // last contents. A link put at the name since placeOf is opened as itself, not followed.
    Handle h(::CreateFileW(pl.host.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!h) throw IoError(pl.shown, "write (" + win::LastErrorText() + ")");
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(h.h, &info))
        throw IoError(pl.shown, "write (" + win::LastErrorText() + ")");
    // Another name of the same file may lie anywhere, inside or out: it is not ours to change.
    if (info.nNumberOfLinks > 1)
        throw IoError(pl.shown, std::string("write (") + because::kHardLinks + ")");
    std::string old;
    if (!readAll(h.h, old)) throw IoError(pl.shown, "write (" + win::LastErrorText() + ")");
    std::wstring journal = writeJournal(pl.shown, pl.host, h.h, old);
    if (!overwrite(h.h, bytes, true)) {
        std::string why = win::LastErrorText();
        // The old bytes are tried at once. If they cannot be put back either, the journal stays
        // for RestoreInterruptedRewrites; the error thrown is that of the first failure, kept in
        // why.
        if (overwrite(h.h, old, false)) ::DeleteFileW(journal.c_str());
        throw IoError(pl.shown, "write (" + why + ")");
    }
    ::DeleteFileW(journal.c_str());
}

// A folder and what it holds, links themselves removed, never followed.
void removeTree(const std::wstring& dir) {
    WIN32_FIND_DATAW found;
    HANDLE h = ::FindFirstFileExW((dir + L"\\*").c_str(), FindExInfoBasic, &found,
                                  FindExSearchNameMatch, nullptr, 0);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring_view name = found.cFileName;
            // The search lists the folder and its parent too; going into them would never end, or
            // would leave the tree.
            if (name == L"." || name == L"..") continue;
            std::wstring full = dir + L"\\" + found.cFileName;
            // A link to a folder carries the folder attribute as well, so it is told apart here
            // and removed with RemoveDirectoryW, which takes the link and leaves its target.
            bool link = found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !link)
                removeTree(full);
            else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                ::RemoveDirectoryW(full.c_str());
            else
                ::DeleteFileW(full.c_str());
        } while (::FindNextFileW(h, &found));
        ::FindClose(h);
    }
    ::RemoveDirectoryW(dir.c_str());
}

// Fails when anything already has the name, a link included, so it never opens an existing file.
// Sharing nothing, it keeps others out until the handle is closed, and the code here must close it
// too before deleting or renaming.
Handle createNew(const std::wstring& host) {
    return Handle(::CreateFileW(host.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

}  // namespace

// --- FileReader ---

FileReader::FileReader(std::intptr_t handle, std::string name, std::uint64_t size)
    : handle_(handle), name_(std::move(name)), size_(size) {}
FileReader::FileReader(FileReader&& o) noexcept
    : handle_(o.handle_), name_(std::move(o.name_)), size_(o.size_) {
    // -1 has the value of INVALID_HANDLE_VALUE and marks a reader that owns nothing, so the
    // moved-from object does not close the handle its successor now holds.
    o.handle_ = -1;
}
FileReader& FileReader::operator=(FileReader&& o) noexcept {
    // The handle held before goes to the other object, whose destructor closes it.
    std::swap(handle_, o.handle_);
    std::swap(name_, o.name_);
    std::swap(size_, o.size_);
    return *this;
}
FileReader::~FileReader() {
    if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

void FileReader::read(std::uint64_t offset, std::size_t n, std::uint8_t* out) const {
    HANDLE h = reinterpret_cast<HANDLE>(handle_);
    while (n > 0) {
        // The offset travels with each call, split into two 32-bit halves: 5 GiB is 1 in
        // OffsetHigh and 0x40000000 in Offset.
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
        DWORD got = 0;
        // With an offset given, reading at the end is reported as an error rather than as zero
        // bytes. It is let through here so the next line can say that the file is cut short.
        if (!::ReadFile(h, out, chunk, &got, &at) && ::GetLastError() != ERROR_HANDLE_EOF)
            throw IoError(name_, "read (" + win::LastErrorText() + ")");
        if (got == 0) throw IoError(name_, "read (the file is cut short)");
        out += got;
        offset += got;
        n -= got;
    }
}

// From the start to the end, as the file is now: the size it had when opened is only the
// first guess, so a file that grew since is read whole.
std::string FileReader::readAll() const {
    HANDLE h = reinterpret_cast<HANDLE>(handle_);
    std::string out;
    std::uint64_t at = 0;
    // One byte more than the known size, so the first request is never for zero bytes, which would
    // look like the end. A file still 100 bytes long is asked for 101 and gives 100; the next read
    // finds nothing and ends the loop.
    std::size_t want = static_cast<std::size_t>(size_) + 1;
    for (;;) {
        out.resize(static_cast<std::size_t>(at) + want);
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(at);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(want, 1u << 30));
        DWORD got = 0;
        if (!::ReadFile(h, out.data() + at, chunk, &got, &where) &&
            ::GetLastError() != ERROR_HANDLE_EOF)
            throw IoError(name_, "read (" + win::LastErrorText() + ")");
        at += got;
        // Cut back to what really came, so the text never keeps the zeros that resize added for
        // the request.
        out.resize(static_cast<std::size_t>(at));
        if (got == 0) return out;
        want = 65536;
    }
}

// --- ConfinedFolder ---

ConfinedFolder::ConfinedFolder(const std::string& folder) : open_(std::make_unique<Open>()) {
    std::string path = folder;
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    open_->path = path + "\\";
    // An empty folder name stands for the current folder.
    open_->host = win::WideFromUtf8(HostPath(path.empty() ? "." : path));
    open_->root = Handle(::CreateFileW(open_->host.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    // The open above succeeds on a plain file too, so the attributes must say that this is a
    // folder.
    DWORD a = ::GetFileAttributesW(open_->host.c_str());
    if (!open_->root || a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY))
        throw IoError(open_->path, "open for reading (" + win::LastErrorText() + ")");
    // Links in the folder's own path are resolved once here. What is opened later is resolved the
    // same way, so a folder itself reached through a link still matches its contents.
    open_->real = win::FinalPathOf(open_->root.h);
}

// Defaulted here rather than inline because deleting open_ needs the full definition of Open,
// which only this source has.
ConfinedFolder::~ConfinedFolder() = default;
ConfinedFolder::ConfinedFolder(ConfinedFolder&&) noexcept = default;
ConfinedFolder& ConfinedFolder::operator=(ConfinedFolder&&) noexcept = default;

const std::string& ConfinedFolder::path() const {
    return open_->path;
}

// Windows matches letter case itself: there is no listing to keep.
void ConfinedFolder::rememberFolders() {}

// Works on the text alone: the result may name something that does not exist, and letter case
// stays as typed. "data\.\x\..\a.def" gives "data\a.def".
std::optional<std::string> ConfinedFolder::relative(const std::string& path) const {
    std::optional<std::vector<std::string>> parts = open_->parts(path);
    if (!parts) return std::nullopt;
    return joined(*parts, parts->size());
}

bool ConfinedFolder::isFile(const std::string& path) const {
    std::optional<std::vector<std::string>> parts = open_->parts(path);
    // No components means the folder itself, which is no file.
    if (!parts || parts->empty()) return false;
    std::string why;
    size_t at = 0;
    Handle h = open_->openInside(*parts, FILE_READ_ATTRIBUTES, 0, why, at);
    BY_HANDLE_FILE_INFORMATION info;
    return h && ::GetFileInformationByHandle(h.h, &info) &&
           !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Windows names ignore letter case already; the confined look-up of isFile and reachable
// answers there.
std::optional<bool> ConfinedFolder::fileAtSpelling(const std::string&) const {
    return std::nullopt;
}

// Unlike isFile, this accepts an empty list: the folder itself is a folder.
bool ConfinedFolder::isFolder(const std::string& path) const {
    std::optional<std::vector<std::string>> parts = open_->parts(path);
    if (!parts) return false;
    std::string why;
    size_t at = 0;
    Handle h = open_->openInside(*parts, FILE_READ_ATTRIBUTES, 0, why, at);
    BY_HANDLE_FILE_INFORMATION info;
    return h && ::GetFileInformationByHandle(h.h, &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ConfinedFolder::reachable(const std::string& path) const {
    std::optional<std::vector<std::string>> parts = open_->parts(path);
    if (!parts) return false;
    std::string why;
    size_t at = 0;
    if (open_->openInside(*parts, FILE_READ_ATTRIBUTES, 0, why, at)) return true;
    // A path that is merely missing, or cannot be opened for another reason, still counts as
    // reachable. Only leaving the folder and a loop of links say no.
    return why != because::kLinkOut && why != because::kLoops;
}

std::string ConfinedFolder::shownBelow(const std::string& path) const {
    return DisplayPathBelow(open_->path, open_->path + path);
}

// Opens the file and hands its handle to the FileReader. The failure hook is asked with the typed
// components below the folder, not the spelling on disk. An error names the link that led outside
// when there is one, otherwise the file.
FileReader ConfinedFolder::openForRead(const std::string& path) const {
    std::vector<std::string> parts = partsOrThrow(*open_, path, "open for reading");
    std::string shown = open_->path + joined(parts, parts.size());
    if (ReadFailureHooked(shown)) throw IoError(shown, "read (read failed)");
    std::string why;
    size_t at = 0;
    Handle h = open_->openInside(parts, GENERIC_READ, 0, why, at);
    if (!h)
        throw IoError(at == parts.size() ? shown : open_->shown(parts, at),
                      "open for reading (" + why + ")");
    BY_HANDLE_FILE_INFORMATION info;
    // openInside opens folders as well, so they are turned away here.
    if (!::GetFileInformationByHandle(h.h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        throw IoError(shown, "open for reading (" + win::ErrorText(ERROR_DIRECTORY) + ")");
    std::uint64_t size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    HANDLE raw = h.h;
    // Ownership passes to the FileReader; left in h, the handle would be closed on return.
    h.h = INVALID_HANDLE_VALUE;
    return FileReader(reinterpret_cast<std::intptr_t>(raw), shown, size);
}

std::string ConfinedFolder::readFile(const std::string& path) const {
    return openForRead(path).readAll();
}

// Replaces the contents so that the target has the old or the new bytes, not a mixture, on the
// usual way: write a temporary file beside it, flush, close, then rename. Only when no file can be
// created there does it fall back to rewriteInPlace. The target may be missing; its folder may
// not.
void ConfinedFolder::replaceFile(const std::string& path, const std::string& bytes) const {
    std::vector<std::string> parts = partsOrThrow(*open_, path, "write");
    Place pl = placeOf(*open_, parts, "write", true);
    ForgetResolvedPaths();
    // The hook is asked about both the file a link leads to and the name the caller gave, so a
    // test may use either.
    if (WriteFailureHooked(pl.shown) ||
        WriteFailureHooked(open_->path + joined(parts, parts.size())))
        throw IoError(pl.shown, "write (write failed)");
    const bool existed = pl.there();
    if (pl.folder()) throw IoError(pl.shown, std::string("write (") + because::kStands + ")");
    if (existed && (pl.attributes & FILE_ATTRIBUTE_READONLY))
        throw IoError(pl.shown, std::string("write (") + because::kReadOnly + ")");
    removeOwnTemporaries(pl);
    std::wstring tmp;
    Handle h;
    for (int attempt = 0; attempt < 100 && !h; ++attempt) {
        tmp = besideOf(pl.host, temporaryName(diskName(pl.host)));
        h = createNew(tmp);
        // Only a name already taken is tried again. The failed handle is never passed to
        // CloseHandle, so the last error still belongs to CreateFileW when it is read below.
        if (!h && ::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (!h) {
        DWORD err = ::GetLastError();
        // A folder may refuse new files while an existing file in it can still be written. For a
        // file that does not exist yet there is nothing to rewrite, and the error is reported.
        if (existed && err == ERROR_ACCESS_DENIED) {
            rewriteInPlace(pl, bytes);
            return;
        }
        throw IoError(pl.shown, "write (" + win::ErrorText(err) + ")");
    }
    auto fail = [&](DWORD err) {
        // Closed first, since the open handle shares nothing and DeleteFileW would fail.
        h = Handle();
        ::DeleteFileW(tmp.c_str());
        throw IoError(pl.shown, "write (" + win::ErrorText(err) + ")");
    };
    if (!writeAll(h.h, bytes.data(), bytes.size()) || !::FlushFileBuffers(h.h))
        fail(::GetLastError());
    // The bytes are flushed and the handle is closed before the rename, so the name never points
    // to contents still on their way to the disk.
    h = Handle();
    stage("renaming");
    // ReplaceFileW keeps the old file's attributes and security; a new name is moved in.
    bool moved = existed && ::ReplaceFileW(pl.host.c_str(), tmp.c_str(), nullptr,
                                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    // Serves a new name, and is also the second try when ReplaceFileW failed on an existing one.
    if (!moved && !::MoveFileExW(tmp.c_str(), pl.host.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail(::GetLastError());
}

// Returns false, without asking source for anything, when the name is taken; the caller chooses
// what that means. Any failure after the file is made removes it again, an exception from source
// included.
bool ConfinedFolder::createFileFrom(
    const std::string& path,
    const std::function<std::size_t(char* out, std::size_t n)>& source) const {
    std::vector<std::string> parts = partsOrThrow(*open_, path, "create");
    Place pl = placeOf(*open_, parts, "create", false);
    ForgetResolvedPaths();
    if (WriteFailureHooked(pl.shown)) throw IoError(pl.shown, "create (write failed)");
    if (pl.there()) return false;
    // Never through a link, never over anything that stands there.
    Handle h = createNew(pl.host);
    if (!h) {
        DWORD err = ::GetLastError();
        // Something took the name between the look in placeOf and now: the same answer as if it
        // had been there from the start.
        if (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS) return false;
        throw IoError(pl.shown, "create (" + win::ErrorText(err) + ")");
    }
    auto removeIt = [&] {
        h = Handle();
        ::DeleteFileW(pl.host.c_str());
    };
    try {
        std::string piece(64 * 1024, '\0');
        for (;;) {
            std::size_t got = source(piece.data(), piece.size());
            if (got == 0) break;
            if (!writeAll(h.h, piece.data(), got)) {
                std::string why = win::LastErrorText();
                removeIt();
                throw IoError(pl.shown, "write (" + why + ")");
            }
        }
    } catch (...) {
        // After a failed write the file is already gone and h is empty. A handle still open means
        // that source threw, so the half-written file is removed here.
        if (h) removeIt();
        throw;
    }
    if (!::FlushFileBuffers(h.h)) {
        std::string why = win::LastErrorText();
        removeIt();
        throw IoError(pl.shown, "write (" + why + ")");
    }
    return true;
}

// A file already gone counts as removed, before the call or during it. A link is removed itself,
// whatever it leads to; a real folder is refused.
void ConfinedFolder::removeFile(const std::string& path) const {
    std::vector<std::string> parts = partsOrThrow(*open_, path, "remove");
    Place pl = placeOf(*open_, parts, "remove", false);
    ForgetResolvedPaths();
    if (!pl.there()) return;
    bool link = pl.attributes & FILE_ATTRIBUTE_REPARSE_POINT;
    if (pl.folder() && !link)
        throw IoError(pl.shown, std::string("remove (") + because::kStands + ")");
    if (WriteFailureHooked(pl.shown)) throw IoError(pl.shown, "remove (write failed)");
    // A link to a folder is taken away by RemoveDirectoryW, one to a file by DeleteFileW, as for a
    // plain file.
    bool removed =
        pl.folder() ? ::RemoveDirectoryW(pl.host.c_str()) : ::DeleteFileW(pl.host.c_str());
    if (!removed && ::GetLastError() != ERROR_FILE_NOT_FOUND)
        throw IoError(pl.shown, "remove (" + win::LastErrorText() + ")");
}

void ConfinedFolder::makeFolder(const std::string& path) const {
    std::vector<std::string> parts = partsOrThrow(*open_, path, "create the folder");
    ForgetResolvedPaths();
    // Goes down from the top, so each folder's parent is there and checked before it is made. For
    // "chars\ryo\snd" with only "chars" present, the first step passes and the next two create.
    for (size_t i = 1; i <= parts.size(); ++i) {
        std::vector<std::string> upTo(parts.begin(), parts.begin() + static_cast<long>(i));
        std::string why;
        size_t at = 0;
        if (open_->openInside(upTo, FILE_READ_ATTRIBUTES, 0, why, at)) continue;
        // These two refusals mean that something is there but must not be used. Other reasons are
        // taken as missing, and creating the folder then shows whether that was so.
        if (why == because::kLinkOut || why == because::kLoops)
            throw IoError(open_->shown(upTo, at), "create the folder (" + why + ")");
        if (!::CreateDirectoryW(open_->hostOf(upTo).c_str(), nullptr) &&
            ::GetLastError() != ERROR_ALREADY_EXISTS)
            throw IoError(open_->shown(upTo), "create the folder (" + win::LastErrorText() + ")");
    }
}

// The last component only lends its name and need not exist: "chars\install" gives a folder like
// "chars\.install.quarlen-Ab3dE9", returned as a path below this folder. Its parent must already
// be there.
std::string ConfinedFolder::makeTemporaryFolder(const std::string& path) const {
    std::vector<std::string> parts = partsOrThrow(*open_, path, "create the folder");
    Place pl = placeOf(*open_, parts, "create the folder", false);
    ForgetResolvedPaths();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryName(nameOf(parts));
        if (::CreateDirectoryW(besideOf(pl.host, name).c_str(), nullptr)) {
            std::vector<std::string> rel(parts.begin(), parts.end() - 1);
            rel.push_back(name);
            return joined(rel, rel.size());
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS)
            throw IoError(pl.shown, "create the folder (" + win::LastErrorText() + ")");
    }
    throw IoError(pl.shown, "create the folder (no free name)");
}

// A rename of a file, a folder or a link itself, with both ends checked. No flag allows copying,
// so a move to another volume fails instead of becoming a slow copy that could stop half-way.
void ConfinedFolder::moveInto(const std::string& from, const std::string& to) const {
    Place src = placeOf(*open_, partsOrThrow(*open_, from, "move"), "move", false);
    Place dst = placeOf(*open_, partsOrThrow(*open_, to, "move"), "move", false);
    ForgetResolvedPaths();
    if (!src.there())
        throw IoError(src.shown, "move (" + win::ErrorText(ERROR_FILE_NOT_FOUND) + ")");
    if (dst.there()) throw IoError(dst.shown, std::string("move (") + because::kStands + ")");
    // Without MOVEFILE_REPLACE_EXISTING the move never replaces what appeared meanwhile.
    if (!::MoveFileExW(src.host.c_str(), dst.host.c_str(), MOVEFILE_WRITE_THROUGH)) {
        DWORD err = ::GetLastError();
        // What appeared after the check above gives the same reason as what was there before it.
        if (err == ERROR_ALREADY_EXISTS || err == ERROR_FILE_EXISTS)
            throw IoError(dst.shown, std::string("move (") + because::kStands + ")");
        throw IoError(dst.shown, "move (" + win::ErrorText(err) + ")");
    }
}

void ConfinedFolder::removeTemporaryFolder(const std::string& path) const {
    std::vector<std::string> parts = partsOrThrow(*open_, path, "remove");
    Place pl = placeOf(*open_, parts, "remove", false);
    ForgetResolvedPaths();
    if (!pl.there()) return;
    const std::string n = nameOf(parts);
    // Takes the name back out of what temporaryName made. ".install.quarlen-Ab3dE9" has 23
    // characters; 23 - 16 = 7 of them, from the second on, are "install". A name of 16 or fewer
    // leaves nothing between the parts.
    bool ours = n.size() > 16 && n[0] == '.' &&
                IsOwnTemporary(n, std::string_view(n).substr(1, n.size() - 16));
    // Removing a whole tree is refused for anything but a real folder carrying the program's own
    // kind of name, so a wrong path costs an error and not its contents.
    if (!ours || !pl.folder() || (pl.attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        throw IoError(pl.shown, std::string("remove (") + because::kStands + ")");
    removeTree(pl.host);
}

void ConfinedFolder::removeStaleTemporaries(const std::string& path) const {
    std::optional<std::vector<std::string>> parts = open_->parts(path);
    if (!parts || parts->empty()) return;
    try {
        // Follows a link at the name as replaceFile does, so the search is made in the folder
        // where that write would have left its temporary file.
        removeOwnTemporaries(placeOf(*open_, *parts, "write", true));
    } catch (const IoError&) {
    }
    ForgetResolvedPaths();
}

// Goes through the journals left in the state folder and puts the old bytes back into the files
// they name. Each complete journal gives one entry, either restored or with the reason why not. A
// journal is deleted after a successful restore or when it is cut short; otherwise it stays and
// will be tried again at the next call.
std::vector<InterruptedRewrite> RestoreInterruptedRewrites() {
    std::vector<InterruptedRewrite> out;
    std::string folder = journalFolder();
    if (folder.empty() || !FolderExists(folder)) return out;
    std::vector<std::string> names = ListFiles(folder);
    for (const std::string& name : names) {
        if (!StartsWith(name, "rewrite-") || name.size() < 8 ||
            name.compare(name.size() - 8, 8, ".journal") != 0)
            continue;
        InterruptedRewrite r;
        r.journal = folder + "\\" + name;
        std::wstring journal = win::Wide(r.journal);
        std::string bytes;
        {
            // The inner block closes the journal before it may be deleted below: this handle does
            // not share deletion. A journal still being written by another process cannot be
            // opened and is passed over.
            Handle j(::CreateFileW(journal.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
            if (!j || !readAll(j.h, bytes)) continue;
        }
        // The head: the file, its identity, the old size; then the bytes.
        std::vector<std::string> head;
        size_t at = 0;
        // Stops after four lines, because the old bytes that follow may hold line ends of their
        // own; at is left at the first of them.
        for (int i = 0; i < 4 && at <= bytes.size(); ++i) {
            size_t end = bytes.find('\n', at);
            if (end == std::string::npos) break;
            head.push_back(bytes.substr(at, end - at));
            at = end + 1;
        }
        // A file without this head is not taken for a journal: it is neither used nor deleted.
        if (head.size() < 4 || head[0] + "\n" != kJournalHead) continue;
        r.file = ProgramPath(head[1]);
        std::string old = bytes.substr(at);
        if (std::to_string(old.size()) != head[3]) {
            // Cut short: the journal never finished, so the rewrite never began.
            ::DeleteFileW(journal.c_str());
            continue;
        }
        // While rewriteInPlace still holds the file, this open for writing is refused. The
        // identity is checked on the opened handle before a byte is written, since the path may by
        // now name a different file, and the old contents must not go over that.
        Handle f(::CreateFileW(win::WideFromUtf8(head[1]).c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!f) {
            r.reason = win::LastErrorText();
        } else if (identityOf(f.h) != head[2]) {
            r.reason = "another file stands in its place";
        } else if (!overwrite(f.h, old, false)) {
            r.reason = win::LastErrorText();
        } else {
            // overwrite has flushed the old bytes by now, so the journal is no longer needed.
            r.restored = true;
            f = Handle();
            ::DeleteFileW(journal.c_str());
        }
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace quarlen
