#pragma once
// The four standard engine files, their one-time backups and the restore buttons.
#include <vector>

namespace quarlen {

struct BackupPair {
    const char* file;     // below MugenDir
    const char* backup;   // below MugenDir
    const char* button;   // restore button
    const char* caption;  // its design caption
    const char* label;    // label showing the backup's name
    const char* check;    // page switch that decides the reload
    const char* loader;
};

// In the order the backups are made: select, mugen, system, fight.
const std::vector<BackupPair>& BackupPairs();
// The same pairs in the order their buttons stand in the group, top to bottom.
std::vector<BackupPair> RestoreButtonOrder();

}  // namespace quarlen
