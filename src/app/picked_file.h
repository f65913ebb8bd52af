#pragma once
// A file the player picks for a value that names a file below the engine folder (the motif,
// an addon, a resource of the motif): it is kept relative to its folder, the way the engine
// looks it up, and a file outside that folder is refused when it is picked, so that no
// engine file ever names a path out of the engine folder.
#include <optional>
#include <string>

namespace quarlen {

class Program;

// `chosen` (program form) relative to `folder` and upper-cased, when it lies below it
// (letter case ignored, as everywhere in the engine folder); nothing otherwise.
std::optional<std::string> BelowFolder(const std::string& folder, const std::string& chosen);

// The same below MugenDir + `below` ("" or "DATA\"): a file outside it, or reached through a
// link out of the engine folder, is refused with a message that says where it must be.
std::optional<std::string> TakePickedFile(Program& p, const std::string& chosen,
                                          const std::string& below);

}  // namespace quarlen
