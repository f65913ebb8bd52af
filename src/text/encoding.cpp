/*
 * Converts text between Windows-1252 and UTF-8 through one table for the bytes 0x80 to 0x9F; the
 * other bytes equal their code points. Utf8ToCp1252 always gives a result, with '?' for what does
 * not fit, while Utf8ToCp1252Exact converts there and back and gives nothing if the text changed.
 * NeedsUtf8 joins that test with the strict check in IsUtf8.
 */
#include "text/encoding.h"

#include <cstdint>

namespace quarlen {

namespace {
// Code points of 0x80..0x9F; 0 marks the five unassigned bytes (kept as C1 controls).
constexpr uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes one to three bytes, enough for code points up to 0xFFFF; the table's largest is 0x2122.
// For example, 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        uint32_t cp = b;
        // An unassigned byte keeps its own value as code point, so 0x81 becomes U+0081 and
        // Utf8ToCp1252 can turn it back into 0x81.
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0) cp = kHigh[b - 0x80];
        appendUtf8(out, cp);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        size_t len;
        if (b < 0x80) {
            cp = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < s.size()) {
            cp = ((b & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
            len = 2;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < s.size()) {
            cp = ((b & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3F);
            len = 3;
        } else if ((b & 0xF8) == 0xF0 && i + 3 < s.size()) {
            // No four-byte character is in the table, so the value only has to match nothing
            // there; the whole sequence gives a single '?'.
            cp = 0x110000;  // outside the code page
            len = 4;
        } else {
            cp = b;  // a stray byte: keep it
            len = 1;
        }
        i += len;
        // The length test lets a stray byte of 0x80 or more through unchanged instead of looking
        // it up as a code point.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF) || (len == 1)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        // U+20AC matches entry 0 and gives 0x80. The second test serves the unassigned bytes:
        // U+0081 matches entry 1, whose 0 stands for the code point 0x81.
        for (int k = 0; k < 32; ++k)
            if (kHigh[k] == cp || (kHigh[k] == 0 && cp == 0x80u + k))
                mapped = static_cast<char>(0x80 + k);
        out += mapped;
    }
    return out;
}

std::optional<std::string> Utf8ToCp1252Exact(std::string_view s) {
    bool ascii = true;
    for (char c : s) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return std::string(s);
    std::string out = Utf8ToCp1252(s);
    // Exact only when it comes back as the very same UTF-8 (no '?' stood in, no stray byte).
    if (Cp1252ToUtf8(out) != s) return std::nullopt;
    return out;
}

bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        size_t len = b < 0x80             ? 1
                     : (b & 0xE0) == 0xC0 ? 2
                     : (b & 0xF0) == 0xE0 ? 3
                     : (b & 0xF8) == 0xF0 ? 4
                                          : 0;
        // Checked before the loop below reads the following bytes, so a sequence cut off by the
        // end of the text is refused.
        if (len == 0 || i + len > s.size()) return false;
        // The shift leaves just the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07
        // for four.
        uint32_t cp = len == 1 ? b : b & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and code points past the last one are not UTF-8.
        static constexpr uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80, for instance, decodes to 0, below the least value 0x80 for two bytes.
        if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

bool NeedsUtf8(std::string_view text) {
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // IsUtf8 has to be asked too, because Utf8ToCp1252Exact also gives nothing for malformed text;
    // plain Windows-1252 bytes would otherwise count as needing UTF-8.
    return !ascii && IsUtf8(text) && !Utf8ToCp1252Exact(text);
}

}  // namespace quarlen
