/*
 * Event handlers tied on by RegisterSetupHelpers keep linked controls of the page in step. A
 * chosen resolution preset fills the width and height edits, and a change to either edit runs
 * FollowEdits, which selects the preset for the pair. The stage button asks for a .def file and
 * stores the name TakePickedFile gives back. Ticking one player's joystick box unticks the
 * other's.
 */
#include "setup/setup_helpers.h"

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/controls/setup.h"
#include "app/picked_file.h"
#include "app/program.h"
#include "text/text.h"

namespace quarlen {

namespace {

struct Preset {
    const char* width;
    const char* height;
};
// By index of ComboVidRes; index 5 "(custon)" is any other pair.
constexpr Preset kPresets[] = {
    {"320", "240"}, {"400", "300"}, {"640", "480"}, {"800", "600"}, {"1024", "768"}};
constexpr int kCustom = 5;

// Selects the preset the two edits hold, compared exactly as they stand.
void FollowEdits(Program& p) {
    FormValues& v = p.values();
    const std::string& w = v.text(ctl::EditVidResW);
    const std::string& h = v.text(ctl::EditVidResH);
    // Both halves must match one row: 640 with 300 fits none, so the index stays 5.
    int pick = kCustom;
    for (int i = 0; i < kCustom; ++i) {
        if (w == kPresets[i].width && h == kPresets[i].height) {
            pick = i;
            break;
        }
    }
    v.setIndex(ctl::ComboVidRes, pick);
}

}  // namespace

void ResolutionPresetChosen(Program& p) {
    FormValues& v = p.values();
    // The index is copied before the edits change. Going from 640x480 to 800x600 passes through
    // 800x480, for which FollowEdits selects 5; the height must still come from row 3.
    int i = v.index(ctl::ComboVidRes);
    // Nothing selected (-1) and the custom entry have no row in kPresets, so the edits keep their
    // text.
    if (i < 0 || i >= kCustom) return;
    // Each edit's own hook brings the list back in step.
    v.setText(ctl::EditVidResW, kPresets[i].width);
    v.setText(ctl::EditVidResH, kPresets[i].height);
}

void ResolutionWidthChanged(Program& p) {
    FollowEdits(p);
}
void ResolutionHeightChanged(Program& p) {
    FollowEdits(p);
}

void BrowseDebugStage(Program& p) {
    FormValues& v = p.values();
    ProgramState& s = p.state();
    const std::string& stage = v.text(ctl::DebugStartStage);
    // The dialog opens in the current stage's folder: "stages\a.def" gives MugenDir followed by
    // "stages\". Without a backslash no folder is passed.
    size_t slash = stage.rfind('\\');
    std::optional<std::string> chosen = p.askFile(
        Tr(v, "pick.stage.debug"),
        slash == std::string::npos ? "" : s.MugenDir + stage.substr(0, slash + 1), "*.def|*.def");
    if (!chosen) return;
    // The engine looks the stage up from its own folder: one outside it is refused.
    if (std::optional<std::string> picked = TakePickedFile(p, *chosen, ""))
        v.setText(ctl::DebugStartStage, *picked);
}

void P1JoystickToggled(Program& p) {
    // Only ticking acts on the other box, so both may be unticked.
    if (p.values().checked(ctl::P1UseJoystick)) p.values().setChecked(ctl::P2UseJoystick, false);
}

void P2JoystickToggled(Program& p) {
    if (p.values().checked(ctl::P2UseJoystick)) p.values().setChecked(ctl::P1UseJoystick, false);
}

void RegisterSetupHelpers(Program& p) {
    p.on(ctl::ComboVidRes, Event::Change, [&p] { ResolutionPresetChosen(p); });
    p.on(ctl::EditVidResW, Event::Change, [&p] { ResolutionWidthChanged(p); });
    p.on(ctl::EditVidResH, Event::Change, [&p] { ResolutionHeightChanged(p); });
    p.on(ctl::DebugStartStageBrowse, Event::Click, [&p] { BrowseDebugStage(p); });
    p.on(ctl::P1UseJoystick, Event::Click, [&p] { P1JoystickToggled(p); });
    p.on(ctl::P2UseJoystick, Event::Click, [&p] { P2JoystickToggled(p); });
}

}  // namespace quarlen
