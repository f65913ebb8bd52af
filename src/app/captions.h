#pragma once
// The language the window speaks. ComboLingua picks one of the catalogue's languages
// (i18n/catalogue.h): item 0 French, item 1 English, item 2 Portuguese. Applying it sets
// every control the catalogue names to its caption and every word list's items to their
// words in that language; Tr gives a phrase in it.
#include <initializer_list>
#include <string>
#include <string_view>

namespace quarlen {

class Program;
class FormValues;

// ComboLingua's items, in the order of i18n::Languages().
enum class CaptionSet { French = 0, English = 1, Portuguese = 2 };

// The set ComboLingua names (an unknown index reads as French).
CaptionSet ChosenSet(const FormValues& v);
// A phrase in the chosen set with its arguments put in; an unknown id gives itself.
std::string Tr(const FormValues& v, std::string_view id,
               std::initializer_list<std::string_view> args = {});
// The same in a given set.
std::string TrIn(CaptionSet set, std::string_view id,
                 std::initializer_list<std::string_view> args = {});
// A text given in any set (a dialog title written in one language) in the chosen set; a
// text no phrase holds comes back unchanged.
std::string InChosenSet(const FormValues& v, const std::string& text);

// The settings file's second line for a set, and the set a second line names: "ING" is
// English, "PTBR" Portuguese, anything else French (older copies read "PTBR" as French).
std::string LanguageCode(CaptionSet set);
CaptionSet SetOfLanguageCode(const std::string& line);
// The set of a system locale name ("pt_BR.UTF-8", "fr_FR", "C"); English when none fits.
CaptionSet SetOfLocale(const std::string& locale);

// Sets every control of the catalogue to its text in the set, and the word lists' items.
void ApplyCaptions(Program& p, CaptionSet set);
// The same for the set the language list has chosen.
void ApplyChosenCaptions(Program& p);

}  // namespace quarlen
