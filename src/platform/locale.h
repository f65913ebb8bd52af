#pragma once
#include <string>

namespace quarlen {

// The locale the system asks for messages in (LC_ALL, then LC_MESSAGES, then LANG), or
// "C" when none is set.
std::string SystemLocale();

}  // namespace quarlen
