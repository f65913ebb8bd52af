#pragma once
// The caption sets of the interface. ComboLingua picks one: item 0 French, item 1 English,
// item 2 Portuguese (the windows' own captions, completed).
//
// Three tables hold the texts, each a plain list others can add rows to:
//  - CaptionTable(): the historical French / English pairs, kept exactly as they always
//    were; PortugueseCaptions() gives the Portuguese text of each of its rows;
//  - SetCaptionTable(): every other control a player can read, in the three sets;
//  - PhraseTable(): texts that belong to no single control (file dialog titles, messages,
//    the words of accessible names), by an id.
// Dialog controls are "TfAddChar.Label1"; a dialog's own name is its title.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarlen {

class Program;
class FormValues;

// ComboLingua's items, in this order.
enum class CaptionSet { French = 0, English = 1, Portuguese = 2 };

struct CaptionRow {
    std::string port;  // first set (ComboLingua index 0)
    std::string ing;   // second set (index 1)
    std::vector<std::string> controls;
};

const std::vector<CaptionRow>& CaptionTable();

// One text in each of the three sets.
struct SetTexts {
    std::string pt, fr, en;
    const std::string& in(CaptionSet set) const;
};

// The Portuguese caption of a row of CaptionTable(), by the row's first control.
struct PortugueseCaption {
    std::string firstControl;
    std::string pt;
};
const std::vector<PortugueseCaption>& PortugueseCaptions();

struct SetCaptionRow {
    SetTexts text;
    std::vector<std::string> controls;
};
const std::vector<SetCaptionRow>& SetCaptionTable();

// Lists whose items are words rather than codes of a file (the layout templates).
struct SetItemsRow {
    std::string control;
    std::vector<SetTexts> items;
};
const std::vector<SetItemsRow>& SetItemsTable();

struct Phrase {
    Phrase(std::string id_, SetTexts text_, std::string also_ = {})
        : id(std::move(id_)), text(std::move(text_)), also(std::move(also_)) {}
    std::string id;
    SetTexts text;     // "%1", "%2", ... stand for the arguments
    std::string also;  // another spelling callers give for it (a window's design title)
};
const std::vector<Phrase>& PhraseTable();

// The set ComboLingua names (an unknown index reads as French).
CaptionSet ChosenSet(const FormValues& v);
// A phrase in the chosen set with its arguments put in; an unknown id gives itself.
std::string Tr(const FormValues& v, std::string_view id,
               std::initializer_list<std::string_view> args = {});
// A text given in any set (a dialog title written in one language) in the chosen set; a
// text no phrase holds comes back unchanged.
std::string InChosenSet(const FormValues& v, const std::string& text);

// The settings file's second line for a set, and the set a second line names: "ING" is
// English, "PTBR" Portuguese, anything else French (older copies read "PTBR" as French).
std::string LanguageCode(CaptionSet set);
CaptionSet SetOfLanguageCode(const std::string& line);
// The set of a system locale name ("pt_BR.UTF-8", "fr_FR", "C").
CaptionSet SetOfLocale(const std::string& locale);

// Sets every control of the tables to its text in the chosen set.
void ApplyCaptions(Program& p, CaptionSet set);
// The same for the set the language list has chosen.
void ApplyChosenCaptions(Program& p);

}  // namespace quarlen
