#include "app/editing.h"

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/controls/preview.h"
#include "app/controls/roster.h"
#include "app/program.h"
#include "app/save_play.h"
#include "app/subsystems.h"

namespace quarlen {

namespace {

// Where the edit history stood when the status line was last written; written during an
// operation, where it stands once that operation is over.
struct StatusMark {
    size_t position = 0, steps = 0;
    bool pending = false;
};

// The window title with "*" in front while the pages hold edits not saved.
void ShowModified(Program& p) {
    FormValues& v = p.values();
    std::string title = v.text(ctl::MainWindow);
    if (!title.empty() && title[0] == '*') title.erase(0, 1);
    if (p.history().modified()) title.insert(0, "*");
    v.setCaption(ctl::MainWindow, title);
    v.setEnabled(ctl::UndoButton, p.history().canUndo());
    v.setEnabled(ctl::RedoButton, p.history().canRedo());
    // What the last save or restore did is no longer the whole story after an edit.
    StatusMark& mark = p.ext<StatusMark>();
    const History& h = p.history();
    if (mark.pending)
        mark = {h.position(), h.stepCount(), false};
    else if (h.position() != mark.position || h.stepCount() != mark.steps)
        v.setCaption(ctl::StatusLine, "");
}

}  // namespace

void ShowStatus(Program& p, const std::string& text) {
    const History& h = p.history();
    p.ext<StatusMark>() = {h.position(), h.stepCount(), h.inOperation()};
    p.values().setCaption(ctl::StatusLine, text);
}

bool SettleUnsaved(Program& p, const std::string& question) {
    if (!p.history().modified()) return true;
    int answer = p.platform().ask({Tr(p.values(), question),
                                   {Tr(p.values(), "answer.save"), Tr(p.values(), "answer.discard"),
                                    Tr(p.values(), "answer.cancel")}});
    if (answer == 0) {
        SaveAll(p);
        // A save the player cancelled (a file changed on disk) keeps the edits unsaved.
        return !p.history().modified();
    }
    return answer == 1;
}

bool MayClose(Program& p) {
    bool ok = false;
    History::Operation op(p.history());
    p.guard([&] { ok = SettleUnsaved(p, "ask.close"); });
    return ok;
}

void AsCleanLoad(Program& p, const std::function<void()>& load) {
    History& h = p.history();
    struct Cleared {
        History& h;
        ~Cleared() { h.clear(); }
    } cleared{h};
    History::Pause pause(h);
    load();
}

void RegisterEditing(Program& p) {
    FormValues& v = p.values();
    History& h = p.history();
    v.defineCaption(ctl::UndoButton, "Desfazer").enabled = false;
    v.defineCaption(ctl::RedoButton, "Refazer").enabled = false;
    p.on(ctl::UndoButton, Event::Click, [&p] { p.history().undo(); });
    p.on(ctl::RedoButton, Event::Click, [&p] { p.history().redo(); });
    v.defineCaption(ctl::StatusLine, "");

    // What shows the program's state rather than the player's values (the template list
    // is a pop-up whose pick is the template's edit), and the view options, which change
    // what is shown and no file.
    for (ControlId name : {ctl::MainWindow, ctl::UndoButton, ctl::RedoButton, ctl::StatusLine,
                           ctl::PreviewActivation, ctl::PreviewError, ctl::PreviewTemplates,
                           ctl::PreviewRealPictures, ctl::PreviewPictureNotes,
                           ctl::PreviewPicturesPending, ctl::CheckRosterPortraits})
        h.ignore(name);

    // Which file each page holds goes with the page's values: an undone motif change gives
    // the System page back with its own file, so a save writes it there.
    h.keepWithLoads([&p] {
        ProgramState& s = p.state();
        return [&s, loads = s.completeLoad, p1 = s.P1KeyValues, p2 = s.P2KeyValues] {
            s.completeLoad = loads;
            s.P1KeyValues = p1;
            s.P2KeyValues = p2;
        };
    });
    h.setListener([&p] { ShowModified(p); });
    // The view options keep no history, so an undone language change gives them their
    // captions again here.
    h.addAfterReplay([&p] { ApplyChosenCaptions(p); });
}

}  // namespace quarlen
