#pragma once
// The program's own settings file, rzk.cfg: engine folder, caption language, page switches
// and the addon list.
#include <string>

namespace quarlen {

class Program;
enum class CaptionSet;

// The caption set the system's locale asks for (pt* Portuguese, fr* French, else English).
CaptionSet SystemCaptionSet();
struct ProgramState;

// Where the settings file is: the file named on the command line; else rzk.cfg in the
// working folder when it is there; else rzk.cfg in the program's folder under the user's
// configuration folder (made when the file is first created).
std::string ChooseSettingsPath(ProgramState& state);

void ReadSettingsAtStartup(Program& p);
// The single line MugenDir, and with `withLanguage` the caption set's line after it.
void CreateSettingsFile(Program& p, bool withLanguage = false);
void RewriteSettingsAfterLocate(Program& p);
void ReplaceSettingsFirstLine(Program& p);  // MugenDir on line 1, the rest kept
void WriteSettingsInFull(Program& p);       // only when the file exists

}  // namespace quarlen
