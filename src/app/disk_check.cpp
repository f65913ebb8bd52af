#include "app/disk_check.h"

#include <cstdint>
#include <cstring>
#include <map>

#include "app/program.h"
#include "platform/confined_folder.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace quarlen {

namespace {

struct Stamp {
    size_t size = 0;
    uint64_t hash = 0;
    bool operator==(const Stamp&) const = default;
};

struct Noted {
    Stamp stamp;
    NoteMark at = 0;  // the count of notes when this one was made
};

struct DiskStamps {
    std::map<std::string, Noted> byHostPath;
    NoteMark notes = 0;
};

// A hash of the bytes, 32 at a time in four independent lanes so that the multiplications
// overlap: it tells whether the file changed, nothing more.
Stamp StampOf(std::string_view bytes) {
    const char* p = bytes.data();
    const size_t n = bytes.size();
    constexpr uint64_t kMul = 0xFF51AFD7ED558CCDull;
    uint64_t lane[4] = {0x9E3779B97F4A7C15ull ^ n, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                        0x27D4EB2F165667C5ull};
    auto mix = [](uint64_t& h, uint64_t w) {
        h = (h ^ w) * kMul;
        h ^= h >> 32;
    };
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        uint64_t w[4];
        std::memcpy(w, p + i, 32);
        for (int k = 0; k < 4; ++k) mix(lane[k], w[k]);
    }
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        mix(lane[0], w);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p + i, n - i);
    mix(lane[1], tail);
    uint64_t h = lane[0];
    for (int k = 1; k < 4; ++k) mix(h, lane[k]);
    return {n, h};
}

void Note(Program& p, const std::string& path, std::string_view bytes) {
    DiskStamps& d = p.ext<DiskStamps>();
    d.byHostPath[HostPath(path)] = {StampOf(bytes), ++d.notes};
}

}  // namespace

void NoteOnDisk(Program& p, const std::string& path) {
    try {
        Note(p, path, ReadFile(path));
    } catch (const IoError&) {
        p.ext<DiskStamps>().byHostPath.erase(HostPath(path));
    }
}

NoteMark NotesSoFar(Program& p) {
    return p.ext<DiskStamps>().notes;
}

void NoteOnDiskUnlessNoted(Program& p, const std::string& path, NoteMark since) {
    const auto& stamps = p.ext<DiskStamps>().byHostPath;
    auto it = stamps.find(HostPath(path));
    if (it == stamps.end() || it->second.at <= since) NoteOnDisk(p, path);
}

std::string ReadEngineFile(Program& p, const std::string& path) {
    std::string bytes = p.engineFolder().readFile(path);
    Note(p, path, bytes);
    return bytes;
}

void ReplaceEngineFile(Program& p, const std::string& path, const std::string& bytes) {
    p.engineFolder().replaceFile(path, bytes);
    Note(p, path, bytes);
}

bool ChangedOnDisk(Program& p, const std::string& path) {
    const auto& stamps = p.ext<DiskStamps>().byHostPath;
    auto it = stamps.find(HostPath(path));
    if (it == stamps.end()) return false;
    // The bytes are compared: another editor may keep a file's size and time of change.
    try {
        return !(StampOf(ReadFile(path)) == it->second.stamp);
    } catch (const IoError&) {
        return false;  // the write that follows says what is wrong with the file
    }
}

}  // namespace quarlen
