#pragma once
// The steps of the start-up and the save that belong to no engine file, held where a test
// can put a stand-in for one (in p.ext<AppSteps>(); the real ones unless replaced).
#include <functional>

namespace quarlen {

class Program;

void Backup(Program& p);               // app/backups.cpp
void WriteSettingsInFull(Program& p);  // app/settings_file.cpp

struct AppSteps {
    // The start-up's first step: one backup of each standard engine file, made once.
    std::function<void(Program&)> backup = Backup;
    // The save's last step: the settings file, when it exists.
    std::function<void(Program&)> writeSettings = WriteSettingsInFull;
};

}  // namespace quarlen
