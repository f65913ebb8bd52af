#pragma once
// Writing mugen.cfg. A file the page loaded completely is written back as it was read,
// with only the values the player changed put in (see IniDocument for how). Without such a
// load the file is rebuilt from the page in the program's own form: thirteen sections in a
// fixed order, each followed by an empty line except the last; codes for the lists; a list
// with nothing selected writes its "none" code, or no line where the list has none.
#include <string>
#include <vector>

namespace quarlen {

class Program;
struct LoadedDocument;

// The lines of the file in the program's own form, for the page as it stands.
std::vector<std::string> SetupLines(Program& p);

// Notes in `kept` what the page holds for each written key, as a save compares it.
void NoteSetupValues(Program& p, LoadedDocument& kept);

// The save step: writes the page over `path`, the file of the page's complete load. A value
// the player typed that is not of its type is not written, and said once the file is
// written. Throws IoError when the file cannot be written.
void WriteSetupFile(Program& p, const std::string& path);

}  // namespace quarlen
