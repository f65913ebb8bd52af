#pragma once
// Files as the program sees them. Inside the program every path is a Windows-form text
// ("\" separators, any letter case). Only this layer turns one into a host path, resolving
// each component without regard to letter case where the file system is case-sensitive.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarlen {

// While one is open on a thread (a load, a save, a search), each folder is listed once and
// each path resolved once; the program's own writes forget what they can have changed.
// Without one, every lookup asks the file system.
class ResolutionScope {
  public:
    ResolutionScope();
    ~ResolutionScope();
    ResolutionScope(const ResolutionScope&) = delete;
    ResolutionScope& operator=(const ResolutionScope&) = delete;
};

// The program's own writes make what was learnt in a scope out of date: they call this.
void ForgetResolvedPaths();
// A write below one folder (host form) can only change what lies at or below it: what was
// learnt of the folders above it (the player's home, the root) is kept.
void ForgetResolvedPathsBelow(const std::string& hostFolder);

// The host path for a program-form path ("\HOME\ME\X.DEF" -> "/home/me/x.def" when that
// file exists under that spelling). Components that match nothing keep their spelling.
std::string HostPath(const std::string& path);
// A host path in program form ("/home/me/x.def" -> "\home\me\x.def").
std::string ProgramPath(const std::string& hostPath);

// The current folder in program form, without a trailing "\".
std::string CurrentFolder();
// A host path as a person typed it (a command-line argument), made absolute against the
// current folder with "." and ".." applied to the text, in program form without a trailing
// "\" (the root is ""). Links are not followed. When the current folder cannot be found, the
// path as it is.
std::string AbsoluteProgramPath(const std::string& hostPath);

bool FileExists(const std::string& path);  // a regular file
bool FolderExists(const std::string& path);

// Whether a path starts at a root: "\", "/" or a drive ("C:").
bool NamesRoot(const std::string& path);

// Whether `relative`, joined to the folder `base`, stays inside it: false for an absolute
// path, a drive-qualified one, or one whose ".." climbs above `base`.
bool StaysInside(const std::string& relative);

// A path below a folder, confined to it.
struct InsidePath {
    std::optional<std::string> path;  // program form; nothing when the path leaves the folder
    // When a link on the way (a folder or the file itself) leads outside: the path it would
    // have been, the link and the link's real target (host form).
    std::string refused, link, target;
};
// `folder` (program form, ending in "\") + `relative`, with "." and ".." applied to the text
// first, as Windows applies them. A rooted or drive-qualified `relative`, one that climbs
// above the folder, or one reached through a link whose target lies outside the folder gives
// no path. Links that stay inside are followed.
InsidePath PathInside(const std::string& folder, const std::string& relative);

// Whole contents; throws IoError naming the file when it cannot be read.
std::string ReadFile(const std::string& path);

// Writes go through ConfinedFolder (confined_folder.h): every file below a folder is written
// relative to that open folder, never by a path string.

// Names of the sub-folders / files of a folder, in case-insensitive alphabetical order.
// A missing or unreadable folder gives an empty list.
std::vector<std::string> ListFolders(const std::string& folder);
std::vector<std::string> ListFiles(const std::string& folder);

// The order ListFolders and ListFiles give, as a key to sort by: names compare as their keys
// do (letter case aside, then the exact bytes).
std::string ListingKey(std::string_view name);

// One sub-folder or regular file of a folder (a link counts as what it leads to), as the
// file system lists it: its name in program form and where it stands on disk (host form).
struct ListedEntry {
    std::string name;
    std::string host;
    bool folder = false;
};
// The sub-folders and files of a folder in the order the file system gives them, for a caller
// that sorts only what it keeps. A missing or unreadable folder gives none.
std::vector<ListedEntry> ListEntries(const std::string& folder);
// The same for a folder that a listing just gave, listed where it stood.
std::vector<ListedEntry> ListEntries(const ListedEntry& folder);

// Tests can make writes or reads fail: the hook sees the program-form path and returns true
// to fail.
void SetWriteFailureHook(std::function<bool(const std::string& path)> hook);
void SetReadFailureHook(std::function<bool(const std::string& path)> hook);
// Whether the hook fails a read / a write of `path` (for this layer's readers and writers).
bool ReadFailureHooked(const std::string& path);
bool WriteFailureHooked(const std::string& path);
// Tests make a folder behave as one that may be passed through but not listed (mode 711,
// which binds nobody running as root): the hook sees the folder's program-form path,
// without a trailing "\".
void SetListingFailureHook(std::function<bool(const std::string& folder)> hook);
bool ListingFailureHooked(const std::string& folder);

}  // namespace quarlen
