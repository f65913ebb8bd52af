#include "platform/collate.h"

#include <algorithm>
#include <numeric>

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

namespace {
// The letters' weights ranked into one byte each, from 1: every byte value's folded weight
// has its place, so a primary key compares as CollateCompare's first level does, and the
// zero that ends a key puts a text before any longer one it begins.
struct PrimaryRanks {
    unsigned char rank[256];
    PrimaryRanks() {
        bool used[512] = {};
        for (int c = 0; c < 256; ++c) used[weight(base(static_cast<unsigned char>(c)))] = true;
        unsigned char next = 1;
        unsigned char byWeight[512] = {};
        for (int w = 0; w < 512; ++w)
            if (used[w]) byWeight[w] = next++;
        for (int c = 0; c < 256; ++c)
            rank[c] = byWeight[weight(base(static_cast<unsigned char>(c)))];
    }
};

std::string PrimaryKey(std::string_view text) {
    static const PrimaryRanks ranks;
    std::string key(text.size() + 1, '\0');
    for (size_t i = 0; i < text.size(); ++i)
        key[i] = static_cast<char>(ranks.rank[static_cast<unsigned char>(text[i])]);
    return key;
}
}  // namespace

// Each text's primary key is made once; only texts whose letters are the same need the
// full comparison.
std::vector<size_t> CollateOrder(const std::vector<std::string>& texts) {
    std::vector<std::string> keys;
    keys.reserve(texts.size());
    for (const std::string& t : texts) keys.push_back(PrimaryKey(t));
    std::vector<size_t> order(texts.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        int c = keys[a].compare(keys[b]);
        return c != 0 ? c < 0 : CollateCompare(texts[a], texts[b]) < 0;
    });
    return order;
}

void CollateSort(std::vector<std::string>& items) {
    std::vector<std::string> sorted;
    sorted.reserve(items.size());
    for (size_t i : CollateOrder(items)) sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

}  // namespace quarlen
