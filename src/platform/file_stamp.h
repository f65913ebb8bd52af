#pragma once
// What tells that a file changed without reading it: its size and time of last change.
#include <cstdint>
#include <string>

namespace quarlen {

struct FileStamp {
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t changed = 0;  // in the file system's own clock ticks
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of a host path (as HostPath gives it); a missing file has exists == false.
FileStamp StampOf(const std::string& hostPath);

}  // namespace quarlen
