#pragma once
// Files as the program sees them. Inside the program every path is a Windows-form text
// ("\" separators, any letter case). Only this layer turns one into a host path, resolving
// each component without regard to letter case where the file system is case-sensitive.
#include <functional>
#include <string>
#include <vector>

namespace quarlen {

// The host path for a program-form path ("\HOME\ME\X.DEF" -> "/home/me/x.def" when that
// file exists under that spelling). Components that match nothing keep their spelling.
std::string HostPath(const std::string& path);
// A host path in program form ("/home/me/x.def" -> "\home\me\x.def").
std::string ProgramPath(const std::string& hostPath);

// The current folder in program form, without a trailing "\".
std::string CurrentFolder();

bool FileExists(const std::string& path);  // a regular file
bool FolderExists(const std::string& path);

// Whether `relative`, joined to the folder `base`, stays inside it: false for an absolute
// path, a drive-qualified one, or one whose ".." climbs above `base`.
bool StaysInside(const std::string& relative);

// Whole contents; throws IoError naming the file when it cannot be read.
std::string ReadFile(const std::string& path);

// Replaces the file through a temporary file in the same folder and a rename, keeping its
// permissions. A read-only file or folder is refused. Throws IoError; the old contents
// stay whole on any failure.
void WriteFileReplacing(const std::string& path, const std::string& bytes);

// Creates the file or empties it, then writes the bytes. Throws IoError.
void WriteFileCreating(const std::string& path, const std::string& bytes);

// Copies a file; returns false on any failure (or when the target exists and
// overwrite is false).
bool CopyFileTo(const std::string& from, const std::string& to, bool overwrite);

// Names of the sub-folders / files of a folder, in case-insensitive alphabetical order.
// A missing or unreadable folder gives an empty list.
std::vector<std::string> ListFolders(const std::string& folder);
std::vector<std::string> ListFiles(const std::string& folder);

// Tests can make writes or reads fail: the hook sees the program-form path and returns true
// to fail.
void SetWriteFailureHook(std::function<bool(const std::string& path)> hook);
void SetReadFailureHook(std::function<bool(const std::string& path)> hook);

}  // namespace quarlen
