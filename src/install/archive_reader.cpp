/*
 * Turns either an archive file or a plain folder into one sequence of entries, with the data of
 * the current entry read in pieces. The constructor chooses the source once: folder_ is set for a
 * folder, state_ otherwise, and the public methods branch on folder_. For an archive, libarchive
 * pulls its bytes through the callbacks, which share State; for a folder, the list made at
 * construction is walked. next() must succeed before read() has data to give, and it moves on from
 * the entry before it.
 */
#include "install/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include <algorithm>
#include <clocale>
#include <vector>

#include "platform/confined_folder.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ranged_file.h"

namespace quarlen::install {

struct ArchiveReader::State {
    State(const std::string& archive) : file(HostPath(archive), archive) {}
    RangedFile file;
    std::uint64_t offset = 0;
    // The library is handed a pointer into this buffer, so it has to outlive the callback that
    // fills it; the next read overwrites it.
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(64 * 1024);
    // State does not free this itself: the constructor does on a failed open, ~ArchiveReader
    // otherwise.
    struct archive* a = nullptr;
    std::string error;  // an IoError of the file, kept to be thrown after the library returns
};

// A folder read as an archive: its files, found first, then read one after the other
// through the folder's confined open, so a link that leads out of it is refused.
struct ArchiveReader::FolderState {
    explicit FolderState(const std::string& folder) : root(folder) {}
    ConfinedFolder root;
    std::string top;                 // the folder's own name, above every entry
    std::vector<std::string> files;  // "\"-separated, below the folder
    std::size_t next = 0;
    std::optional<FileReader> current;
    // offset is the place in the current file; done counts bytes handed out over all files, and
    // total grows by a file's size when that file is opened.
    std::uint64_t offset = 0, done = 0, total = 0;
};

namespace {

constexpr int kFolderDepthMax = 16;
constexpr std::size_t kFolderFilesMax = 100000;

void ListBelow(const std::string& folder, const std::string& prefix, int depth,
               std::vector<std::string>& out) {
    // The count is tested only on entering a folder, so the list can end above the limit. The
    // constructor relies on that to tell too many files from exactly the limit.
    if (depth > kFolderDepthMax || out.size() > kFolderFilesMax) return;
    for (const std::string& f : ListFiles(folder)) out.push_back(prefix + f);
    for (const std::string& d : ListFolders(folder))
        ListBelow(folder + "\\" + d, prefix + d + "\\", depth + 1, out);
}

}  // namespace

namespace {

// Names are read as UTF-8 whatever the program's locale (the command line runs in "C",
// where the library cannot give a name outside ASCII at all): for the calls into the
// library, this thread takes a UTF-8 character type.
class Utf8Names {
  public:
    Utf8Names() {
        static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
        // uselocale changes the calling thread only. If the locale could not be made, old_ stays
        // null and the destructor restores nothing.
        if (utf8) old_ = uselocale(utf8);
    }
    ~Utf8Names() {
        if (old_) uselocale(old_);
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

  private:
    locale_t old_ = locale_t(nullptr);
};

la_ssize_t readCallback(struct archive*, void* data, const void** out) {
    auto* s = static_cast<ArchiveReader::State*>(data);
    const std::uint64_t left = s->file.size() > s->offset ? s->file.size() - s->offset : 0;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, s->buffer.size()));
    // Zero tells the library the file has ended. A file of 100000 bytes arrives as 65536, then
    // 34464, then 0.
    if (n == 0) return 0;
    try {
        s->file.read(s->offset, n, s->buffer.data());
    } catch (const IoError& e) {
        // An exception must not pass through the C library's frames, so the text is kept here and
        // libraryError() picks it up later.
        s->error = e.what();
        return -1;
    }
    s->offset += n;
    *out = s->buffer.data();
    return static_cast<la_ssize_t>(n);
}

la_int64_t seekCallback(struct archive*, void* data, la_int64_t offset, int whence) {
    auto* s = static_cast<ArchiveReader::State*>(data);
    std::int64_t base = whence == SEEK_SET   ? 0
                        : whence == SEEK_CUR ? static_cast<std::int64_t>(s->offset)
                                             : static_cast<std::int64_t>(s->file.size());
    std::int64_t to = base + offset;
    // Only a place before the start is refused. One past the end is accepted, and the next read
    // then reports the end. With a size of 1000, SEEK_END and -22 give 978.
    if (to < 0) return ARCHIVE_FATAL;
    s->offset = static_cast<std::uint64_t>(to);
    return to;
}

la_int64_t skipCallback(struct archive*, void* data, la_int64_t request) {
    auto* s = static_cast<ArchiveReader::State*>(data);
    const std::uint64_t left = s->file.size() > s->offset ? s->file.size() - s->offset : 0;
    const std::uint64_t n = std::min<std::uint64_t>(left, static_cast<std::uint64_t>(request));
    s->offset += n;
    return static_cast<la_int64_t>(n);
}

std::string libraryError(struct archive* a, const std::string& fileError) {
    // The file's own error comes first, as it is the cause behind whatever the library reports.
    if (!fileError.empty()) return fileError;
    const char* text = archive_error_string(a);
    return text ? text : "unknown error";
}

}  // namespace

ArchiveReader::ArchiveReader(const std::string& archive) : archive_(archive) {
    if (FolderExists(archive)) {
        std::string folder = archive;
        while (!folder.empty() && folder.back() == '\\') folder.pop_back();
        folder_ = std::make_unique<FolderState>(folder);
        // "games\pack\" has become "games\pack" by now, which gives "pack". Without a backslash,
        // rfind gives npos, npos + 1 wraps to 0, and the whole string is taken.
        folder_->top = folder.substr(folder.rfind('\\') + 1);
        ListBelow(folder, "", 0, folder_->files);
        if (folder_->files.size() > kFolderFilesMax)
            throw Refusal(archive_, "", "install.why.toolarge",
                          std::to_string(folder_->files.size()) + " files");
        return;
    }
    state_ = std::make_unique<State>(archive);
    Utf8Names names;
    state_->a = archive_read_new();
    archive_read_support_filter_all(state_->a);
    archive_read_support_format_all(state_->a);
    archive_read_set_callback_data(state_->a, state_.get());
    archive_read_set_read_callback(state_->a, readCallback);
    archive_read_set_seek_callback(state_->a, seekCallback);
    archive_read_set_skip_callback(state_->a, skipCallback);
    if (archive_read_open1(state_->a) != ARCHIVE_OK) {
        // The text is copied before the free, since the library's string belongs to the archive
        // object.
        std::string why = libraryError(state_->a, state_->error);
        // A constructor that throws never gets its destructor run, so the handle is released here.
        archive_read_free(state_->a);
        state_->a = nullptr;
        throw Refusal(archive_, "", "install.why.unreadable", why);
    }
}

ArchiveReader::~ArchiveReader() {
    if (state_ && state_->a) archive_read_free(state_->a);
}

bool ArchiveReader::nextInFolder(Entry& entry) {
    FolderState& f = *folder_;
    f.current.reset();
    if (f.next >= f.files.size()) return false;
    // The index advances before the open, so a file that fails to open is not tried again by a
    // later call.
    const std::string& rel = f.files[f.next++];
    std::string name = f.top + "/" + rel;
    for (char& c : name)
        if (c == '\\') c = '/';
    entry.name = current_ = name;
    entry.kind = Kind::File;
    try {
        f.current.emplace(f.root.openForRead(rel));
    } catch (const IoError& e) {
        // Only links leading out and link loops become a refusal; other IoErrors reach the caller
        // unchanged.
        if (e.reason() == because::kLinkOut || e.reason() == because::kLoops)
            throw Refusal(archive_, name, "install.why.link");
        throw;
    }
    f.offset = 0;
    entry.statedSize = f.current->size();
    f.total += f.current->size();
    return true;
}

bool ArchiveReader::next(Entry& entry) {
    if (folder_) return nextInFolder(entry);
    Utf8Names names;
    struct archive_entry* e = nullptr;
    int r = archive_read_next_header(state_->a, &e);
    if (r == ARCHIVE_EOF) return false;
    // ARCHIVE_WARN still delivers a usable entry. On a failure, current_ names the entry before,
    // or is empty at the first.
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN)
        throw Refusal(archive_, current_, "install.why.unreadable",
                      libraryError(state_->a, state_->error));
    const char* name = archive_entry_pathname(e);
    if (!name) name = archive_entry_pathname_utf8(e);
    entry.name = name ? name : "";
    current_ = entry.name;
    // A hard link in a tar can carry the type of a regular file, so the type alone would pass it
    // off as a File.
    const bool linked = archive_entry_hardlink(e) != nullptr || archive_entry_symlink(e) != nullptr;
    switch (archive_entry_filetype(e)) {
        case AE_IFREG:
            entry.kind = linked ? Kind::Link : Kind::File;
            break;
        case AE_IFDIR:
            entry.kind = Kind::Folder;
            break;
        case AE_IFLNK:
            entry.kind = Kind::Link;
            break;
        case AE_IFCHR:
        case AE_IFBLK:
        case AE_IFIFO:
        case AE_IFSOCK:
            entry.kind = Kind::Device;
            break;
        default:
            entry.kind = linked ? Kind::Link : Kind::Other;
    }
    // Callers may reuse one Entry, so the size of the entry before must not linger.
    entry.statedSize.reset();
    if (archive_entry_size_is_set(e))
        entry.statedSize =
            static_cast<std::uint64_t>(std::max<la_int64_t>(0, archive_entry_size(e)));
    return true;
}

std::size_t ArchiveReader::read(void* out, std::size_t n) {
    if (folder_) {
        FolderState& f = *folder_;
        // Also covers a call before the first next() or after the last, when no file is open.
        if (!f.current || f.offset >= f.current->size()) return 0;
        const std::size_t got =
            static_cast<std::size_t>(std::min<std::uint64_t>(n, f.current->size() - f.offset));
        f.current->read(f.offset, got, static_cast<std::uint8_t*>(out));
        f.offset += got;
        f.done += got;
        return got;
    }
    la_ssize_t got = archive_read_data(state_->a, out, n);
    // Any negative result refuses the archive here, warnings included, unlike in next().
    if (got < 0)
        throw Refusal(archive_, current_, "install.why.unreadable",
                      libraryError(state_->a, state_->error));
    return static_cast<std::size_t>(got);
}

std::uint64_t ArchiveReader::archiveSize() const {
    // At least 1 for a folder, even when it is empty or nothing has been opened yet, so a caller
    // can divide by it.
    if (folder_) return std::max<std::uint64_t>(folder_->total, 1);
    return state_->file.size();
}

std::uint64_t ArchiveReader::position() const {
    if (folder_) return folder_->done;
    // A seek may have left offset past the end, hence the limit. Seeks can also move it back, so
    // the value may fall between calls.
    return std::min(state_->offset, state_->file.size());
}

}  // namespace quarlen::install
