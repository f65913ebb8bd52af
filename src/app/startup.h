#pragma once
#include <string>

namespace quarlen {

class Program;

// Asks for mugen.exe with the shared open-file dialog; sets MugenDir to its folder.
// Returns whether a file was chosen.
bool LocateEngine(Program& p, const std::string& title);

// Backups, then every switched-on file: mugen.cfg, the motif, the fight file, the roster.
void LoadAll(Program& p);

// The main window's first showing.
void StartUp(Program& p);

}  // namespace quarlen
