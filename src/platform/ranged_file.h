#pragma once
// A file read in pieces, at any offset, for formats that are read only as far as they are
// needed (a sprite archive is walked to the picture asked for, not read whole).
#include <cstddef>
#include <cstdint>
#include <string>

namespace quarlen {

class RangedFile {
  public:
    // Opens `hostPath` (as HostPath gives it); `name`, in program form, is the file an error
    // names and the one the read failure hook is asked about. Throws IoError when it cannot be
    // opened.
    RangedFile(std::string hostPath, std::string name);
    ~RangedFile();
    RangedFile(const RangedFile&) = delete;
    RangedFile& operator=(const RangedFile&) = delete;

    // Its size when it was opened.
    std::uint64_t size() const { return size_; }
    // Exactly `n` bytes at `offset` into `out`. Throws IoError when they cannot all be read
    // (the read fails, or the file has become shorter).
    void read(std::uint64_t offset, std::size_t n, std::uint8_t* out);
    // Lets go of the open file; the next read opens it again.
    void close();

  private:
    void open();

    std::string hostPath_, name_;
    std::uint64_t size_ = 0;
    int fd_ = -1;
};

}  // namespace quarlen
