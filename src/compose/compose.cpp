#include "compose/compose.h"

#include "app/subsystems.h"
#include "install/install_flow.h"

namespace quarlen {

// In the order the controls must exist: the main window first, the page switches after
// the engine files, captions last.
void ComposeProgram(Program& p) {
    RegisterMainWindow(p);
    RegisterSettings(p);
    RegisterStartup(p);
    RegisterSaveAndPlay(p);
    RegisterSetup(p);
    RegisterRoster(p);
    install::RegisterInstall(p);
    RegisterMotif(p);
    RegisterFight(p);
    RegisterPageSwitches(p);
    RegisterPreview(p);
    RegisterBackups(p);
    RegisterAddons(p);
    RegisterEditing(p);
    RegisterCaptions(p);
}

}  // namespace quarlen
