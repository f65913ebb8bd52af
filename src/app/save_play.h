#pragma once
// Saving the pages to their files and starting the engine.
//
// A save writes a page only over the file that the page last loaded completely (see
// app/engine_file.h: BeginPageLoad, EndPageLoad, CheckWrite).
#include <string>

namespace quarlen {

class Program;

// The save command: the four engine files (each under its page switch and the rule above),
// then the settings file. An error stops it where it stood. A file changed on disk since
// it was read is written only when the player says so; false when the player cancelled.
// The status line says what was written and what was not, and why.
bool SaveAll(Program& p);
// Saves, then starts the engine in MugenDir without parameters.
void SaveAndPlay(Program& p);

}  // namespace quarlen
