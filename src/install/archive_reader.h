#pragma once
// Reading an archive a player downloaded (zip, rar, 7z, tar and the other kinds the archive
// library knows) entry by entry, without unpacking anything. The archive file itself is read
// through the platform's ranged reader. A folder (one a player unpacked, dropped on the
// window) reads the same way: its files are its entries, below the folder's own name.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace quarlen::install {

// Why an archive is not installed: the archive, the entry (empty when the archive as a
// whole is at fault), the reason as a phrase id of the caption tables ("install.why.link")
// and a detail put into it (a size, the library's own words).
class Refusal : public std::runtime_error {
  public:
    Refusal(std::string archive, std::string entry, std::string reason, std::string detail = {})
        : std::runtime_error("cannot install " + archive + (entry.empty() ? "" : ": " + entry) +
                             ": " + reason + (detail.empty() ? "" : " (" + detail + ")")),
          archive_(std::move(archive)),
          entry_(std::move(entry)),
          reason_(std::move(reason)),
          detail_(std::move(detail)) {}
    const std::string& archive() const { return archive_; }
    const std::string& entry() const { return entry_; }
    const std::string& reason() const { return reason_; }
    const std::string& detail() const { return detail_; }

  private:
    std::string archive_, entry_, reason_, detail_;
};

// The player stopped the unpacking.
struct Cancelled {};

class ArchiveReader {
  public:
    enum class Kind { File, Folder, Link, Device, Other };
    struct Entry {
        std::string name;  // as the archive spells it
        Kind kind = Kind::Other;
        std::optional<std::uint64_t> statedSize;  // when the archive says
    };

    // `archive` in program form, a file or a folder. Throws IoError when it cannot be opened,
    // Refusal when it is no archive the library knows.
    explicit ArchiveReader(const std::string& archive);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    // The next entry; false after the last. Throws Refusal for a damaged archive.
    bool next(Entry& entry);
    // Up to `n` bytes of the current entry's data; 0 at its end. Throws Refusal.
    std::size_t read(void* out, std::size_t n);

    std::uint64_t archiveSize() const;
    // How far into the archive file the reading has come (for progress).
    std::uint64_t position() const;
    const std::string& archive() const { return archive_; }

    struct State;        // the open archive, for the library's callbacks
    struct FolderState;  // a folder read as an archive

  private:
    bool nextInFolder(Entry& entry);

    std::string archive_;
    std::string current_;
    std::unique_ptr<State> state_;
    std::unique_ptr<FolderState> folder_;
};

}  // namespace quarlen::install
