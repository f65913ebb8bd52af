#pragma once
// Starting the engine: mugen.exe in its folder, not waited for, arguments as a list and
// never through a shell.
#include <string>
#include <vector>

namespace quarlen {

// Why the engine did not start, when it is the program's own finding; any other reason is
// the system's text for the failed call.
inline constexpr const char* kNoEngineFile = "mugen.exe was not found";
inline constexpr const char* kNeedsWine = "install wine to run mugen.exe on this system";

// `folder` is the engine folder in program form. Runs mugen.exe there directly when the
// system can execute it, otherwise through `wine` found on PATH. Throws StartError with the
// reason only when it does not start: the caller names the folder in its own message.
void StartEngine(const std::string& folder, const std::vector<std::string>& args);

}  // namespace quarlen
