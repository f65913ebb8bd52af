#pragma once
// Whole-text scans the codecs make before they split a file into lines, done a word or a
// library search at a time rather than a byte at a time.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quarlen::formats {

// How many times a byte occurs in a text.
inline size_t CountByte(std::string_view s, char c) {
    size_t n = 0;
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end) {
        const void* hit = std::memchr(p, c, static_cast<size_t>(end - p));
        if (!hit) break;
        ++n;
        p = static_cast<const char*>(hit) + 1;
    }
    return n;
}

// Where the first byte above 127 is (the size of the text when there is none): eight bytes
// at a time, the last few as one word padded with zeros.
inline size_t FirstHighByte(std::string_view s) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    size_t i = 0;
    uint64_t high = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if ((high = word & kHigh) != 0) break;
    }
    if (high == 0) {
        if (i == s.size()) return i;
        uint64_t word = 0;
        std::memcpy(&word, s.data() + i, s.size() - i);
        if ((high = word & kHigh) == 0) return s.size();
    }
    if constexpr (std::endian::native == std::endian::little) {
        return i + static_cast<size_t>(std::countr_zero(high)) / 8;
    } else {
        while (static_cast<unsigned char>(s[i]) < 0x80) ++i;
        return i;
    }
}

}  // namespace quarlen::formats
