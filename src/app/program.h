#pragma once
// The program: its values, its program-wide state and every event handler, registered by
// control name and event. `fire` is the one entry point for events from the window (and
// from tests); it runs the handler and shows an input/output or invalid-number error once.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/engine_file.h"
#include "app/form_values.h"
#include "app/history.h"
#include "platform/confined_folder.h"
#include "platform/platform.h"

namespace quarlen {

struct EventArgs {
    int x = 0, y = 0;         // mouse position on the control
    bool leftButton = false;  // mouse button held
    int row = -1, col = -1;   // grid cell, for grid events
};

// Values that live for the whole run, beside the controls.
struct ProgramState {
    std::string MugenDir;  // ends in "\" once located
    // Line 1 of the settings file as read (before MugenDir took its canonical form), so a
    // save writes the player's own spelling back while the folder is unchanged.
    std::string MugenDirAsRead;
    std::string SettingsPath;  // where the settings file is (see ChooseSettingsPath)
    // Named on the command line: the settings file to use, and an engine folder to open
    // (ending in "\"). Empty when not given.
    std::string SettingsOption;
    std::string EngineFolderOption;
    bool SettingsInConfigHome = false;  // its folder is made on first use
    bool EngineMissing = false;
    bool PreviewHold = false;
    std::vector<std::string> P1KeyValues = std::vector<std::string>(14);
    std::vector<std::string> P2KeyValues = std::vector<std::string>(14);
    // Per page (by its tab: Setup, Select, System, Fight): the file of its
    // last complete load.
    // A save writes a page only over that same file.
    std::map<ControlId, std::string> completeLoad;
};

class Program {
  public:
    using Handler = std::function<void(const EventArgs&)>;

    // An empty program: the parts define their controls and register their handlers and
    // engine files on it afterwards (ComposeProgram, compose/compose.h).
    explicit Program(Platform& platform);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    FormValues& values() { return values_; }
    const FormValues& values() const { return values_; }
    // The platform; a modal dialog shown through it splits the running operation's step.
    Platform& platform();
    History& history() { return history_; }
    const History& history() const { return history_; }
    ProgramState& state() { return state_; }
    // The engine files, each registered by the part that reads and writes it.
    EngineFiles& files() { return files_; }
    const EngineFiles& files() const { return files_; }

    void on(ControlId control, Event ev, Handler handler);
    void on(ControlId control, Event ev, std::function<void()> handler);
    // Registering a second handler for the same control and event throws
    // std::logic_error; `replace` swaps an existing one on purpose (a test's stand-in).
    void replace(ControlId control, Event ev, std::function<void()> handler);
    bool handles(ControlId control, Event ev) const;

    // What the window (or a test) does: runs the handler; an error it raises ends it and
    // is shown once through the platform's error box. Returns false after an error.
    // Everything the handler changes is one step of the edit history.
    bool fire(ControlId control, Event ev, const EventArgs& args = {});
    // Runs a user's action that is not an event of its own (typing into an edit, picking an
    // item): its hooks run, and an error they raise is shown once, as `fire` does.
    bool guard(const std::function<void()>& action);
    // Runs a handler from inside another one: errors go on up to the caller.
    void dispatch(ControlId control, Event ev, const EventArgs& args = {});

    // Shows the open-file dialog set up for one use: its title (what the
    // file is for, in the chosen set), folder, filter and preset file name. Returns the
    // chosen file, or nothing when the user cancelled.
    std::optional<std::string> askFile(const std::string& title, const std::string& initialDir,
                                       const std::string& filter, const std::string& fileName = "");

    // Shows an error the way `fire` does, for handlers that go on after one.
    void showError(const std::exception& e);

    // MugenDir + relative (".." applied), or nothing when the path leaves the engine folder:
    // rooted, climbing above it, or through a link whose target lies outside. Such a link is
    // neither read nor written, and the player is told once per link.
    std::optional<std::string> engineFile(const std::string& relative) const;
    // MugenDir + folder + value, for a file-naming value of an engine file: a value that
    // starts at the root ("\", "/", a drive) leaves the engine folder.
    std::optional<std::string> engineFile(const std::string& folder,
                                          const std::string& value) const;
    // The engine folder opened for access below it: every write below the engine folder goes
    // through it, so a link out of it is refused by the open itself. Throws IoError when the
    // folder cannot be opened.
    ConfinedFolder engineFolder() const;

    // Shows a message once per key for the whole run (the same refusal met by every load and
    // save is said once).
    void tellOnce(const std::string& key, const std::string& message) const;

    // A subsystem's own state, made on first use.
    template <class T>
    T& ext() {
        auto& slot = ext_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

  private:
    Platform& platform_;
    FormValues values_;
    History history_{values_};
    std::unique_ptr<Platform> recording_;  // platform_ telling the history about dialogs
    ProgramState state_;
    EngineFiles files_;
    // Looked up by (name, event) without making a string.
    struct HandlerKeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::pair<std::string_view, Event>(a.first, a.second) <
                   std::pair<std::string_view, Event>(b.first, b.second);
        }
    };
    std::map<std::pair<std::string, Event>, Handler, HandlerKeyLess> handlers_;
    // Hashed, not ordered: the MinGW runtime orders a type of one source file's own against
    // a shared type inconsistently, so an ordered map lost a subsystem's state there.
    std::unordered_map<std::type_index, std::shared_ptr<void>> ext_;
    mutable std::set<std::string> told_;
};

}  // namespace quarlen
