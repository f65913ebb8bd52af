#pragma once
// What the roster shows of the character on a row: the names and facts its definition file
// gives, the files it names and whether each is there, its folder, and what the roster
// check found on the row. The definition is read through the preview's cache, off the
// window's thread: until it is read the card says it is pending.
#include <string>
#include <string_view>
#include <vector>

namespace quarlen {

class Program;

struct CharacterCard {
    bool character = false;  // the row names a character (not a slot or a blank row)
    bool pending = false;    // the definition file is still being read
    bool defPresent = false;
    std::string entry;    // the row's path cell
    std::string defFile;  // below the engine folder: "chars\kfm\kfm.def"
    std::string folder;   // "chars\kfm\"
    std::string name, displayName, author, versionDate, engineRelease;
    struct NamedFile {
        std::string key;   // as the file writes it ("sprite", "pal1")
        std::string file;  // as named, "/" turned into "\"
        bool present = false;
    };
    std::vector<NamedFile> files;
    std::vector<std::string> findings;  // one line per problem, in the chosen caption set
};

// The [Info] names and facts and the [Files] part of a definition file; quoted values lose
// their quotes.
void ReadCardInfo(std::string_view defBytes, CharacterCard& card);

// The card of a roster row.
CharacterCard CardOfRow(Program& p, int row);

}  // namespace quarlen
