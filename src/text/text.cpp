/*
 * Trims, compares, converts and replaces single-byte text without asking the C locale, so results
 * do not depend on the locale set. The private character helpers fix what counts as blank and
 * which letters have case; the trimming, case and SameText functions build on them. Functions that
 * return a string hand back a new copy, while TrimView returns a view that is valid only as long
 * as the caller's bytes.
 */
#include "text/text.h"

#include <climits>

#include "text/errors.h"

namespace quarlen {

namespace {
bool blank(char c) {
    // The cast matters where char is signed: byte 233 would otherwise be negative and count as
    // blank.
    return static_cast<unsigned char>(c) <= 32;
}
char up(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
char low(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
}  // namespace

std::string_view TrimView(std::string_view s) {
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    return s;
}

std::string TrimAll(std::string_view s) {
    size_t end = s.size();
    while (end > 0 && blank(s[end - 1])) --end;
    size_t begin = 0;
    while (begin < end && blank(s[begin])) ++begin;
    return std::string(s.substr(begin, end - begin));
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    // An empty `from` would be found at the same position forever.
    if (from.empty()) return std::string(s);
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (true) {
        size_t hit = s.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(s.substr(pos, hit - pos));
        out.append(to);
        // The search goes on after the match in the source, so inserted text is not searched
        // again: "aaa" with "aa" replaced by "b" gives "ba".
        pos = hit + from.size();
    }
    out.append(s.substr(pos));
    return out;
}

std::string UpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = up(c);
    return out;
}

std::string LowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = low(c);
    return out;
}

int StrToInt(std::string_view s) {
    // Leading blanks, an optional sign and decimal digits; nothing else is a whole number.
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;  // leading blanks are accepted, trailing ones are not
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    // An empty text, spaces alone or a lone sign end here.
    if (i >= s.size()) throw InvalidNumber(std::string(s));
    long long value = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c < '0' || c > '9') throw InvalidNumber(std::string(s));
        value = value * 10 + (c - '0');
        // Checked at each digit so `value` cannot overflow. One above INT_MAX passes here because
        // "-2147483648" needs it; the last check refuses it without the minus.
        if (value > static_cast<long long>(INT_MAX) + 1) throw InvalidNumber(std::string(s));
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) throw InvalidNumber(std::string(s));
    return static_cast<int>(value);
}

std::string RemoveFirst(std::string_view text, std::string_view part) {
    std::string out(text);
    size_t at = part.empty() ? std::string::npos : out.find(part);
    if (at != std::string::npos) out.erase(at, part.size());
    return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    // substr stops at the end of `s`, so a text shorter than the prefix compares unequal instead
    // of failing.
    return s.substr(0, prefix.size()) == prefix;
}

bool Contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (up(a[i]) != up(b[i])) return false;
    return true;
}

}  // namespace quarlen
