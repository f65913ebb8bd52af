#include "platform/locale.h"

#include <windows.h>

#include <cstdlib>

#include "platform/windows/wide.h"
#include "text/encoding.h"

namespace quarlen {

// The same answers as elsewhere ("pt_BR", "fr_FR", "en_US"), so the caption set is chosen by
// one rule: a variable set by hand wins, as it does for the other programs of a shell;
// otherwise the language of the user's own interface.
std::string SystemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    if (::LCIDToLocaleName(MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                           LOCALE_NAME_MAX_LENGTH, 0) > 0) {
        std::string locale = win::Utf8(name);
        for (char& c : locale)
            if (c == '-') c = '_';
        return locale;
    }
    return "C";
}

// A console in the Western code page reads Windows-1252; any other output takes UTF-8.
std::string ForTerminal(std::string_view text) {
    std::string utf8 = NeedsUtf8(text) ? std::string(text) : Cp1252ToUtf8(text);
    return ::GetConsoleOutputCP() == 1252 ? Utf8ToCp1252(utf8) : utf8;
}

}  // namespace quarlen
