#include "platform/locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

#include "text/encoding.h"
#include "text/text.h"

namespace quarlen {

std::string SystemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "C";
}

std::string ForTerminal(std::string_view text) {
    // The character set of the locale the environment asks for, without making it the
    // process's own.
    static const bool latin = [] {
        locale_t asked = ::newlocale(LC_CTYPE_MASK, "", locale_t(nullptr));
        if (!asked) return false;
        const std::string set = UpperCase(::nl_langinfo_l(CODESET, asked));
        ::freelocale(asked);
        return set == "ISO-8859-1" || set == "ISO-8859-15" || set == "CP1252";
    }();
    std::string utf8 = NeedsUtf8(text) ? std::string(text) : Cp1252ToUtf8(text);
    return latin ? Utf8ToCp1252(utf8) : utf8;
}

}  // namespace quarlen
