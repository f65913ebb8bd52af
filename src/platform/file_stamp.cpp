#include "platform/file_stamp.h"

#include <sys/stat.h>

namespace quarlen {

FileStamp StampOf(const std::string& hostPath) {
    // One call: the preview looks at hundreds of files on every drawing.
    struct stat st;
    FileStamp s;
    if (::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
    s.exists = true;
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.changed = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

}  // namespace quarlen
