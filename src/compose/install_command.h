#pragma once
// Installing archives from the command line: each archive's characters, stages, fonts and
// motifs go into the engine folder, the roster gets their rows and is saved, and what went
// where is printed. Nothing is asked: an archive that would replace a file is refused.
#include <iosfwd>
#include <string>
#include <vector>

namespace quarlen {

// `engineFolder` empty: the engine folder of the settings file. Exit status: 0 when every
// archive was installed, 1 when one was refused or failed (the others still install), 2 when
// there is no engine folder to install into. The report goes to `out` in the English caption
// set, refusals to `err`.
int RunInstallCommand(const std::vector<std::string>& archives, const std::string& engineFolder,
                      std::ostream& out, std::ostream& err);

}  // namespace quarlen
