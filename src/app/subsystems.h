#pragma once
// Each subsystem defines its controls (with their design-time values) and registers its
// handlers and procedures on the program.
namespace quarlen {

class Program;

void RegisterMainWindow(Program& p);   // app/main_window.cpp: header, tabs, page switches
void RegisterSettings(Program& p);     // app/settings_file.cpp: rzk.cfg, btMugenDir
void RegisterStartup(Program& p);      // app/startup.cpp: FormShow, CarregaTudo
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

// In the order the controls must exist: the main window first, the page switches after
// the engine files, captions last.
inline void RegisterAll(Program& p) {
    RegisterMainWindow(p);
    RegisterSettings(p);
    RegisterStartup(p);
    RegisterSaveAndPlay(p);
    RegisterSetup(p);
    RegisterRoster(p);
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
