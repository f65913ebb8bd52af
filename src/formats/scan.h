#pragma once
// Whole-text scans the codecs make before they split a file into lines, done a word or a
// library search at a time rather than a byte at a time.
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

// Where the first byte above 127 is (the size of the text when there is none).
inline size_t FirstHighByte(std::string_view s) {
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if (word & 0x8080808080808080ull) break;
    }
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return i;
    return s.size();
}

}  // namespace quarlen::formats
