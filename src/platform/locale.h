#pragma once
#include <string>
#include <string_view>

namespace quarlen {

// The locale the system asks for messages in (LC_ALL, then LC_MESSAGES, then LANG), or
// "C" when none is set.
std::string SystemLocale();

// A text of the program (Windows-1252, or UTF-8 when it holds characters beyond them) in the
// encoding the terminal or the file behind standard output reads: UTF-8 under a UTF-8 or an
// ASCII locale, Windows-1252 under a Latin-1 one.
std::string ForTerminal(std::string_view text);

}  // namespace quarlen
