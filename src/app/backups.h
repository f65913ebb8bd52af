#pragma once
// The first backups the save needs: a standard engine file is not written over before its
// first backup is made, unless the player says so; and a file saved without one never gets
// a "first" backup later, since that would hold the edited file and not the original.
#include <optional>
#include <string>
#include <vector>

namespace quarlen {

class Program;

// Makes the first backup of the file at `path` (program form) when it is a standard engine
// file without one. Nothing when the backup is there or was made now, the file needs none,
// or it was saved without one before; otherwise why it cannot be made, in the chosen caption
// set.
std::optional<std::string> MakeFirstBackupFor(Program& p, const std::string& path);

// The player saves these files without their first backup: none is ever made of them.
void SaveWithoutFirstBackup(Program& p, const std::vector<std::string>& paths);

}  // namespace quarlen
