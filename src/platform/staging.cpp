#include "platform/staging.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/errors.h"
#include "platform/files.h"

namespace quarlen {

namespace {

std::string reason() {
    return std::strerror(errno);
}

std::vector<std::string> parts(const std::string& relative) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : relative) {
        if (c == '\\' || c == '/') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// The name in folder `at` that `name` means: itself when it is there, otherwise the first
// entry spelt the same but for letter case, otherwise `name`.
std::string spelling(int at, const std::string& name) {
    struct stat st;
    if (::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return name;
    int fd = ::openat(at, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return name;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return name;
    }
    std::string found = name;
    while (dirent* e = ::readdir(dir)) {
        if (sameIgnoringCase(e->d_name, name)) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

void removeTree(int at, const std::string& name) {
    int fd = ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        if (DIR* dir = ::fdopendir(fd)) {
            std::vector<std::string> names;
            while (dirent* e = ::readdir(dir)) {
                std::string n = e->d_name;
                if (n != "." && n != "..") names.push_back(n);
            }
            for (const std::string& n : names)
                if (::unlinkat(::dirfd(dir), n.c_str(), 0) != 0) removeTree(::dirfd(dir), n);
            ::closedir(dir);
        } else {
            ::close(fd);
        }
    }
    ::unlinkat(at, name.c_str(), AT_REMOVEDIR);
}

std::atomic<unsigned> stagingCount{0};

}  // namespace

std::optional<std::uint64_t> FreeSpace(const std::string& folder) {
    struct statvfs st;
    if (::statvfs(HostPath(folder).c_str(), &st) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

StagingFolder::StagingFolder(const std::string& engineFolder, const std::string& parent)
    : parentName_(engineFolder + parent) {
    int fd = ::open(HostPath(engineFolder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw IoError(engineFolder, "open (" + reason() + ")");
    try {
        parentFd_ = openFolderIn(fd, parent, true);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    for (;;) {
        stageName_ =
            ".quarlen-install-" + std::to_string(::getpid()) + "-" + std::to_string(stagingCount++);
        if (::mkdirat(parentFd_, stageName_.c_str(), 0700) == 0) break;
        if (errno != EEXIST) {
            std::string why = reason();
            ::close(parentFd_);
            throw IoError(parentName_ + "\\" + stageName_, "create (" + why + ")");
        }
    }
    stageFd_ =
        ::openat(parentFd_, stageName_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (stageFd_ < 0) {
        std::string why = reason();
        ::unlinkat(parentFd_, stageName_.c_str(), AT_REMOVEDIR);
        ::close(parentFd_);
        throw IoError(parentName_ + "\\" + stageName_, "open (" + why + ")");
    }
}

StagingFolder::~StagingFolder() {
    rollBack();
    if (stageFd_ >= 0) ::close(stageFd_);
    removeTree(parentFd_, stageName_);
    ::close(parentFd_);
}

int StagingFolder::openFolderIn(int at, const std::string& relative, bool make) const {
    int cur = ::dup(at);
    if (cur < 0) throw IoError(relative, "open (" + reason() + ")");
    for (const std::string& part : parts(relative)) {
        if (part == "." || part == "..") {
            ::close(cur);
            throw IoError(relative, "open (the name leaves its folder)");
        }
        std::string name = spelling(cur, part);
        int next = ::openat(cur, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && make) {
            if (::mkdirat(cur, name.c_str(), 0755) != 0 && errno != EEXIST) {
                std::string why = reason();
                ::close(cur);
                throw IoError(parentName_ + "\\" + relative, "create folder (" + why + ")");
            }
            next = ::openat(cur, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (next < 0) {
            std::string why = errno == ELOOP || errno == ENOTDIR ? "not a folder" : reason();
            ::close(cur);
            throw IoError(parentName_ + "\\" + relative, "open folder (" + why + ")");
        }
        ::close(cur);
        cur = next;
    }
    return cur;
}

StagingFolder::NewFile::NewFile(NewFile&& other) noexcept
    : fd_(other.fd_), name_(std::move(other.name_)) {
    other.fd_ = -1;
}

StagingFolder::NewFile::~NewFile() {
    if (fd_ >= 0) ::close(fd_);
}

void StagingFolder::NewFile::write(const void* data, std::size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        ssize_t put = ::write(fd_, p, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) throw IoError(name_, "write (" + reason() + ")");
        p += put;
        n -= static_cast<std::size_t>(put);
    }
}

void StagingFolder::NewFile::finish() {
    if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
        fd_ = -1;
        throw IoError(name_, "write (" + reason() + ")");
    }
    fd_ = -1;
}

StagingFolder::NewFile StagingFolder::create(const std::string& relative) {
    std::vector<std::string> p = parts(relative);
    if (p.empty()) throw IoError(relative, "create (no name)");
    std::string folder;
    for (size_t i = 0; i + 1 < p.size(); ++i) folder += (i ? "\\" : "") + p[i];
    int dir = openFolderIn(stageFd_, folder, true);
    const std::string shown = parentName_ + "\\" + relative;
    if (p.back() == "." || p.back() == "..") {
        ::close(dir);
        throw IoError(shown, "create (the name leaves its folder)");
    }
    int fd =
        ::openat(dir, p.back().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    std::string why = reason();
    ::close(dir);
    if (fd < 0) throw IoError(shown, "create (" + why + ")");
    return NewFile(fd, shown);
}

void StagingFolder::makeFolder(const std::string& relative) {
    ::close(openFolderIn(stageFd_, relative, true));
}

StagingFolder::Existing StagingFolder::existing(const std::string& relative) const {
    std::vector<std::string> p = parts(relative);
    if (p.empty()) return Existing::Folder;
    std::string folder;
    for (size_t i = 0; i + 1 < p.size(); ++i) folder += (i ? "\\" : "") + p[i];
    int dir = -1;
    try {
        dir = openFolderIn(parentFd_, folder, false);
    } catch (const IoError&) {
        return Existing::Nothing;  // a folder on the way is missing, so nothing is there
    }
    struct stat st;
    Existing out = Existing::Nothing;
    if (::fstatat(dir, spelling(dir, p.back()).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        out = S_ISREG(st.st_mode)   ? Existing::File
              : S_ISDIR(st.st_mode) ? Existing::Folder
                                    : Existing::Other;
    ::close(dir);
    return out;
}

void StagingFolder::moveIntoPlace(const std::string& relative, bool replace) {
    std::vector<std::string> p = parts(relative);
    if (p.empty()) throw IoError(relative, "move (no name)");
    std::string folder;
    for (size_t i = 0; i + 1 < p.size(); ++i) folder += (i ? "\\" : "") + p[i];
    const std::string shown = parentName_ + "\\" + relative;
    int from = openFolderIn(stageFd_, folder, false);
    int to = -1;
    try {
        to = openFolderIn(parentFd_, folder, true);
    } catch (...) {
        ::close(from);
        throw;
    }
    const std::string name = spelling(to, p.back());
    Move move{relative, ""};
    struct stat st;
    std::string why;
    bool ok = true;
    if (::fstatat(to, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!replace || !S_ISREG(st.st_mode)) {
            ok = false;
            why = "something is already there";
        } else {
            move.keptAside = "replaced-" + std::to_string(kept_++);
            if (::renameat(to, name.c_str(), stageFd_, move.keptAside.c_str()) != 0) {
                ok = false;
                why = reason();
            }
        }
    }
    // Without a replacement the move itself refuses what appeared meanwhile.
    const unsigned flags = move.keptAside.empty() ? RENAME_NOREPLACE : 0;
    if (ok && ::renameat2(from, p.back().c_str(), to, name.c_str(), flags) != 0) {
        ok = false;
        why = reason();
        if (!move.keptAside.empty()) ::renameat(stageFd_, move.keptAside.c_str(), to, name.c_str());
    }
    ::close(from);
    ::close(to);
    if (!ok) throw IoError(shown, "move into place (" + why + ")");
    move.relative = folder.empty() ? name : folder + "\\" + name;
    moved_.push_back(std::move(move));
}

void StagingFolder::rollBack() noexcept {
    while (!moved_.empty()) {
        Move m = std::move(moved_.back());
        moved_.pop_back();
        std::vector<std::string> p = parts(m.relative);
        std::string folder;
        for (size_t i = 0; i + 1 < p.size(); ++i) folder += (i ? "\\" : "") + p[i];
        try {
            int to = openFolderIn(parentFd_, folder, false);
            int back = openFolderIn(stageFd_, folder, true);
            ::renameat(to, p.back().c_str(), back, p.back().c_str());
            if (!m.keptAside.empty())
                ::renameat(stageFd_, m.keptAside.c_str(), to, p.back().c_str());
            ::close(to);
            ::close(back);
        } catch (...) {
            // Nothing better can be done: the temporary folder is removed with what it holds.
        }
    }
}

}  // namespace quarlen
