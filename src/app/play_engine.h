#pragma once
// Starting the engine for the player, from the header's Play button or an addon's.
#include <string>
#include <vector>

namespace quarlen {

class Program;

// Starts mugen.exe in the engine folder with `args`. When it does not start, the player is
// told in the chosen caption set, with the folder as it is on disk and the reason.
void PlayEngine(Program& p, const std::vector<std::string>& args);

}  // namespace quarlen
