#include "platform/file_stamp.h"

#include <windows.h>

#include "platform/windows/wide.h"

namespace quarlen {

FileStamp StampOf(const std::string& hostPath) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    FileStamp s;
    if (!::GetFileAttributesExW(win::WideFromUtf8(hostPath).c_str(), GetFileExInfoStandard,
                                &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return s;
    s.exists = true;
    s.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    s.changed = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
        data.ftLastWriteTime.dwLowDateTime);
    return s;
}

}  // namespace quarlen
