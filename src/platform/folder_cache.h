#pragma once
// Finding many files of one installation without regard to letter case. Each folder that
// needs a case-insensitive match is listed once and remembered, so a large characters
// folder with many misspelt or missing entries is not read again for each of them.
// One cache serves one run of work on one thread; it does not see files created after it
// listed a folder.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quarlen {

class FolderCache {
  public:
    // The host path of the program-form `path` (a file or a folder), or nothing when a
    // part of it is not there in any letter case.
    std::optional<std::string> find(const std::string& path);
    // The same, only for a regular file (a link to one included).
    std::optional<std::string> findFile(const std::string& path);
    // Reads a file found by findFile, unless it lies (links followed) outside the
    // program-form folder `root`: nothing is read from there.
    enum class Read { Done, Outside, Failed };
    Read readInside(const std::string& hostPath, const std::string& root, std::string& bytes);

  private:
    // A folder's entries by their upper-cased names (host bytes and program form).
    using Listing = std::unordered_map<std::string, std::string>;
    const Listing& listing(const std::string& hostFolder);
    std::optional<std::string> entry(const std::string& hostFolder, const std::string& name);

    std::unordered_map<std::string, Listing> listings_;
    // Folders found so far: upper-cased program-form prefix -> host path.
    std::unordered_map<std::string, std::string> folders_;
    // Real host paths of the roots asked about, with a trailing "/".
    std::unordered_map<std::string, std::string> roots_;
};

}  // namespace quarlen
