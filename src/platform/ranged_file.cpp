/*
 * Reads exact byte ranges of one file through pread, which takes its offset with each call and
 * leaves no file position to keep. The constructor opens the file and records its size; after
 * close, read opens it again by path, while the recorded size stays.
 */
#include "platform/ranged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/errors.h"
#include "platform/files.h"

namespace quarlen {

RangedFile::RangedFile(std::string hostPath, std::string name)
    : hostPath_(std::move(hostPath)), name_(std::move(name)) {
    open();
    struct stat st;
    if (::fstat(fd_, &st) != 0) {
        // The reason is taken before close, which may change errno; close is called by hand
        // because a constructor that throws runs no destructor.
        std::string why = std::strerror(errno);
        close();
        throw IoError(name_, "read (" + why + ")");
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
}

RangedFile::~RangedFile() {
    close();
}

void RangedFile::open() {
    if (ReadFailureHooked(name_)) throw IoError(name_, "read (read failed)");
    fd_ = ::open(hostPath_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw IoError(name_, std::string("open for reading (") + std::strerror(errno) + ")");
}

void RangedFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void RangedFile::read(std::uint64_t offset, std::size_t n, std::uint8_t* out) {
    if (fd_ < 0) open();
    while (n > 0) {
        // pread may give fewer bytes than asked, so the loop goes on from there; an interrupted
        // call is simply repeated.
        ssize_t got = ::pread(fd_, out, n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw IoError(name_, std::string("read (") + std::strerror(errno) + ")");
        if (got == 0) throw IoError(name_, "read (the file is cut short)");
        out += got;
        offset += static_cast<std::uint64_t>(got);
        n -= static_cast<std::size_t>(got);
    }
}

}  // namespace quarlen
