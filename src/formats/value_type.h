#pragma once
// The types of the values in the engine's files, and what each type accepts.
#include <cstdint>
#include <string_view>
#include <vector>

namespace quarlen {

enum class ValueType {
    WholeNumber,  // "-3", "100"
    Number,       // "1", ".7", "-1.25"
    Flag,         // "0" or "1"
    Choice,       // one of the codes the engine knows
    Text,         // anything on one line
    File,         // a path, relative to where the file says
};

struct ValueRule {
    ValueType type = ValueType::Text;
    // Numbers: how many comma-separated fields the value may have ("-1,1" has two); the
    // fields past the first may be left out.
    int fields = 1;
    // Numbers: the range the engine takes, bounds included.
    int64_t min = INT64_MIN, max = INT64_MAX;
    // Choice: the codes, in upper case (the engine reads them in any case).
    std::vector<std::string_view> codes = {};
};

enum class ValueFault {
    None,
    NotWholeNumber,
    NotNumber,
    NotFlag,
    NotChoice,
    OutOfRange,
    TooManyFields,
};

// Whether a value (as written, without the blanks around it) is of its type. An empty value
// is (the engine takes its default), and so is an empty field past the first of a list
// ("5,1,,1").
ValueFault CheckValue(const ValueRule& rule, std::string_view value);

// One key of a file's format: its section, its name and what its values are.
struct FormatKey {
    std::string_view section;  // the section's tag
    std::string_view key;      // upper case
    ValueRule rule;
};

// The key of this section with this name (upper case), or nothing.
const FormatKey* FindFormatKey(const std::vector<FormatKey>& keys, std::string_view section,
                               std::string_view key);

// Short builders for the key tables.
inline ValueRule Whole(int64_t min = INT64_MIN, int64_t max = INT64_MAX) {
    return {ValueType::WholeNumber, 1, min, max};
}
inline ValueRule WholeList(int fields) {
    return {ValueType::WholeNumber, fields};
}
inline ValueRule Decimal(int fields = 1) {
    return {ValueType::Number, fields};
}
inline ValueRule FlagValue() {
    return {ValueType::Flag};
}
inline ValueRule TextValue() {
    return {ValueType::Text};
}
inline ValueRule FileValue() {
    return {ValueType::File};
}
inline ValueRule ChoiceOf(std::vector<std::string_view> codes) {
    return {ValueType::Choice, 1, INT64_MIN, INT64_MAX, std::move(codes)};
}

}  // namespace quarlen
