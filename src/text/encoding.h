#pragma once
// Engine files and captions are Windows-1252 bytes; the window toolkit speaks UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace quarlen {

std::string Cp1252ToUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// The Windows-1252 form of a UTF-8 text when every character of it has one; nothing when
// the text is not UTF-8 or holds a character the code page lacks.
std::optional<std::string> Utf8ToCp1252Exact(std::string_view utf8);

// Whether the bytes are valid UTF-8 (plain ASCII included).
bool IsUtf8(std::string_view bytes);

// Whether a text is UTF-8 holding a character Windows-1252 lacks: the program keeps such a
// text in UTF-8, every other text in Windows-1252.
bool NeedsUtf8(std::string_view text);

// A path or name in the program's one form, whatever encoding it came in: UTF-8 text (as a
// Linux desktop or a script writes it) becomes Windows-1252 when every character fits;
// anything else is kept as it is.
inline std::string CanonicalText(std::string_view text) {
    return Utf8ToCp1252Exact(text).value_or(std::string(text));
}

// Shorthand for writing accented captions in source: W("Cenários").
inline std::string W(std::string_view utf8) {
    return Utf8ToCp1252(utf8);
}

}  // namespace quarlen
