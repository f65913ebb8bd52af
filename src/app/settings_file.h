#pragma once
// The program's own settings file, rzk.cfg: engine folder, caption language, page switches
// and the addon list.
#include <string>

namespace quarlen {

class Program;
enum class CaptionSet;

// The caption set the system's locale asks for (pt* Portuguese, fr* French, else English).
CaptionSet SystemCaptionSet();

void ReadSettingsAtStartup(Program& p);
// The single line MugenDir, and with `withLanguage` the caption set's line after it.
void CreateSettingsFile(Program& p, bool withLanguage = false);
void RewriteSettingsAfterLocate(Program& p);
void WriteSettingsInFull(Program& p);  // only when the file exists

}  // namespace quarlen
