/*
 * Checks a text value against a ValueRule and returns the first fault met, or None. CheckValue
 * trims the value and settles texts, files, flags and choices directly; numbers go through a loop
 * over comma-separated fields, where the two number helpers judge each filled field. FindFormatKey
 * finds the entry whose rule a caller can pass on to CheckValue.
 */
#include "formats/value_type.h"

#include "text/text.h"

namespace quarlen {

namespace {

// True for empty text too, so callers that need a digit must test for emptiness themselves.
bool Digits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A whole number: its value, clamped to the int64 range (a range check is all it is for).
bool WholeNumber(std::string_view s, int64_t& out) {
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || !Digits(s)) return false;
    uint64_t v = 0;
    for (char c : s) {
        // Stops before v * 10 + 9 could wrap; the saturated value then becomes the int64 limit of
        // its sign.
        if (v > (UINT64_MAX - 9) / 10) {
            v = UINT64_MAX;
            break;
        }
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    if (negative)
        out = v > uint64_t(INT64_MAX) ? INT64_MIN : -static_cast<int64_t>(v);
    else
        out = v > uint64_t(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(v);
    return true;
}

// One side of the dot may be empty but not both: "5." and ".7" pass, "." fails. In "1.2.3" the
// fraction is "2.3", whose dot Digits refuses.
bool DecimalNumber(std::string_view s) {
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    size_t dot = s.find('.');
    std::string_view whole = s.substr(0, dot);
    std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
    return !(whole.empty() && fraction.empty()) && Digits(whole) && Digits(fraction);
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

ValueFault CheckValue(const ValueRule& rule, std::string_view value) {
    value = TrimView(value);
    // An empty value leaves the engine its default: every type takes it.
    if (value.empty()) return ValueFault::None;
    switch (rule.type) {
        case ValueType::Text:
        case ValueType::File:
            return ValueFault::None;
        case ValueType::Flag:
            return value == "0" || value == "1" ? ValueFault::None : ValueFault::NotFlag;
        case ValueType::Choice:
            for (std::string_view code : rule.codes) {
                if (code.size() != value.size()) continue;
                bool same = true;
                // Only the value is raised to upper case, so a code holding a small letter never
                // matches.
                for (size_t i = 0; i < code.size(); ++i) same = same && Upper(value[i]) == code[i];
                if (same) return ValueFault::None;
            }
            return ValueFault::NotChoice;
        case ValueType::WholeNumber:
        case ValueType::Number:
            break;
    }
    const bool whole = rule.type == ValueType::WholeNumber;
    const ValueFault wrong = whole ? ValueFault::NotWholeNumber : ValueFault::NotNumber;
    int fields = 0;
    for (;;) {
        size_t comma = value.find(',');
        std::string_view field = TrimView(value.substr(0, comma));
        ++fields;
        // Only the first field must be there; a list may leave the others out ("5,,1").
        if (!field.empty() || fields == 1) {
            int64_t n = 0;
            if (whole ? !WholeNumber(field, n) : !DecimalNumber(field)) return wrong;
            if (whole && (n < rule.min || n > rule.max)) return ValueFault::OutOfRange;
        }
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    // Tested last, so a malformed field outranks a surplus one: with one whole number allowed,
    // "1,x" gives NotWholeNumber and "1,2" TooManyFields.
    return fields > rule.fields ? ValueFault::TooManyFields : ValueFault::None;
}

const FormatKey* FindFormatKey(const std::vector<FormatKey>& keys, std::string_view section,
                               std::string_view key) {
    // The first match wins, and the pointer is into `keys`, so it is valid only while that element
    // stays in place.
    for (const FormatKey& k : keys)
        if (k.section == section && k.key == key) return &k;
    return nullptr;
}

}  // namespace quarlen
