#pragma once
// Reading character and stage definition files: the names in their info part and the test
// that they are written for the engine release this program supports (names in quotes).
#include <string>
#include <string_view>
#include <vector>

namespace quarlen {
class ConfinedFolder;
}

namespace quarlen::roster {

// A key line of an info part: the key before the first "=" (trimmed, upper case) and the
// value between that "=" and the next ";" (trimmed). A line without "=" has an empty key.
struct InfoKey {
    std::string key;
    std::string value;
};
InfoKey SplitInfoKey(const std::string& line);

// A quoted value without its first and last character (whatever they are).
std::string Unquote(const std::string& value);

// What a character file gives: its quoted names in file order, or the finding that a name
// is not quoted (reading stops there; the names before it stay).
struct CharNames {
    std::vector<std::string> names;
    bool compatible = true;
};
CharNames ParseCharNames(std::string_view bytes);
// Reads the file below the engine folder (a link that leads out of it is not followed).
// Throws IoError when the file is missing or cannot be read.
CharNames ReadCharNames(const ConfinedFolder& engine, const std::string& path);

// What a stage file gives: the value of its first NAME key, and whether it was quoted.
struct StageName {
    std::string name;
    bool compatible = true;
};
StageName ParseStageName(std::string_view bytes);
StageName ReadStageName(const ConfinedFolder& engine, const std::string& path);

// Whether a character file lies below a characters folder ("CHARS\" anywhere, any case).
bool InCharsFolder(const std::string& defPath);

// The character's entry as the roster names it: the part of its path below the engine's
// characters folder, in the path's own letter case. When the engine folder itself holds
// "CHARS\" in its name, the part after MugenDir + "chars\" is taken, not the first match.
std::string CharRelativePath(const std::string& defPath, const std::string& mugenDir);

// The character file a roster entry names, below the characters folder, as the engine
// finds it: an entry ending in ".def" names that file ("kfm\kfm2.def"); any other entry
// names a folder holding a file of the folder's own name ("kfm" -> "kfm\kfm.def").
// "/" becomes "\". Blank entries, the random-select slot and the empty slot name nothing.
std::string CharEntryFile(const std::string& entry);

}  // namespace quarlen::roster
