#include "platform/collate.h"

#include <algorithm>

namespace quarlen {

namespace {
// Base letter (upper case) of a Windows-1252 byte, or the byte itself for non-letters.
unsigned char base(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c < 0x80) return c;
    static const char* const kFold =
        // 0x80..0x9F
        "\x80\x81\x82"
        "F"
        "\x84\x85\x86\x87\x88\x89"
        "S"
        "\x8B"
        "O"
        "\x8D"
        "Z"
        "\x8F"
        "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99"
        "S"
        "\x9B"
        "O"
        "\x9D"
        "Z"
        "Y"
        // 0xA0..0xBF
        "\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9"
        "A"
        "\xAB\xAC\xAD\xAE\xAF"
        "\xB0\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9"
        "O"
        "\xBB\xBC\xBD\xBE\xBF"
        // 0xC0..0xDF
        "AAAAAAACEEEEIIII"
        "DNOOOOO\xD7OUUUUYTS"
        // 0xE0..0xFF
        "AAAAAAACEEEEIIII"
        "DNOOOOO\xF7OUUUUYTY";
    return static_cast<unsigned char>(kFold[c - 0x80]);
}
// Letters and digits come after punctuation and blanks, as in a dictionary.
int weight(unsigned char b) {
    bool alnum = (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9');
    return alnum ? 256 + b : b;
}
}  // namespace

int CollateCompare(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int wa = weight(base(static_cast<unsigned char>(a[i])));
        int wb = weight(base(static_cast<unsigned char>(b[i])));
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Same letters: plain (unaccented, lower case) before accented / capitals.
    for (size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        bool accA = ca >= 0x80, accB = cb >= 0x80;
        if (accA != accB) return accA ? 1 : -1;
    }
    for (size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        bool lowA = ca >= 'a' && ca <= 'z', lowB = cb >= 'a' && cb <= 'z';
        if (lowA != lowB) return lowA ? -1 : 1;
    }
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

void CollateSort(std::vector<std::string>& items) {
    std::stable_sort(items.begin(), items.end(), CollateLess);
}

}  // namespace quarlen
