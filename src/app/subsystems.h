#pragma once
// Each part defines its controls (with their design-time values) and registers its handlers
// and engine files on the program; ComposeProgram (compose/compose.h) calls them in order.
namespace quarlen {

class Program;

void RegisterMainWindow(Program& p);   // app/main_window.cpp: header, tabs, page switches
void RegisterSettings(Program& p);     // app/settings_file.cpp: rzk.cfg, btMugenDir
void RegisterStartup(Program& p);      // app/startup.cpp: StartUp, LoadAll
void RegisterSaveAndPlay(Program& p);  // app/save_play.cpp
void RegisterBackups(Program& p);      // app/backups.cpp
void RegisterAddons(Program& p);       // app/addons.cpp: motif selection and addons
void RegisterEditing(Program& p);      // app/editing.cpp: undo, redo, unsaved marker
void RegisterCaptions(Program& p);     // app/captions.cpp
void RegisterSetup(Program& p);        // setup/
void RegisterRoster(Program& p);       // roster/
void RegisterMotif(Program& p);        // motif/
void RegisterFight(Program& p);        // fight/
// app/main_window.cpp: the page switches, one per engine file the parts above registered
void RegisterPageSwitches(Program& p);
void RegisterPreview(Program& p);  // preview/

}  // namespace quarlen
