#pragma once
// Writes small sprite archives for tests, benchmarks and the demo installation: each
// picture run-length encoded line by line (lines padded to an even length, as the engine's
// tools write them), with its own palette or sharing the one before, or linked to an
// earlier sprite. The archive's name field is left blank; this program does not read it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "preview/sprite.h"

namespace quarlen::test {

struct SpriteEntry {
    int group = 0, number = 0, axisX = 0, axisY = 0;
    int width = 1, height = 1;
    std::vector<std::uint8_t> pixels;         // width * height colour indexes
    std::optional<sprites::Palette> palette;  // its own, or none: the one before
    int linkTo = -1;                          // an earlier sprite's index: the same picture
};

inline void PutLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::string EncodedPicture(const SpriteEntry& s) {
    int lineBytes = s.width + (s.width % 2);
    std::string out;
    out += '\x0A';  // maker
    out += '\x05';  // version
    out += '\x01';  // run-length encoded
    out += '\x08';  // bits per pixel
    PutLe(out, 0, 2);
    PutLe(out, 0, 2);
    PutLe(out, static_cast<std::uint32_t>(s.width - 1), 2);
    PutLe(out, static_cast<std::uint32_t>(s.height - 1), 2);
    PutLe(out, 72, 2);
    PutLe(out, 72, 2);
    out.append(48 + 1, '\0');  // 16-colour palette, reserved
    out += '\x01';             // one plane
    PutLe(out, static_cast<std::uint32_t>(lineBytes), 2);
    PutLe(out, 1, 2);
    out.resize(128, '\0');
    for (int y = 0; y < s.height; ++y) {
        std::vector<std::uint8_t> line(static_cast<size_t>(lineBytes), 0);
        for (int x = 0; x < s.width; ++x)
            line[static_cast<size_t>(x)] = s.pixels[static_cast<size_t>(y * s.width + x)];
        for (size_t i = 0; i < line.size();) {
            size_t run = 1;
            while (i + run < line.size() && run < 63 && line[i + run] == line[i]) ++run;
            if (run > 1 || (line[i] & 0xC0) == 0xC0) out += static_cast<char>(0xC0 | run);
            out += static_cast<char>(line[i]);
            i += run;
        }
    }
    if (s.palette) {
        out += '\x0C';
        for (const Rgb& c : *s.palette) {
            out += static_cast<char>(c.r);
            out += static_cast<char>(c.g);
            out += static_cast<char>(c.b);
        }
    }
    return out;
}

inline std::string SpriteFileBytes(const std::vector<SpriteEntry>& sprites) {
    std::string out(12, '\0');
    out += std::string("\x00\x01\x00\x01", 4);                  // version 1.01, major number last
    PutLe(out, static_cast<std::uint32_t>(sprites.size()), 4);  // groups (not read)
    PutLe(out, static_cast<std::uint32_t>(sprites.size()), 4);
    PutLe(out, 512, 4);
    PutLe(out, 32, 4);
    out += '\x01';
    out.resize(512, '\0');
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteEntry& s = sprites[i];
        std::string data = s.linkTo >= 0 ? std::string() : EncodedPicture(s);
        size_t next = i + 1 < sprites.size() ? out.size() + 32 + data.size() : 0;
        PutLe(out, static_cast<std::uint32_t>(next), 4);
        PutLe(out, static_cast<std::uint32_t>(data.size()), 4);
        PutLe(out, static_cast<std::uint32_t>(s.axisX), 2);
        PutLe(out, static_cast<std::uint32_t>(s.axisY), 2);
        PutLe(out, static_cast<std::uint32_t>(s.group), 2);
        PutLe(out, static_cast<std::uint32_t>(s.number), 2);
        PutLe(out, static_cast<std::uint32_t>(s.linkTo >= 0 ? s.linkTo : 0), 2);
        out += s.linkTo < 0 && !s.palette ? '\x01' : '\x00';
        out.append(13, '\0');
        out += data;
    }
    return out;
}

// A palette whose colour i is (i, 255 - i, i / 2), with some colours set apart.
inline sprites::Palette RampPalette(std::initializer_list<std::pair<int, Rgb>> set = {}) {
    sprites::Palette p;
    for (int i = 0; i < 256; ++i)
        p[static_cast<size_t>(i)] = {static_cast<std::uint8_t>(i),
                                     static_cast<std::uint8_t>(255 - i),
                                     static_cast<std::uint8_t>(i / 2)};
    for (auto [i, c] : set) p[static_cast<size_t>(i)] = c;
    return p;
}

}  // namespace quarlen::test
