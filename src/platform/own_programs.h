#pragma once
// The programs installed with this one, and handing the process over to one of them.
#include <string>
#include <vector>

namespace quarlen {

// The host path of a program installed with the running one: beside it (a build folder),
// else at `fromBin` relative to its folder (an installed bin/ and libexec/). Empty when
// neither is there.
std::string OwnProgram(const std::string& name, const std::string& fromBin);

// This process's command line, its name first, as host text (UTF-8 on Windows, whose argv
// holds only what the ANSI code page can spell: the wide command line is read instead).
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Runs `path` in place of this process, with `argv` (its name first, NULL-terminated) and
// the same environment. Returns only when it could not, with the system's reason.
std::string ReplaceProcess(const std::string& path, char** argv);

}  // namespace quarlen
