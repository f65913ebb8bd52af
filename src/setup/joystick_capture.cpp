#include "setup/joystick_capture.h"

#include <optional>

#include "app/program.h"
#include "setup/cfg_table.h"
#include "text/encoding.h"

namespace quarlen {

namespace {

// One capture, from the dialog's showing to its close: the code a button gave, if any.
struct CaptureState {
    std::optional<int> code;
    int ticks = 0;  // since the dialog was shown
};

// Polls run every millisecond; whether a joystick is there is asked less often (a joystick
// plugged in while the dialog is open is seen within a quarter of a second or so).
constexpr int kPresenceEvery = 250;

void ShowPresence(Program& p) {
    p.values().setVisible(ctl::JoystickMissing, !p.platform().joystickPresent());
}

bool TimerRunning(Program& p) {
    return p.values().get(ctl::JoystickPoll).enabled;
}

// Stopping the timer first means no tick can capture once the dialog is told to close.
void CloseDialog(Program& p) {
    p.values().setEnabled(ctl::JoystickPoll, false);
    p.platform().closeModal(ctl::JoystickDialog.str(), ModalResult::Ok);
}

void Captured(Program& p, int code) {
    p.ext<CaptureState>().code = code;
}

void PollJoystick(Program& p) {
    if (!TimerRunning(p)) return;
    if (++p.ext<CaptureState>().ticks % kPresenceEvery == 0) ShowPresence(p);
    unsigned m = p.platform().joystickButtons();
    if (int code = JoyCodeForButtons(m)) Captured(p, code);
    if (m != 0) CloseDialog(p);
}

}  // namespace

const std::vector<JoyDialogButton>& JoyDialogButtons() {
    static const std::vector<JoyDialogButton> kButtons = {
        {"TfJoystick.Button1", W("Botão 1"), 5, 16, 16, 75, 33},
        {"TfJoystick.Button2", W("Botão 2"), 6, 16, 57, 75, 33},
        {"TfJoystick.Button3", W("Botão 3"), 7, 102, 16, 75, 33},
        {"TfJoystick.Button4", W("Botão 4"), 8, 102, 57, 75, 33},
        {"TfJoystick.Button5", "Left", 9, 16, 98, 75, 33},
        {"TfJoystick.Button6", "Right", 10, 102, 98, 75, 33},
        {"TfJoystick.Button7", "Start", 13, 56, 147, 81, 33},
    };
    return kButtons;
}

int JoyCodeForButtons(unsigned buttons) {
    switch (buttons) {
        case 1:
            return 5;
        case 2:
            return 6;
        case 4:
            return 7;
        case 8:
            return 8;
        default:
            return 0;
    }
}

void CaptureJoyButton(Program& p, const std::string& button) {
    CaptureState& capture = p.ext<CaptureState>();
    capture = CaptureState{};
    p.platform().showModal(ctl::JoystickDialog.str());
    // Stop polling however the dialog closed.
    p.values().setEnabled(ctl::JoystickPoll, false);
    if (capture.code) p.values().setCaption(ControlId(button), std::to_string(*capture.code));
    capture.code.reset();
}

void RegisterJoystickCapture(Program& p) {
    FormValues& v = p.values();
    v.defineCaption(ctl::JoystickDialog, "Joystick PC");
    v.defineCaption(ctl::JoystickPoll, "").enabled = false;
    for (const JoyDialogButton& b : JoyDialogButtons()) {
        v.defineCaption(ControlId(b.name), b.caption);
        int code = b.code;
        p.on(ControlId(b.name), Event::Click, [&p, code] {
            Captured(p, code);
            CloseDialog(p);
        });
    }
    // Said in the dialog when no joystick can be read: only its own buttons then give a code.
    v.defineCaption(ctl::JoystickMissing, W("Nenhum joystick encontrado")).visible = false;
    p.on(ctl::JoystickDialog, Event::Show, [&p] {
        p.ext<CaptureState>().ticks = 0;
        ShowPresence(p);
        p.values().setEnabled(ctl::JoystickPoll, true);
    });
    p.on(ctl::JoystickDialog, Event::Close,
         [&p] { p.values().setEnabled(ctl::JoystickPoll, false); });
    p.on(ctl::JoystickPoll, Event::Timer, [&p] { PollJoystick(p); });

    for (const CfgRow& r : CfgRows()) {
        if (r.kind != CfgKind::Button) continue;
        std::string name = r.control;
        p.on(ControlId(name), Event::Click, [&p, name] { CaptureJoyButton(p, name); });
    }
}

}  // namespace quarlen
