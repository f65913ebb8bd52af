#pragma once
// What an archive holds and where each piece of it goes, found before anything is written:
// characters (a .def with [Info] and [Files] naming a sprite file) into chars\<folder>\,
// stages (a .def with [StageInfo] or [BGdef]) into stages\ with their own sub-folders, fonts
// (.fnt) into font\, motifs (a folder with a system.def) into data\<folder>\. Every entry
// is checked on the way: no name that leaves its folder, no link or device, no two names
// that the engine (which ignores letter case) would take for one file, and no entry larger
// than it says or than the disk can take.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "install/archive_reader.h"

namespace quarlen::install {

struct Limits {
    // Bytes the engine folder's disk can take; asked of the system when not given.
    std::optional<std::uint64_t> freeSpace;
    // No entry, and no archive in all, unpacks to more than this, whatever it says.
    std::uint64_t entryMax = std::uint64_t{4} << 30;
    std::uint64_t totalMax = std::uint64_t{16} << 30;
    // Nor holds more entries than this (each is remembered while the archive is read).
    std::size_t entriesMax = 100000;
};

enum class ItemKind { Character, Stage, Font, Motif };

// A definition file of an item and what its reading found.
struct ItemDef {
    std::string file;        // below the item's parent folder ("kfm\kfm.def", "arena.def")
    std::string name;        // the name the roster row gets
    bool compatible = true;  // written for the engine release this program supports
};

struct PlannedFile {
    std::size_t entry = 0;  // its index among the archive's entries
    std::string source;     // its name in the archive, "/"-separated
    std::string target;     // below the item's parent folder, "\"-separated
    std::uint64_t size = 0;
};

struct Item {
    ItemKind kind = ItemKind::Character;
    std::string parent;  // "chars", "stages", "font" or "data", as the engine folder spells it
    // Characters and motifs: the folder made below the parent (made unique when taken);
    // `sourceFolder` is how the archive named it.
    std::string folder, sourceFolder;
    std::vector<ItemDef> defs;  // a character's own .def first
    std::vector<PlannedFile> files;
    std::vector<std::string> replaces;  // files below the engine folder it would replace
    std::string name() const;           // what the player is shown
};

struct Plan {
    std::string archive;  // program form
    std::vector<Item> items;
    std::vector<std::string> ignored;  // entries that belong to nothing installed
    std::uint64_t totalSize = 0;       // bytes the items unpack to
    bool replacesAny() const;
};

// Called now and then with the bytes of the archive read so far and its size; returns
// false to stop (then Cancelled is thrown).
using Progress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// Reads the whole archive once (nothing is written) and plans its installation in the
// engine folder `mugenDir` (program form, ending in "\"). Throws Refusal, IoError for an
// archive that cannot be opened, Cancelled.
Plan PlanArchive(const std::string& archive, const std::string& mugenDir, const Limits& limits,
                 const Progress& progress = {});

// An archive name as a safe relative path ("/"-separated, no "." parts), or the phrase id of
// why it is refused ("install.why.climbs", "install.why.absolute").
struct CleanName {
    std::string path;
    std::string refusal;
};
CleanName CleanEntryName(const std::string& name);

}  // namespace quarlen::install
