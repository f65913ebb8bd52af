#pragma once
// What a window system gives the program: the shared open-file dialog, modal dialogs, the
// error box, the engine start and the joystick. gui/ implements it with Qt; tests use a
// scripted fake.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quarlen {

class Program;

// What one showing of the open-file dialog asks for.
struct OpenDialogState {
    std::string title;
    std::string initialDir;  // program form
    std::string filter = "*.def|*.def";
    std::string fileName;
};

// A question put to the player, in the chosen caption set: its answers are buttons from
// left to right, the last one the one that changes nothing (closing the box means it too).
struct Question {
    std::string text;
    std::vector<std::string> answers;
};

// How a modal dialog was closed.
enum class ModalResult { None, Ok, Cancel, Close, Yes, No };

class Platform {
  public:
    virtual ~Platform() = default;

    // Shows the open-file dialog; returns the chosen file in program form, or nothing.
    virtual std::optional<std::string> openFile(const OpenDialogState& dialog) = 0;

    // Shows the dialog named `dialog` (for instance "TfAddChar") modally; its controls are
    // the program's values "TfAddChar.<name>". Returns how it was closed.
    virtual ModalResult showModal(const std::string& dialog) = 0;
    // Asks the dialog that is showing to close with this result (a button's doing).
    virtual void closeModal(const std::string& dialog, ModalResult result) = 0;

    virtual void showError(const std::string& message) = 0;

    // Asks a question; returns the index of the answer chosen.
    virtual int ask(const Question& question) = 0;

    // Starts mugen.exe in `folder`; throws StartError with why it did not start (the caller
    // names the folder).
    virtual void startEngine(const std::string& folder, const std::vector<std::string>& args) = 0;

    // How far a long task has come; answers false once the player asked to stop.
    using ProgressReport = std::function<bool(std::uint64_t done, std::uint64_t total)>;
    // Runs `work` away from the window thread while a progress bar titled `title`, with a
    // button `cancel`, shows how far it has come; the window stays drawn meanwhile. Returns
    // when `work` has ended and throws what it threw. `work` touches no values. Without a
    // window it runs right here and is never stopped.
    virtual void runWithProgress(const std::string& title, const std::string& cancel,
                                 const std::function<void(const ProgressReport&)>& work) {
        (void)title;
        (void)cancel;
        work([](std::uint64_t, std::uint64_t) { return true; });
    }

    // An engine file has just been read onto its page, the others still to come: the window
    // shows what its pages hold now instead of waiting for the last file. Without a window,
    // nothing to do.
    virtual void showPagesSoFar() {}

    // Buttons held on a joystick (the first that holds any), bit 0 for button 1.
    virtual unsigned joystickButtons() = 0;
    // Whether a joystick is there to be read.
    virtual bool joystickPresent() { return true; }
};

}  // namespace quarlen
