#pragma once
// Engine files and captions are Windows-1252 bytes; the window toolkit speaks UTF-8.
#include <string>
#include <string_view>

namespace quarlen {

std::string Cp1252ToUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// Shorthand for writing accented captions in source: W("Cenários").
inline std::string W(std::string_view utf8) {
    return Utf8ToCp1252(utf8);
}

}  // namespace quarlen
