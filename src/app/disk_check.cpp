#include "app/disk_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "app/program.h"
#include "platform/confined_folder.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ranged_file.h"

namespace quarlen {

namespace {

struct Stamp {
    size_t size = 0;
    uint64_t hash = 0;
    bool operator==(const Stamp&) const = default;
};

struct Noted {
    Stamp stamp;
    NoteMark at = 0;   // the count of notes when this one was made
    std::string path;  // as the note was asked for, before it was resolved
};

struct DiskStamps {
    std::map<std::string, Noted> byHostPath;
    NoteMark notes = 0;
};

// A hash of the bytes, 32 at a time in four independent lanes so that the multiplications
// overlap: it tells whether the file changed, nothing more. The bytes may come in pieces of
// any size; the hash is that of them all together.
class StampHash {
  public:
    void add(std::string_view bytes) {
        size_ += bytes.size();
        if (pending_ > 0) {
            const size_t take = std::min(bytes.size(), sizeof block_ - pending_);
            std::memcpy(block_ + pending_, bytes.data(), take);
            pending_ += take;
            bytes.remove_prefix(take);
            if (pending_ < sizeof block_) return;
            mixBlock(block_);
            pending_ = 0;
        }
        for (; bytes.size() >= sizeof block_; bytes.remove_prefix(sizeof block_))
            mixBlock(bytes.data());
        std::memcpy(block_, bytes.data(), bytes.size());
        pending_ = bytes.size();
    }
    Stamp stamp() const {
        uint64_t lane[4] = {lane_[0], lane_[1], lane_[2], lane_[3]};
        size_t i = 0;
        for (; i + 8 <= pending_; i += 8) mix(lane[0], word(block_ + i, 8));
        mix(lane[1], word(block_ + i, pending_ - i));
        uint64_t h = lane[0] ^ size_;
        for (int k = 1; k < 4; ++k) mix(h, lane[k]);
        return {size_, h};
    }

  private:
    static void mix(uint64_t& h, uint64_t w) {
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    static uint64_t word(const char* p, size_t n) {
        uint64_t w = 0;
        if (n > 0) std::memcpy(&w, p, n);
        return w;
    }
    void mixBlock(const char* p) {
        for (int k = 0; k < 4; ++k) mix(lane_[k], word(p + 8 * k, 8));
    }

    uint64_t lane_[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                         0x27D4EB2F165667C5ull};
    char block_[32] = {};
    size_t pending_ = 0;
    size_t size_ = 0;
};

Stamp StampOf(std::string_view bytes) {
    StampHash h;
    h.add(bytes);
    return h.stamp();
}

// The stamp of the file as it is on disk now, read in pieces: nothing of its size is kept.
// Nothing is read of a file whose size is not `size`: it changed.
Stamp StampOnDisk(const std::string& path, size_t size) {
    RangedFile file(HostPath(path), path);
    if (file.size() != size) return {static_cast<size_t>(file.size()), 0};
    constexpr size_t kPiece = 64 * 1024;
    std::vector<uint8_t> piece(std::min<size_t>(kPiece, size));
    StampHash h;
    for (uint64_t at = 0; at < size; at += piece.size()) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(piece.size(), size - at));
        file.read(at, n, piece.data());
        h.add(std::string_view(reinterpret_cast<const char*>(piece.data()), n));
    }
    return h.stamp();
}

void NoteAt(Program& p, const std::string& host, const std::string& path, std::string_view bytes) {
    DiskStamps& d = p.ext<DiskStamps>();
    d.byHostPath[host] = {StampOf(bytes), ++d.notes, path};
}

void Note(Program& p, const std::string& path, std::string_view bytes) {
    NoteAt(p, HostPath(path), path, bytes);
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
    const DiskStamps& d = p.ext<DiskStamps>();
    // A note made since for the path as written needs no look-up of where it is on disk:
    // right after a write, that look-up would walk its folders again.
    if (d.notes > since)
        for (const auto& [host, noted] : d.byHostPath)
            if (noted.at > since && noted.path == path) return;
    const auto& stamps = d.byHostPath;
    auto it = stamps.find(HostPath(path));
    if (it == stamps.end() || it->second.at <= since) NoteOnDisk(p, path);
}

std::string ReadEngineFile(Program& p, const std::string& path) {
    std::string bytes = p.engineFolder().readFile(path);
    Note(p, path, bytes);
    return bytes;
}

void ReplaceEngineFile(Program& p, const std::string& path, const std::string& bytes) {
    // Where the file is, found before the write: replacing it leaves it where it was, and the
    // write makes the folders be looked at again.
    const std::string host = HostPath(path);
    p.engineFolder().replaceFile(path, bytes);
    NoteAt(p, host, path, bytes);
}

bool ChangedOnDisk(Program& p, const std::string& path) {
    const auto& stamps = p.ext<DiskStamps>().byHostPath;
    auto it = stamps.find(HostPath(path));
    if (it == stamps.end()) return false;
    // The bytes are compared: another editor may keep a file's size and time of change.
    try {
        return !(StampOnDisk(path, it->second.stamp.size) == it->second.stamp);
    } catch (const IoError&) {
        return false;  // the write that follows says what is wrong with the file
    }
}

}  // namespace quarlen
