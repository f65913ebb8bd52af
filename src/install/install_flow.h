#pragma once
// Installing archives from the window: each archive is read with a progress bar, what it
// holds is shown and the player asked, then it is unpacked with a progress bar (Cancel
// leaves nothing written) and the roster gets its rows as one undo step.
#include <string>
#include <vector>

namespace quarlen {
class Program;
}

namespace quarlen::install {

// Installs each archive (program form) in turn; a refusal is shown and the next one goes on.
void InstallArchives(Program& p, const std::vector<std::string>& archives);

// Files dropped on the window, as one operation of their own.
void InstallDropped(Program& p, const std::vector<std::string>& paths);

// The "Install..." buttons: picks an archive, then installs it.
void InstallClick(Program& p);

void RegisterInstall(Program& p);

}  // namespace quarlen::install
