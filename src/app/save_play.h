#pragma once
// Saving the pages to their files and starting the engine.
//
// A save writes a page only over the file that the page last loaded completely: a load
// that never ran, ended early or stopped on an error leaves design-time values or half a
// file on the page, and writing those would destroy the player's file. Every loader of an
// engine file calls BeginPageLoad when it starts and EndPageLoad once it has read its file
// to the end; every writer asks MayWritePage for the path it is about to write.
#include <string>

namespace quarlen {

class Program;

// The pages with their own engine file: "Setup", "Select", "System", "Fight".
void BeginPageLoad(Program& p, const std::string& page);
void EndPageLoad(Program& p, const std::string& page, const std::string& path);
// Whether `path` exists and is the file of the page's last complete load.
bool MayWritePage(Program& p, const std::string& page, const std::string& path);

// The save command: the four engine files (each under its page switch and the rule above),
// then the settings file. An error stops it where it stood. A file changed on disk since
// it was read is written only when the player says so; false when the player cancelled.
// The status line says what was written and what was not, and why.
bool btSaveClick(Program& p);
// Saves, then starts the engine in MugenDir without parameters.
void btPlayClick(Program& p);

}  // namespace quarlen
