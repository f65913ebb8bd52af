#pragma once
// Small text helpers shared by every reader and writer. Text is single-byte (Windows-1252).
#include <string>
#include <string_view>

namespace quarlen {

// Drops leading and trailing characters whose code is 32 or less.
std::string TrimAll(std::string_view s);
// The same, as a view into the same bytes.
std::string_view TrimView(std::string_view s);

// Replaces every occurrence of `from` by `to` (from must not be empty).
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);

// Case changes touch only A-Z / a-z.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);

// Whole number as the engine files write it; throws InvalidNumber otherwise.
int StrToInt(std::string_view s);

// The text without the first occurrence of `part` (exact comparison); unchanged when `part`
// does not occur or is empty.
std::string RemoveFirst(std::string_view text, std::string_view part);

bool StartsWith(std::string_view s, std::string_view prefix);
bool Contains(std::string_view s, std::string_view part);

// Case-insensitive equality over A-Z only.
bool SameText(std::string_view a, std::string_view b);

}  // namespace quarlen
