#pragma once
// A folder that every access below it is confined to: the engine folder for the engine's
// files, the settings file's folder for rzk.cfg. The folder is opened once; each file below
// it is then opened relative to that open folder, with the system's own confinement, so a
// link that leads out of it (a folder or the file itself), or ".." that climbs above it, is
// refused when the file is opened, not by a check of its name beforehand.
//
// Paths below the folder are program-form text: relative to it ("data\select.def"), or full
// paths that start with the folder's own (as the engine-file paths do). "." and ".." apply
// to the text first; letter case is resolved as everywhere (the exact name first, the folder
// listed only when it misses).
//
// Reads follow links that stay inside. Writes never follow a link: a file is replaced by a
// rename over its name, or rewritten through an open that refuses a link; a link that names
// another file inside is resolved to that file first, which is then what is written, and the
// link stays a link. A create never goes through a link at all.
//
// Errors follow the layer's rule: a call that does something throws IoError naming the file
// (its reasons are listed below, for the caption sets); a call that asks has no failure.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarlen {

// Reasons an IoError of this layer gives, in English (the window says them in its sets).
namespace because {
inline constexpr const char* kLinkOut = "it is reached through a link that leads out of its folder";
inline constexpr const char* kLeaves = "it lies outside the folder it may be written in";
inline constexpr const char* kLoops = "a link on the way loops";
inline constexpr const char* kHardLinks =
    "the file has other hard links and its folder takes no new file";
inline constexpr const char* kNoJournal = "its old contents could not be set aside first";
inline constexpr const char* kStands = "something else (a link, a folder) stands in its place";
inline constexpr const char* kReadOnly = "the file is read-only";
inline constexpr const char* kUnlisted =
    "its folder may be passed through but not listed, so the letter case of its name cannot be "
    "matched: let the folder be read, or write the name as it is spelt on disk";
inline constexpr const char* kFolderReadOnly = "the folder is not writable";
}  // namespace because

// A file opened for reading, read in pieces at any offset.
class FileReader {
  public:
    FileReader(FileReader&&) noexcept;
    FileReader& operator=(FileReader&&) noexcept;
    ~FileReader();
    // Its size when it was opened.
    std::uint64_t size() const { return size_; }
    // Exactly `n` bytes at `offset` into `out`; throws IoError when they cannot all be read.
    void read(std::uint64_t offset, std::size_t n, std::uint8_t* out) const;
    // The whole file.
    std::string readAll() const;

  private:
    friend class ConfinedFolder;
    FileReader(std::intptr_t handle, std::string name, std::uint64_t size);
    std::intptr_t handle_ = -1;
    std::string name_;
    std::uint64_t size_ = 0;
};

class ConfinedFolder {
  public:
    // Opens the folder (program form, with or without a trailing "\"). Throws IoError when
    // it cannot be opened.
    explicit ConfinedFolder(const std::string& folder);
    ~ConfinedFolder();
    ConfinedFolder(ConfinedFolder&&) noexcept;
    ConfinedFolder& operator=(ConfinedFolder&&) noexcept;
    ConfinedFolder(const ConfinedFolder&) = delete;
    ConfinedFolder& operator=(const ConfinedFolder&) = delete;

    // The folder in program form, ending in "\".
    const std::string& path() const;
    // `path` made relative to the folder in program form ("data\select.def"), or nothing
    // when its text leaves the folder.
    std::optional<std::string> relative(const std::string& path) const;

    // From now on, a folder listed to match letter case (when a name's exact spelling is not
    // there) is listed once, and its listing kept until a write through this folder (so is
    // a folder that could not be listed, with why): for a run that reads many files, such as
    // the roster check.
    void rememberFolders();

    // Asks: whether a regular file / a folder stands there (links inside followed).
    bool isFile(const std::string& path) const;
    bool isFolder(const std::string& path) const;
    // Asks, in one look-up: whether a regular file stands at the path as it is spelt, every
    // link followed wherever it leads (what the engine itself opens there); nothing when no
    // name stands there in that spelling (it may be spelt in another letter case on disk) or
    // a link on the way loops.
    std::optional<bool> fileAtSpelling(const std::string& path) const;
    // Whether the path, opened for reading, is confined (no link leads out, no loop).
    bool reachable(const std::string& path) const;
    // Asks: a path below the folder as the player is shown it, as DisplayPathBelow shows it
    // ("DATA\SELECT.DEF" -> "data/select.def"): "/" separators, each name that stands there
    // spelt as on disk. With rememberFolders, from the remembered listings.
    std::string shownBelow(const std::string& path) const;

    // Reads.
    std::string readFile(const std::string& path) const;
    FileReader openForRead(const std::string& path) const;

    // Replaces an existing file: a temporary beside it with the program's marker, created
    // new, synced, then renamed over it, keeping its permissions. Where the folder takes no
    // new file the file is rewritten in place, its old bytes first kept in a journal in the
    // program's state folder (see RestoreInterruptedRewrites); a file with other hard links is
    // then refused. A read-only file is refused. The old contents stay whole on any failure.
    void replaceFile(const std::string& path, const std::string& bytes) const;
    // Creates a new file (synced); false when anything (a file, a folder, a link) stands in
    // its place. A file cut short is removed.
    bool createFile(const std::string& path, const std::string& bytes) const;
    // The same, with the bytes taken from `source` piece by piece until it gives none (a
    // file too large to hold in memory): `source` fills up to `n` bytes of `out` and says how
    // many. What `source` throws removes the file and goes on up.
    bool createFileFrom(const std::string& path,
                        const std::function<std::size_t(char* out, std::size_t n)>& source) const;
    // Replaces the file when it is there, otherwise creates it.
    void writeFile(const std::string& path, const std::string& bytes) const;
    // Copies a file below the folder to another: false, doing nothing, when there is no file
    // to copy or the target is there and `overwrite` is false.
    bool copyFile(const std::string& from, const std::string& to, bool overwrite) const;
    // Removes a file (a link itself, never what it names); nothing there is not an error.
    void removeFile(const std::string& path) const;
    // Makes the folder and the missing folders above it, below this one.
    void makeFolder(const std::string& path) const;
    // Makes a new empty folder beside where `path` will go, carrying the program's marker;
    // returns its path relative to this folder. For contents to be filled in and then moved
    // into place whole with moveInto.
    std::string makeTemporaryFolder(const std::string& path) const;
    // Renames a file or folder to a name where nothing stands yet (both below this folder).
    // Throws IoError (because::kStands when the name is taken).
    void moveInto(const std::string& from, const std::string& to) const;
    // Removes a folder made by makeTemporaryFolder and what is in it; any other folder is
    // refused.
    void removeTemporaryFolder(const std::string& path) const;
    // Removes what a killed write left beside the file: only the program's own temporaries
    // (".<name>.quarlen-XXXXXX"). Tidying only: nothing is said.
    void removeStaleTemporaries(const std::string& path) const;

    struct Open;  // the open folder, this layer's own

  private:
    std::unique_ptr<Open> open_;
};

// A file of the program's own (its settings, its lists), outside the engine folder: written
// through the folder that holds it (a relative path, the current folder), never through a
// link. ReplaceOwnFile replaces it as replaceFile does; WriteOwnFile creates it when missing.
// ReadOwnFile reads it below that folder: a link that stays in it is followed, one that leads
// out is refused (IoError), as a write would refuse it.
std::string ReadOwnFile(const std::string& path);
void ReplaceOwnFile(const std::string& path, const std::string& bytes);
void WriteOwnFile(const std::string& path, const std::string& bytes);

// The marker of the program's temporaries: ".<name>.quarlen-" and six letters or digits.
bool IsOwnTemporary(std::string_view entry, std::string_view name);

// A rewrite in place interrupted (the program killed) is undone at the next start: what each
// journal left in the state folder said.
struct InterruptedRewrite {
    std::string file;  // program form
    bool restored = false;
    std::string journal;  // program form: the file that keeps the old bytes when not restored
    std::string reason;   // why not
};
// Puts back the old bytes of every rewrite in place that did not finish, and says which.
std::vector<InterruptedRewrite> RestoreInterruptedRewrites();

// Tests stop a write at a named stage ("rewritten": the new bytes in place, the old tail not
// yet cut) as a kill would: the hook is called there and may end the process.
void SetWriteStageHook(std::function<void(std::string_view stage)> hook);
// Tests make the walk without the system's confined open the one used.
void UseConfinedOpenOfTheSystem(bool use);

}  // namespace quarlen
