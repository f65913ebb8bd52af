// Applying a language of the catalogue to the window, and the lookups of phrases, language
// lines and locales.
#include "app/captions.h"

#include <vector>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/program.h"
#include "app/subsystems.h"
#include "i18n/catalogue.h"
#include "text/encoding.h"
#include "text/text.h"

namespace quarlen {

namespace {

size_t Column(CaptionSet set) {
    return static_cast<size_t>(set);
}

}  // namespace

CaptionSet ChosenSet(const FormValues& v) {
    int index = v.index(ctl::LanguageChoice);
    if (index < 0 || static_cast<size_t>(index) >= i18n::Languages().size())
        return CaptionSet::French;
    return static_cast<CaptionSet>(index);
}

std::string TrIn(CaptionSet set, std::string_view id,
                 std::initializer_list<std::string_view> args) {
    const i18n::Entry* e = i18n::FindPhrase(id);
    if (!e) return std::string(id);
    const std::string& pattern = e->in(Column(set));
    bool utf8 = false;
    for (std::string_view a : args) utf8 = utf8 || NeedsUtf8(a);
    if (!utf8) return i18n::Fill(pattern, std::vector<std::string_view>(args));
    // A text beyond Windows-1252 is kept in UTF-8: the whole phrase is written in UTF-8 then,
    // so that it reads in one encoding.
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (std::string_view a : args)
        texts.push_back(NeedsUtf8(a) ? std::string(a) : Cp1252ToUtf8(a));
    return i18n::Fill(Cp1252ToUtf8(pattern),
                      std::vector<std::string_view>(texts.begin(), texts.end()));
}

std::string Tr(const FormValues& v, std::string_view id,
               std::initializer_list<std::string_view> args) {
    return TrIn(ChosenSet(v), id, args);
}

std::string InChosenSet(const FormValues& v, const std::string& text) {
    size_t column = Column(ChosenSet(v));
    for (const i18n::Entry& e : i18n::Catalogue()) {
        if (e.kind != i18n::EntryKind::Phrase) continue;
        bool match = !e.also.empty() && e.also == text;
        for (const std::string& t : e.text) match = match || t == text;
        if (match) return e.in(column);
    }
    return text;
}

std::string LanguageCode(CaptionSet set) {
    return i18n::Languages().at(Column(set)).code;
}

CaptionSet SetOfLanguageCode(const std::string& line) {
    const auto& languages = i18n::Languages();
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].code == line) return static_cast<CaptionSet>(i);
    return CaptionSet::French;
}

CaptionSet SetOfLocale(const std::string& locale) {
    std::string lower = LowerCase(locale);
    const auto& languages = i18n::Languages();
    for (size_t i = 0; i < languages.size(); ++i)
        if (StartsWith(lower, languages[i].locale)) return static_cast<CaptionSet>(i);
    return CaptionSet::English;
}

void ApplyCaptions(Program& p, CaptionSet set) {
    FormValues& v = p.values();
    size_t column = Column(set);
    for (const i18n::Entry& e : i18n::Catalogue()) {
        if (e.kind != i18n::EntryKind::Caption) continue;
        for (const std::string& control : e.controls)
            if (v.has(ControlId(control))) v.setCaption(ControlId(control), e.in(column));
    }
    // The word lists: same index, new words, so the items stand for the same choices in
    // every set. The character names of the add dialog are the player's, not words.
    for (const std::string& name : v.names()) {
        ControlId id = v.id(name);
        const Control& c = v.get(id);
        if (c.kind != Kind::Index || c.items.empty() || id == ctl::AddCharName) continue;
        std::vector<std::string> items = c.items;
        bool changed = false;
        for (std::string& item : items) {
            if (const i18n::Entry* e = i18n::FindItem(item)) {
                changed = changed || e->in(column) != item;
                item = e->in(column);
            }
        }
        if (!changed) continue;
        v.setItems(id, std::move(items));
        v.touch(id);
    }
    // The engine folder button says "locate" in the set while no engine is known.
    const std::string& dirButton = v.text(ctl::EngineFolderButton);
    if (InChosenSet(v, dirButton) != dirButton)
        v.setCaption(ctl::EngineFolderButton, InChosenSet(v, dirButton));
}

void ApplyChosenCaptions(Program& p) {
    ApplyCaptions(p, ChosenSet(p.values()));
}

void RegisterCaptions(Program& p) {
    p.on(ctl::LanguageChoice, Event::Change, [&p] { ApplyChosenCaptions(p); });
}

}  // namespace quarlen
