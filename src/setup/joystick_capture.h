#pragma once
// Joystick button capture: a click on one of the fourteen joystick buttons of the
// "Keys / Joystick" page shows TfJoystick, which waits for a button of the first joystick
// (polled by Timer1) or a click on one of its own seven buttons, and the engine's code for
// it becomes the clicked button's caption. A dialog that closes without a capture (its
// close box, two buttons held, a fifth or higher button) leaves the caption as it was.
#include <string>
#include <vector>

#include "app/controls/app.h"
#include "app/controls/setup.h"

namespace quarlen {

class Program;

inline constexpr int kJoyTimerMs = 1;
inline constexpr int kJoyDialogWidth = 193, kJoyDialogHeight = 207;

// The dialog's seven buttons, where they stand and the code each gives.
struct JoyDialogButton {
    std::string name;  // "TfJoystick.Button1"
    std::string caption;
    int code;
    int x, y, width, height;
};
const std::vector<JoyDialogButton>& JoyDialogButtons();

// The engine's code for a joystick button field, or 0 when it names no single button 1-4.
int JoyCodeForButtons(unsigned buttons);

// Shows the dialog for the sub-page button `button` ("P1JOYA") and sets its caption.
void CaptureJoyButton(Program& p, const std::string& button);

void RegisterJoystickCapture(Program& p);

}  // namespace quarlen
