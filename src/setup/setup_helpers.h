#pragma once
// Small behaviours of the Setup page: the resolution presets follow the width and height
// edits, the debug start stage is browsed, and at most one player uses the joystick.
namespace quarlen {

class Program;

void ComboVidResChange(Program& p);
void EditVidResWChange(Program& p);
void EditVidResHChange(Program& p);
void LookDbgStageClick(Program& p);
void CheckImpP1JoyClick(Program& p);
void CheckImpP2JoyClick(Program& p);

void RegisterSetupHelpers(Program& p);

}  // namespace quarlen
