/*
 * Reads byte ranges of one file through a C runtime descriptor laid over a Windows handle.
 * Construction opens the file and records its size; a read seeks, fills the caller's buffer
 * completely or throws, and opens the file again if it was closed in between. The host path is
 * used for opening, the other name for error messages.
 */
#include "platform/ranged_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/windows/wide.h"

namespace quarlen {

RangedFile::RangedFile(std::string hostPath, std::string name)
    : hostPath_(std::move(hostPath)), name_(std::move(name)) {
    open();
    struct _stat64 st;
    if (::_fstat64(fd_, &st) != 0) {
        // The reason is copied before close(), which may change errno. The explicit close is
        // needed because a destructor does not run for an object whose constructor throws.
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
    // Shared for deleting and renaming, as a file open on Linux does not stand in the way of
    // either; binary, as a text-mode read would turn CR LF into LF and stop at a character 26.
    HANDLE h = ::CreateFileW(win::WideFromUtf8(hostPath_).c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw IoError(name_, "open for reading (" + win::LastErrorText() + ")");
    // On success the descriptor owns the handle and _close releases both; on failure the handle is
    // still ours to close.
    fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
    if (fd_ < 0) {
        ::CloseHandle(h);
        throw IoError(name_, std::string("open for reading (") + std::strerror(errno) + ")");
    }
}

void RangedFile::close() {
    if (fd_ >= 0) ::_close(fd_);
    fd_ = -1;
}

void RangedFile::read(std::uint64_t offset, std::size_t n, std::uint8_t* out) {
    if (fd_ < 0) open();
    if (::_lseeki64(fd_, static_cast<__int64>(offset), SEEK_SET) < 0)
        throw IoError(name_, std::string("read (") + std::strerror(errno) + ")");
    // _read may return less than asked and reports its count as an int, so large ranges go in
    // pieces: 2.5 GiB takes at least three calls, of at most 1 GiB each.
    while (n > 0) {
        unsigned chunk = n > (1u << 30) ? (1u << 30) : static_cast<unsigned>(n);
        int got = ::_read(fd_, out, chunk);
        if (got < 0) throw IoError(name_, std::string("read (") + std::strerror(errno) + ")");
        if (got == 0) throw IoError(name_, "read (the file is cut short)");
        out += got;
        n -= static_cast<std::size_t>(got);
    }
}

}  // namespace quarlen
