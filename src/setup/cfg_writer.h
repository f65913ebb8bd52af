#pragma once
// Writing mugen.cfg: the file is rebuilt wholly from the Setup page, so whatever the page
// does not hold (comments, unknown keys and sections, the old order and spacing) is
// dropped. Thirteen sections in a fixed order, each followed by an empty line except the
// last; codes for the lists; a list with nothing selected writes its "none" code, or no
// line where the list has none.
#include <string>
#include <vector>

namespace quarlen {

class Program;

// MugenDir + "data\mugen.cfg".
std::string SetupFilePath(Program& p);

// The lines of the file for the page as it stands.
std::vector<std::string> SetupLines(Program& p);

// The save step: writes only when CheckSetup is set, the file exists and the page holds a
// complete load of that same file. Throws IoError when the file cannot be written.
void WriteSetupFile(Program& p);

}  // namespace quarlen
