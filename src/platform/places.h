#pragma once
// Where things are on the host, and paths as the player knows them.
#include <cstdint>
#include <optional>
#include <string>

namespace quarlen {

// The user's configuration folder in program form, without a trailing "\":
// $XDG_CONFIG_HOME when it is an absolute path, otherwise $HOME/.config. Empty when
// neither can be told.
std::string ConfigHome();

// The user's state folder in program form, without a trailing "\": $XDG_STATE_HOME when it
// is an absolute path, otherwise $HOME/.local/state. Empty when neither can be told.
std::string StateHome();

// The bytes a program without special rights may still write on the file system that holds
// `folder` (program form); nothing when it cannot be told.
std::optional<std::uint64_t> FreeSpace(const std::string& folder);

// Creates the folder and the folders above it that are missing (new ones readable by the
// user only). Throws IoError naming the first folder that cannot be made.
void MakeFolders(const std::string& folder);

// A program-form path as it is on the host, to be shown to the player: "/" separators and
// each existing component spelled as on disk ("\HOME\ME\JOGOS\" -> "/home/me/jogos/").
// Names that do not exist keep their spelling; a trailing separator is kept.
std::string DisplayPath(const std::string& path);

// A program-form path with the separators DisplayPath gives ("chars\ryo\" -> "chars/ryo/"),
// its names spelt as they are: for a path not on disk yet, or one whose names the caller
// took from the disk.
std::string DisplaySeparators(std::string path);

// A program-form path as DisplayPath shows it, below `folder` (program form) when it is in
// it (the engine folder and its "DATA\SELECT.DEF" -> "data/select.def"), whole otherwise.
inline std::string DisplayPathBelow(std::string folder, const std::string& path) {
    std::string shown = DisplayPath(path);
    if (folder.empty()) return shown;
    if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
    const std::string base = DisplayPath(folder);
    if (shown.size() > base.size() && shown.compare(0, base.size(), base) == 0)
        return shown.substr(base.size());
    return shown;
}

}  // namespace quarlen
