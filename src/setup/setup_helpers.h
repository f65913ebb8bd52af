#pragma once
// Small behaviours of the Setup page: the resolution presets follow the width and height
// edits, the debug start stage is browsed, and at most one player uses the joystick.
namespace quarlen {

class Program;

void ResolutionPresetChosen(Program& p);
void ResolutionWidthChanged(Program& p);
void ResolutionHeightChanged(Program& p);
void BrowseDebugStage(Program& p);
void P1JoystickToggled(Program& p);
void P2JoystickToggled(Program& p);

void RegisterSetupHelpers(Program& p);

}  // namespace quarlen
