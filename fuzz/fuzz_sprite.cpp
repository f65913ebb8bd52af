// Any bytes as a sprite archive: an error, or pictures whose sizes match the picture
// headers they were decoded from.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "preview/sprite.h"

using namespace quarlen::sprites;

namespace {

// Joins two bytes, low byte first: 0x34 then 0x12 gives 0x1234. They pass through uint8_t because
// char may be signed, and both must lie inside b.
std::uint32_t U16(const std::string& b, std::uint64_t at) {
    return static_cast<std::uint8_t>(b[at]) | std::uint32_t{static_cast<std::uint8_t>(b[at + 1])}
                                                  << 8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        SpriteArchive archive(std::make_unique<MemorySource>(bytes));
        for (std::size_t i = 0; i < archive.count(); ++i) {
            Picture p = archive.picture(i);
            std::uint64_t h = p.dataOffset;
            // Must come before the U16 reads, which check no bounds themselves; the 128 bytes
            // cover every field read below, the last at h + 10.
            if (h + 128 > bytes.size()) std::abort();
            // Both bounds count as part of the picture, hence the + 1: 0 and 319 give 320.
            long width = static_cast<long>(U16(bytes, h + 8)) - U16(bytes, h + 4) + 1;
            long height = static_cast<long>(U16(bytes, h + 10)) - U16(bytes, h + 6) + 1;
            if (p.width != width || p.height != height) std::abort();
            if (p.pixels.size() != static_cast<std::size_t>(width * height)) std::abort();
        }
    } catch (const SpriteError&) {
    }
    return 0;
}
