#pragma once
// The programs installed with this one, and handing the process over to one of them.
#include <string>

namespace quarlen {

// The host path of a program installed with the running one: beside it (a build folder),
// else at `fromBin` relative to its folder (an installed bin/ and libexec/). Empty when
// neither is there.
std::string OwnProgram(const std::string& name, const std::string& fromBin);

// Runs `path` in place of this process, with `argv` (its name first, NULL-terminated) and
// the same environment. Returns only when it could not, with the system's reason.
std::string ReplaceProcess(const std::string& path, char** argv);

}  // namespace quarlen
