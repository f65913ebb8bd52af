#include "app/program.h"

#include <stdexcept>

#include "app/captions.h"
#include "app/error_text.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/places.h"
#include "text/errors.h"
#include "text/text.h"

namespace quarlen {

namespace {

// The platform as the handlers see it: a modal dialog runs events of its own, each one
// step of the history, so the opener's step is split around it. Everything else goes
// straight through (a new call of the platform needs its line here).
class RecordingPlatform : public Platform {
  public:
    RecordingPlatform(Platform& inner, History& history) : inner_(inner), history_(history) {}

    std::optional<std::string> openFile(const OpenDialogState& dialog) override {
        return inner_.openFile(dialog);
    }
    ModalResult showModal(const std::string& dialog) override {
        history_.modalBegins();
        struct Ends {
            History& h;
            ~Ends() { h.modalEnds(); }
        } ends{history_};
        return inner_.showModal(dialog);
    }
    void closeModal(const std::string& dialog, ModalResult result) override {
        inner_.closeModal(dialog, result);
    }
    void showError(const std::string& message) override { inner_.showError(message); }
    int ask(const Question& question) override { return inner_.ask(question); }
    void startEngine(const std::string& folder, const std::vector<std::string>& args) override {
        inner_.startEngine(folder, args);
    }
    void showPagesSoFar() override { inner_.showPagesSoFar(); }
    unsigned joystickButtons() override { return inner_.joystickButtons(); }
    bool joystickPresent() override { return inner_.joystickPresent(); }
    // The progress bar is modal: what happens after it is a step of its own, as after a
    // dialog.
    void runWithProgress(const std::string& title, const std::string& cancel,
                         const std::function<void(const ProgressReport&)>& work) override {
        history_.modalBegins();
        struct Ends {
            History& h;
            ~Ends() { h.modalEnds(); }
        } ends{history_};
        inner_.runWithProgress(title, cancel, work);
    }

  private:
    Platform& inner_;
    History& history_;
};

}  // namespace

Program::Program(Platform& platform)
    : platform_(platform), recording_(std::make_unique<RecordingPlatform>(platform, history_)) {
    values_.setHookRunner([this](ControlId name, Event ev) { dispatch(name, ev); });
    values_.setRecorder(&history_);
}

Platform& Program::platform() {
    return *recording_;
}

namespace {
const char* EventName(Event ev) {
    switch (ev) {
        case Event::Click:
            return "Click";
        case Event::Change:
            return "Change";
        case Event::DblClick:
            return "DblClick";
        case Event::MouseMove:
            return "MouseMove";
        case Event::MouseDown:
            return "MouseDown";
        case Event::MouseUp:
            return "MouseUp";
        case Event::Show:
            return "Show";
        case Event::Close:
            return "Close";
        case Event::Timer:
            return "Timer";
        case Event::Exit:
            return "Exit";
    }
    return "?";
}
}  // namespace

void Program::on(ControlId control, Event ev, Handler handler) {
    // One handler per control and event: a second one would silently replace the first.
    if (!handlers_.try_emplace({control.str(), ev}, std::move(handler)).second)
        throw std::logic_error("second handler for " + control.str() + " " + EventName(ev));
}

void Program::on(ControlId control, Event ev, std::function<void()> handler) {
    on(control, ev, [h = std::move(handler)](const EventArgs&) { h(); });
}

void Program::replace(ControlId control, Event ev, std::function<void()> handler) {
    auto it = handlers_.find(std::pair<std::string_view, Event>(control.name(), ev));
    if (it == handlers_.end())
        throw std::logic_error("no handler to replace for " + control.str() + " " + EventName(ev));
    it->second = [h = std::move(handler)](const EventArgs&) { h(); };
}

bool Program::handles(ControlId control, Event ev) const {
    return handlers_.count(std::pair<std::string_view, Event>(control.name(), ev)) != 0;
}

void Program::dispatch(ControlId control, Event ev, const EventArgs& args) {
    auto it = handlers_.find(std::pair<std::string_view, Event>(control.name(), ev));
    if (it == handlers_.end()) return;
    Handler h = it->second;  // a handler may re-register handlers
    h(args);
}

bool Program::fire(ControlId control, Event ev, const EventArgs& args) {
    // Every event is its own handler, also one that arrives while a modal dialog of another
    // handler is showing: an error ends just this handler and is shown once.
    // The moves of one drag make one step; a timer's tick that changes nothing leaves a
    // typing or a drag open.
    bool drag = ev == Event::MouseMove && args.leftButton;
    History::Operation op(history_, drag ? "drag:" + control.str() : "", ev != Event::Timer);
    return guard([&] { dispatch(control, ev, args); });
}

bool Program::guard(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const IoError& e) {
        showError(e);
    } catch (const InvalidNumber& e) {
        showError(e);
    }
    return false;
}

std::optional<std::string> Program::askFile(const std::string& title, const std::string& initialDir,
                                            const std::string& filter,
                                            const std::string& fileName) {
    return platform_.openFile(OpenDialogState{title, initialDir, filter, fileName});
}

void Program::showError(const std::exception& e) {
    platform_.showError(ErrorText(*this, e));
}

std::optional<std::string> Program::engineFile(const std::string& relative) const {
    InsidePath r = PathInside(state_.MugenDir, relative);
    if (!r.link.empty() && r.target.empty()) {
        // A link whose end cannot be found: a loop.
        tellOnce("outside:" + r.link,
                 Tr(values_, "error.link.loops", {DisplayPath(r.refused), DisplayPath(r.link)}));
    } else if (!r.link.empty()) {
        // Letter case aside: the engine folder is kept upper-cased, the link as it is on disk.
        std::string why = UpperCase(r.link) == UpperCase(r.refused)
                              ? Tr(values_, "why.link.file", {r.target})
                              : Tr(values_, "why.link.folder", {DisplayPath(r.link), r.target});
        tellOnce("outside:" + r.link, Tr(values_, "error.outside", {DisplayPath(r.refused), why}));
    }
    return r.path;
}

std::optional<std::string> Program::engineFile(const std::string& folder,
                                               const std::string& value) const {
    if (NamesRoot(value)) return std::nullopt;
    return engineFile(folder + value);
}

ConfinedFolder Program::engineFolder() const {
    return ConfinedFolder(state_.MugenDir);
}

void Program::tellOnce(const std::string& key, const std::string& message) const {
    // Paths are matched without regard to letter case, as everywhere in the program.
    if (told_.insert(UpperCase(key)).second) platform_.showError(message);
}

}  // namespace quarlen
