#pragma once
// Starting the engine: mugen.exe in its folder, not waited for, arguments as a list and
// never through a shell.
#include <string>
#include <vector>

namespace quarlen {

// `folder` is the engine folder in program form. Runs mugen.exe there directly when the
// system can execute it, otherwise through `wine` found on PATH. Returns an empty text on
// success, otherwise what went wrong (naming the folder).
std::string StartEngine(const std::string& folder, const std::vector<std::string>& args);

}  // namespace quarlen
