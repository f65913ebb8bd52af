#pragma once
// New files made in a hidden folder beside where they belong, and moved into place only when
// every one of them is whole: an unpacking that fails or is cancelled half-way leaves nothing
// behind. Every name is opened relative to the folder above it, never through a link, and
// every new file is created exclusively.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarlen {

// The bytes a program without special rights may still write on the file system that holds
// `folder` (program form); nothing when it cannot be told.
std::optional<std::uint64_t> FreeSpace(const std::string& folder);

class StagingFolder {
  public:
    // A hidden temporary folder in `engineFolder` + `parent` (program form; `parent` is a
    // relative folder such as "chars", made when missing). Throws IoError.
    StagingFolder(const std::string& engineFolder, const std::string& parent);
    // Removes whatever is still inside the temporary folder, and the folder.
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    // A new file at `relative` ("\"-separated) inside the temporary folder; the folders on
    // the way are made. Throws IoError.
    class NewFile {
      public:
        NewFile(NewFile&& other) noexcept;
        ~NewFile();
        void write(const void* data, std::size_t n);
        void finish();  // synced and closed; throws IoError

      private:
        friend class StagingFolder;
        NewFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
        int fd_;
        std::string name_;
    };
    NewFile create(const std::string& relative);
    void makeFolder(const std::string& relative);

    // What stands at `relative` in the parent folder now.
    enum class Existing { Nothing, File, Folder, Other };
    Existing existing(const std::string& relative) const;

    // Moves `relative` (a file or a whole folder) from the temporary folder to the same place
    // in the parent, making the folders on the way. Something in its place is kept aside in
    // the temporary folder when `replace` is set (and put back by rollBack); otherwise the
    // move is refused with IoError. Throws IoError.
    void moveIntoPlace(const std::string& relative, bool replace);
    // Takes back every move made so far (newest first), putting back what they replaced.
    void rollBack() noexcept;
    // The moves are final: what they replaced goes with the temporary folder.
    void commit() { moved_.clear(); }

    // The temporary folder and its parent, in program form (for messages).
    const std::string& parentPath() const { return parentName_; }

  private:
    int openFolderIn(int at, const std::string& relative, bool make) const;

    int parentFd_ = -1;
    int stageFd_ = -1;
    std::string stageName_;   // its name in the parent
    std::string parentName_;  // program form
    struct Move {
        std::string relative;
        std::string keptAside;  // inside the temporary folder; empty when nothing was replaced
    };
    std::vector<Move> moved_;
    int kept_ = 0;
};

}  // namespace quarlen
