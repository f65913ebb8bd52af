#include "app/disk_check.h"

#include <cstdint>
#include <map>

#include "app/program.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace quarlen {

namespace {

struct Stamp {
    size_t size = 0;
    uint64_t hash = 0;
    bool operator==(const Stamp&) const = default;
};

struct DiskStamps {
    std::map<std::string, Stamp> byHostPath;
};

Stamp StampOf(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return {bytes.size(), h};
}

}  // namespace

void NoteOnDisk(Program& p, const std::string& path) {
    auto& stamps = p.ext<DiskStamps>().byHostPath;
    std::string host = HostPath(path);
    try {
        stamps[host] = StampOf(ReadFile(path));
    } catch (const IoError&) {
        stamps.erase(host);
    }
}

bool ChangedOnDisk(Program& p, const std::string& path) {
    const auto& stamps = p.ext<DiskStamps>().byHostPath;
    auto it = stamps.find(HostPath(path));
    if (it == stamps.end()) return false;
    try {
        return !(StampOf(ReadFile(path)) == it->second);
    } catch (const IoError&) {
        return false;  // the write that follows says what is wrong with the file
    }
}

}  // namespace quarlen
