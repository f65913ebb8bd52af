#pragma once
// Every text the player reads, in every language the program speaks, in one table
// (catalogue.cpp): the captions of controls, the items of word lists, and the phrases of
// messages, titles, accessible names and tool tips.
//
// A new language is one more line in Languages() and one more column in every entry.
#include <string>
#include <string_view>
#include <vector>

namespace quarlen::i18n {

struct Language {
    std::string code;    // the settings file's language line ("PORT", "ING", "PTBR")
    std::string name;    // the language list's item, in its own words (Windows-1252)
    std::string locale;  // the system locale's language ("fr"); also names Qt's translations
};
// In the order of the language list and of every entry's columns.
const std::vector<Language>& Languages();

enum class EntryKind {
    Caption,  // shown by `controls` (a dialog's own name: its title)
    Item,     // an item of a word list: replaces any item of a list that reads one of `text`
    Phrase,   // looked up by `id`; "%1", "%2"... stand for its arguments
};

struct Entry {
    EntryKind kind = EntryKind::Phrase;
    std::string id;                     // a phrase's id; a caption's first control
    std::vector<std::string> controls;  // a caption's controls
    std::vector<std::string> text;      // one per language, Windows-1252
    std::string also;                   // another spelling callers give for a phrase
    const std::string& in(size_t language) const;
};

const std::vector<Entry>& Catalogue();

// The phrase with this id; nullptr when there is none.
const Entry* FindPhrase(std::string_view id);
// The item entry one of whose texts is `item`; nullptr when there is none.
const Entry* FindItem(std::string_view item);

// A pattern with "%1".."%9" replaced by the arguments; a number with no argument stays.
std::string Fill(std::string_view pattern, const std::vector<std::string_view>& args);

}  // namespace quarlen::i18n
