// The edit history: every kind of edit undone and redone exactly, steps and merging, the
// clean point and the unsaved marker.
#include "app/history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/motif.h"
#include "app/controls/preview.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "platform/files.h"
#include "preview/preview.h"
#include "test_support.h"

using namespace quarlen;
using namespace quarlen::test;
namespace fs = std::filesystem;

namespace {

// Every control of the pages, as a whole value; what only shows the program's state is
// left out.
std::map<std::string, Control> Pages(const FormValues& v) {
    // An undo itself changes the title's marker and which of the two buttons are enabled. Compared
    // along with the pages, these would show a difference even after an exact undo.
    static const std::set<std::string> kState = {"TfMain", "btUndo", "btRedo", "LabelStatus",
                                                 "ListModels"};
    // Holds copies, so a snapshot taken before an edit stays as it was while the form changes.
    std::map<std::string, Control> out;
    for (const std::string& name : v.names())
        if (name.find('.') == std::string::npos && !kState.count(name))
            out.emplace(name, v.get(ControlId(name)));
    return out;
}

// The names whose values differ, for a readable failure.
std::vector<std::string> Differ(const std::map<std::string, Control>& a,
                                const std::map<std::string, Control>& b) {
    // A name missing from b counts as a difference. That is tested before the values are compared,
    // because at() throws for an unknown name.
    std::vector<std::string> out;
    for (const auto& [name, c] : a)
        if (!b.count(name) || !(b.at(name) == c)) out.push_back(name);
    return out;
}

std::string Engine(Harness& h, const std::string& relative) {
    return ProgramPath((h.engine() / relative).string());
}

// The button counts as held unless told otherwise, so several calls in a row act as one drag.
void Move(Program& p, int x, int y, bool left = true) {
    EventArgs a;
    a.x = x;
    a.y = y;
    a.leftButton = left;
    p.fire(ctl::PreviewPicture, Event::MouseMove, a);
}

void ShowPreview(Harness& h) {
    h.v().setIndex(ctl::SelectScreenPages, 3, Origin::User);
    SettlePreview(h.p());  // the pictures read, as the window shows them a moment later
}

// The index is set before the click is fired, so that whatever the click runs already finds the
// new choice.
void PickTemplate(Program& p, int index) {
    p.values().setIndex(ctl::PreviewTemplates, index);
    p.fire(ctl::PreviewTemplates, Event::Click);
}

// A second motif below DATA with a fight file of its own.
void WriteKofMotif(Harness& h) {
    // The bytes are those of the engine's own motif, so the two differ only in their folder until
    // a test changes one of them.
    std::string motif = ReadBytes(h.engine() / "data" / "system.def");
    WriteBytes(h.engine() / "data" / "kof" / "system.def", motif);
}

// One row of the table behind the undo and redo test. The edit may fire many events but must end
// up as exactly one step; a null prepare means the edit runs on the form as the harness starts it.
struct EditCase {
    const char* name;
    std::function<void(Harness&)> prepare;  // before the edit, not part of it
    std::function<void(Harness&)> edit;
};

// Built once and shared. The functions capture nothing and work on the harness they are given, so
// no case can depend on an earlier one.
const std::vector<EditCase>& EditCases() {
    static const std::vector<EditCase> cases = {
        {"typing a value key by key", nullptr,
         [](Harness& h) {
             // Three changes to one field that have to merge: one undo goes back to the value
             // before "1", not to "12".
             for (const char* t : {"1", "12", "123"})
                 h.v().setText(ctl::EditOptLife, t, Origin::User);
         }},
        {"picking in a box", nullptr,
         [](Harness& h) { h.v().setIndex(ctl::ComboVidDepth, 0, Origin::User); }},
        {"a check box with a click hook", nullptr,
         [](Harness& h) {
             // Flips whatever state the box is in, so the case is a real change without knowing
             // the starting value.
             h.v().setChecked(ctl::P1UseJoystick, !h.v().checked(ctl::P1UseJoystick), Origin::User);
         }},
        {"switching a page off", nullptr,
         [](Harness& h) { h.v().setChecked(ctl::CheckFight, false, Origin::User); }},
        {"switching a page on reloads its file",
         [](Harness& h) {
             // Deleting a row makes the roster differ from its file. Switching the page on then
             // changes more than the tick, and one undo has to bring back the shortened roster
             // too.
             h.v().setChecked(ctl::CheckSelect, false, Origin::User);
             h.p().fire(ctl::DelChar, Event::Click);
         },
         [](Harness& h) { h.v().setChecked(ctl::CheckSelect, true, Origin::User); }},
        {"the language", nullptr,
         [](Harness& h) { h.v().setIndex(ctl::LanguageChoice, 1, Origin::User); }},
        {"a memo", nullptr,
         [](Harness& h) {
             h.v().setLines(ctl::MemoTitleBG, {"[TitleBG Def]", "spr = x.sff"}, Origin::User);
         }},
        {"random slot", nullptr, [](Harness& h) { h.p().fire(ctl::AddRandom, Event::Click); }},
        {"space", nullptr, [](Harness& h) { h.p().fire(ctl::AddSpace, Event::Click); }},
        {"delete a roster row", [](Harness& h) { h.v().setSelectedRow(ctl::RosterGrid, 1); },
         [](Harness& h) { h.p().fire(ctl::DelChar, Event::Click); }},
        {"move a row up and down", [](Harness& h) { h.v().setSelectedRow(ctl::RosterGrid, 1); },
         [](Harness& h) { h.p().fire(ctl::CharUp, Event::Click); }},
        {"move a row down", nullptr, [](Harness& h) { h.p().fire(ctl::CharDown, Event::Click); }},
        {"sort the roster", nullptr, [](Harness& h) { h.p().fire(ctl::SortChar, Event::Click); }},
        {"delete a stage", nullptr, [](Harness& h) { h.p().fire(ctl::DelStage, Event::Click); }},
        {"sort the stages", nullptr, [](Harness& h) { h.p().fire(ctl::SortStage, Event::Click); }},
        {"add a stage after its repair", nullptr,
         [](Harness& h) {
             // The file answer and the dialog's script have to be in place before the click, since
             // both are used while AddStage is still running. The repair click inside the dialog
             // and the added stage count as one step together.
             h.platform.fileAnswers = {Engine(h, "stages/street.def")};
             h.platform.modalScripts["TfDlgErroStage"] = [](Program& p) {
                 p.fire(ctl::StageRepairFix, Event::Click);
                 return ModalResult::None;
             };
             h.p().fire(ctl::AddStage, Event::Click);
         }},
        {"add a character through its dialog", nullptr,
         [](Harness& h) {
             h.platform.fileAnswers = {Engine(h, "chars/ryo/ryo.def")};
             h.platform.modalScripts["TfAddChar"] = [](Program& p) {
                 // The order number is a field of the dialog and makes no step of its own; the
                 // roster change is what gets recorded.
                 p.values().setText(ctl::AddCharOrder, "2", Origin::User);
                 p.fire(ctl::AddCharOk, Event::Click);
                 return ModalResult::None;
             };
             h.p().fire(ctl::AddChar, Event::Click);
         }},
        {"add all found characters", nullptr,
         [](Harness& h) {
             // The order matters: marking needs the found list, and adding needs the marks.
             // Finding and marking leave no step, so the case still comes to one.
             h.platform.modalScripts["TfAutoSearch"] = [](Program& p) {
                 p.fire(ctl::AutoSearchFindAll, Event::Click);
                 p.fire(ctl::AutoSearchMarkAll, Event::Click);
                 p.fire(ctl::AutoSearchAddMarked, Event::Click);
                 return ModalResult::None;
             };
             h.p().fire(ctl::AutoSearchButton, Event::Click);
         }},
        {"add and delete an addon", nullptr,
         [](Harness& h) {
             h.platform.fileAnswers = {Engine(h, "data/kof/system.def")};
             h.p().fire(ctl::AddonAdd, Event::Click);
         }},
        {"a preview drag", ShowPreview,
         [](Harness& h) {
             // Grab the first icon and pull it across in several moves.
             for (int x = 40; x <= 70; x += 10) Move(h.p(), x, 50);
         }},
        {"a template", ShowPreview, [](Harness& h) { PickTemplate(h.p(), 2); }},
        {"automatic scale", ShowPreview,
         [](Harness& h) { h.v().setChecked(ctl::AutoScale, true, Origin::User); }},
        {"apply the preview",
         [](Harness& h) {
             // Picking a template is an edit of its own, which is why it belongs to the
             // preparation. The step count is taken afterwards, and only the apply is measured.
             ShowPreview(h);
             PickTemplate(h.p(), 3);
         },
         [](Harness& h) { h.p().fire(ctl::PreviewApply, Event::Click); }},
        {"the joystick capture", nullptr,
         [](Harness& h) {
             h.platform.modalScripts["TfJoystick"] = [](Program& p) {
                 p.fire(ctl::JoystickButton3, Event::Click);
                 return ModalResult::None;
             };
             h.p().fire(ctl::P1JOYA, Event::Click);
         }},
        {"a motif picked with its nested loads", WriteKofMotif,
         [](Harness& h) {
             // Picking the motif loads further files within the same click. Their changes have to
             // join the click's step, or one undo would give back only part of them.
             h.platform.fileAnswers = {Engine(h, "data/kof/system.def")};
             h.p().fire(ctl::MotifBrowse, Event::Click);
         }},
    };
    return cases;
}

}  // namespace

// Each case gets a fresh harness and goes through edit, undo and redo, with the pages compared as
// whole values at each stop. Undo and redo are pressed as buttons, so their click handling is
// covered as well.
TEST(History, EveryKindOfEditIsOneStepThatUndoAndRedoGiveBackExactly) {
    for (const EditCase& c : EditCases()) {
        SCOPED_TRACE(c.name);
        Harness h;
        History& hist = h.p().history();
        if (c.prepare) c.prepare(h);
        // Read after the preparation, which may have made steps of its own, such as the template
        // picked before the preview is applied.
        size_t steps = hist.stepCount();
        bool modifiedBefore = hist.modified();
        auto before = Pages(h.v());

        c.edit(h);
        auto after = Pages(h.v());
        // Without this, an edit that did nothing would pass the comparisons below, as before and
        // after would be equal.
        ASSERT_FALSE(Differ(before, after).empty()) << "the edit changed nothing";
        EXPECT_EQ(hist.stepCount(), steps + 1);
        EXPECT_TRUE(hist.modified());

        ASSERT_TRUE(h.p().fire(ctl::UndoButton, Event::Click));
        EXPECT_EQ(Differ(before, Pages(h.v())), std::vector<std::string>{});
        // Compared with the earlier state rather than with false, because a preparation that
        // edited something leaves the program modified even after the undo.
        EXPECT_EQ(hist.modified(), modifiedBefore);

        ASSERT_TRUE(h.p().fire(ctl::RedoButton, Event::Click));
        EXPECT_EQ(Differ(after, Pages(h.v())), std::vector<std::string>{});
        EXPECT_TRUE(hist.modified());
        EXPECT_TRUE(h.platform.errors.empty());
    }
}

// Counts steps while the same field is typed into, with different events in between, to pin down
// what closes an open step.
TEST(History, TypingMergesUntilSomethingElseHappens) {
    Harness h;
    History& hist = h.p().history();
    FormValues& v = h.v();
    v.setText(ctl::EditOptLife, "5", Origin::User);
    v.setText(ctl::EditOptLife, "55", Origin::User);
    EXPECT_EQ(hist.stepCount(), 1u);
    // A timer's tick leaves the typing open; a click, a focus loss or another field end it.
    h.p().fire(ctl::JoystickPoll, Event::Timer);
    v.setText(ctl::EditOptLife, "555", Origin::User);
    EXPECT_EQ(hist.stepCount(), 1u);
    // Closes the open step without changing a value, so "5555" starts step 2 although the field is
    // the same.
    hist.breakMerge();
    v.setText(ctl::EditOptLife, "5555", Origin::User);
    EXPECT_EQ(hist.stepCount(), 2u);
    // The other field makes step 3. Going back to the first one makes step 4, since its earlier
    // step is no longer the latest and cannot take more typing.
    v.setText(ctl::EditOptTime, "77", Origin::User);
    v.setText(ctl::EditOptLife, "1", Origin::User);
    EXPECT_EQ(hist.stepCount(), 4u);

    // Typed back to what it was: the step is gone, not an empty step left to undo.
    Harness g;
    // The starting text is read from the form, so the test does not depend on what the harness's
    // configuration holds.
    std::string life = g.v().text(ctl::EditOptLife);
    g.v().setText(ctl::EditOptLife, life + "0", Origin::User);
    g.v().setText(ctl::EditOptLife, life, Origin::User);
    EXPECT_EQ(g.p().history().stepCount(), 0u);
    EXPECT_FALSE(g.p().history().modified());
}

// Modified means being away from the clean point, not having steps: a save moves that point to the
// current step, and both undo and redo can leave it or reach it again.
TEST(History, CleanPointFollowsLoadsSavesUndoAndRedo) {
    Harness h;
    History& hist = h.p().history();
    FormValues& v = h.v();
    // The start is a load: nothing to undo, nothing modified, no marker.
    EXPECT_EQ(hist.stepCount(), 0u);
    EXPECT_FALSE(hist.modified());
    EXPECT_EQ(v.text(ctl::MainWindow), "Quarlen MUGEN Configuration");
    EXPECT_FALSE(v.get(ctl::UndoButton).enabled);

    h.p().fire(ctl::AddRandom, Event::Click);
    EXPECT_EQ(v.text(ctl::MainWindow), "*Quarlen MUGEN Configuration");
    EXPECT_TRUE(v.get(ctl::UndoButton).enabled);
    h.p().fire(ctl::UndoButton, Event::Click);
    EXPECT_FALSE(hist.modified());
    EXPECT_EQ(v.text(ctl::MainWindow), "Quarlen MUGEN Configuration");
    EXPECT_TRUE(v.get(ctl::RedoButton).enabled);

    // Redo brings the random slot back before the save, so the clean point now sits after step 1
    // instead of at the start.
    h.p().fire(ctl::RedoButton, Event::Click);
    h.p().fire(ctl::SaveButton, Event::Click);
    EXPECT_FALSE(hist.modified());
    EXPECT_EQ(v.text(ctl::MainWindow), "Quarlen MUGEN Configuration");
    // Undoing past the save is an edit again; redoing comes back to the saved values.
    h.p().fire(ctl::UndoButton, Event::Click);
    // The form is back at its starting values, but the file now holds the random slot, so the two
    // differ.
    EXPECT_TRUE(hist.modified());
    h.p().fire(ctl::RedoButton, Event::Click);
    EXPECT_FALSE(hist.modified());

    // A new edit after an undo drops what could be redone; the saved point is then lost.
    h.p().fire(ctl::UndoButton, Event::Click);
    // The space takes the place of the undone random slot, the very state that was saved. Undoing
    // it leads to the start, which is not what is on disk, so the program stays modified with no
    // way back to the clean point.
    h.p().fire(ctl::AddSpace, Event::Click);
    EXPECT_FALSE(hist.canRedo());
    h.p().fire(ctl::UndoButton, Event::Click);
    EXPECT_TRUE(hist.modified());

    // Picking another engine folder reloads every page: a clean start again.
    h.platform.fileAnswers = {Engine(h, "mugen.exe")};
    // Queued before the click because the question comes up while the click is handled; the form
    // still counts as modified here.
    h.platform.answers.push_back(1);  // discard the edits
    h.p().fire(ctl::EngineFolderButton, Event::Click);
    EXPECT_EQ(hist.stepCount(), 0u);
    EXPECT_FALSE(hist.modified());
}

// A player's note in the motif, read in before any edit.
void AddMotifNote(Harness& h) {
    // The old text is read in full before the file is written, so the note can go in front of it
    // in the same file.
    const fs::path motif = h.engine() / "data" / "system.def";
    WriteBytes(motif, "; my own note\r\n" + ReadBytes(motif));
    // The harness has already loaded the page, so it is read again to take in the note. Clearing
    // the history afterwards makes this the starting point, with nothing to undo.
    h.p().files().load(h.p(), ctl::System);
    h.p().history().clear();
}

TEST(History, UndoingAMotifChangeGivesTheSystemPageBackWithItsOwnFile) {
    Harness h;
    AddMotifNote(h);
    WriteKofMotif(h);
    // Kept to show at the end that the save did not write to this motif.
    const std::string kof = ReadBytes(h.engine() / "data" / "kof" / "system.def");
    // Typed before the motif is picked, so there are two steps. The single undo below takes back
    // only the second and must leave this text standing.
    h.v().setText(ctl::SysEditSnd, "MINE.SND", Origin::User);
    h.platform.fileAnswers = {Engine(h, "data/kof/system.def")};
    h.p().fire(ctl::MotifBrowse, Event::Click);
    // Shows that the pick really replaced the page; otherwise finding the text again after the
    // undo would prove nothing.
    EXPECT_NE(h.v().text(ctl::SysEditSnd), "MINE.SND");

    h.p().fire(ctl::UndoButton, Event::Click);
    EXPECT_EQ(h.v().text(ctl::EditOptMotif), "DATA\\SYSTEM.DEF");
    EXPECT_EQ(h.v().text(ctl::SysEditSnd), "MINE.SND");
    // The undo has to restore which file the page belongs to as well as its values. With the
    // values alone, this save would put the text into the other motif.
    h.p().fire(ctl::SaveButton, Event::Click);
    // The edit went into the motif it belongs to, changing only its own line, as a save
    // without the motif change does; the other motif is untouched.
    Harness plain;
    // The same note and the same edit, without the motif change. Its saved file is the yardstick,
    // so the comparison covers every byte and not only the two texts searched for.
    AddMotifNote(plain);
    plain.v().setText(ctl::SysEditSnd, "MINE.SND", Origin::User);
    plain.p().fire(ctl::SaveButton, Event::Click);
    const std::string saved = ReadBytes(h.engine() / "data" / "system.def");
    EXPECT_NE(saved.find("MINE.SND"), std::string::npos);
    EXPECT_NE(saved.find("; my own note"), std::string::npos);
    EXPECT_EQ(saved, ReadBytes(plain.engine() / "data" / "system.def"));
    EXPECT_EQ(ReadBytes(h.engine() / "data" / "kof" / "system.def"), kof);
}

TEST(History, ADialogsOwnFieldsAreNoEditAndEachEventInsideItIsItsOwnStep) {
    Harness h;
    History& hist = h.p().history();
    // Typed into the add dialog and cancelled: nothing to undo.
    h.platform.fileAnswers = {Engine(h, "chars/ryo/ryo.def")};
    // The script runs while the dialog is open and stands in for the user, and the value it
    // returns is the dialog's result.
    h.platform.modalScripts["TfAddChar"] = [](Program& p) {
        p.values().setText(ctl::AddCharOrder, "2", Origin::User);
        return ModalResult::Cancel;
    };
    h.p().fire(ctl::AddChar, Event::Click);
    EXPECT_EQ(hist.stepCount(), 0u);

    // Two additions inside one search dialog: two steps.
    h.platform.modalScripts["TfAutoSearch"] = [](Program& p) {
        // The round is played twice, so the roster grows twice within one outer click. Each inner
        // event closes its own step; otherwise the click on the search button would gather both
        // additions into one.
        p.fire(ctl::AutoSearchFindAll, Event::Click);
        p.fire(ctl::AutoSearchMarkAll, Event::Click);
        p.fire(ctl::AutoSearchAddMarked, Event::Click);
        p.fire(ctl::AutoSearchFindAll, Event::Click);
        p.fire(ctl::AutoSearchMarkAll, Event::Click);
        p.fire(ctl::AutoSearchAddMarked, Event::Click);
        return ModalResult::None;
    };
    int rows = h.v().grid(ctl::RosterGrid).rowCount();
    h.p().fire(ctl::AutoSearchButton, Event::Click);
    EXPECT_EQ(hist.stepCount(), 2u);
    // Takes back only the second addition, so the roster is still longer than at the start. The
    // next undo removes the first and gives the starting count.
    h.p().fire(ctl::UndoButton, Event::Click);
    int once = h.v().grid(ctl::RosterGrid).rowCount();
    EXPECT_GT(once, rows);
    h.p().fire(ctl::UndoButton, Event::Click);
    EXPECT_EQ(h.v().grid(ctl::RosterGrid).rowCount(), rows);
}

// Once the limit is reached, each new step pushes out the oldest one, and with it the way back to
// the clean point.
TEST(History, StepsAreBoundedAndTheOldestGoFirst) {
    Harness h;
    History& hist = h.p().history();
    // Five edits more than the history holds, each a step of its own because clicks do not merge.
    // Undoing everything that is left still leaves those first five random slots in the roster.
    for (size_t i = 0; i < History::kMaxSteps + 5; ++i) h.p().fire(ctl::AddRandom, Event::Click);
    EXPECT_EQ(hist.stepCount(), History::kMaxSteps);
    while (hist.canUndo()) hist.undo();
    // The first edits are no longer there to undo, so the start is not reached again.
    EXPECT_TRUE(hist.modified());
}
