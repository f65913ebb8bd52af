#pragma once
// The program's own settings file, rzk.cfg: engine folder, caption language, page switches
// and the addon list.
#include <string>

namespace quarlen {

class Program;

void ReadSettingsAtStartup(Program& p);
void CreateSettingsFile(Program& p);  // the single line MugenDir
void RewriteSettingsAfterLocate(Program& p);
void WriteSettingsInFull(Program& p);  // only when the file exists

}  // namespace quarlen
