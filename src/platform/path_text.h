#pragma once
// Program-form paths as text, the same on every system: split at their separators, with
// "." and ".." applied as Windows applies them. This layer's own.
#include <optional>
#include <string>
#include <vector>

namespace quarlen {

// The parts of a path between its separators ("\\" or "/"), empty parts left out.
std::vector<std::string> PathComponents(const std::string& path);
// Whether the path starts with a drive letter and ":".
bool HasDrive(const std::string& path);
// The components of a relative path with "." and ".." applied to the text; nothing when the
// text is rooted or climbs above its start.
std::optional<std::vector<std::string>> NormalRelative(const std::string& relative);

}  // namespace quarlen
