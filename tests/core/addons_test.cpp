// The motif field, its "..." button and the addon list: add, delete, load and play.
#include "app/addons.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/controls/app.h"
#include "app/controls/motif.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "app/settings_file.h"
#include "platform/errors.h"
#include "platform/line_files.h"
#include "test_support.h"

namespace fs = std::filesystem;
using namespace quarlen;
using namespace quarlen::test;

namespace {

// Reads column 0 of the addon grid from top to bottom. Blank rows are kept, so a list emptied by
// deleting compares equal to {""}, not to an empty vector.
std::vector<std::string> Entries(const FormValues& v) {
    std::vector<std::string> out;
    const Grid& g = v.grid(ctl::AddonGrid);
    for (int r = 0; r < g.rowCount(); ++r) out.push_back(g.cell(0, r));
    return out;
}

// Replaces the whole list, whatever it held, so a test can run many cases on one harness. The rows
// come first and the selection last, because `selected` counts in the new rows.
void SetEntries(FormValues& v, const std::vector<std::string>& entries, int selected) {
    v.editGrid(ctl::AddonGrid, [&](Grid& g) {
        g.reset(static_cast<int>(entries.size()));
        for (size_t r = 0; r < entries.size(); ++r) g.setCell(0, static_cast<int>(r), entries[r]);
    });
    v.setSelectedRow(ctl::AddonGrid, selected);
}

// Replaces the loaders with recorders.
std::vector<std::string>& RecordLoads(Program& p) {
    static std::vector<std::string> calls;
    calls.clear();
    for (Step loader : {Step::LoadSetup, Step::LoadSelect, Step::LoadSystem, Step::LoadFight}) {
        std::string name = StepName(loader);
        // The name is captured by value, since the local string ends with each pass of the loop.
        StandIn(p, loader, [name] { calls.push_back(name); });
    }
    return calls;
}

// The engine folder as the user's file dialog spells it (not upper-cased).
std::string Picked(Harness& h, const std::string& relative) {
    // Plain joining with no separator added, so `relative` is passed without a leading backslash.
    return h.mugenDir() + relative;
}

}  // namespace

TEST(Addons, AddTakesThePathBelowDataUpperCased) {
    Harness h;
    // The answer is queued before the click, because the click itself opens the dialog that takes
    // it.
    h.platform.fileAnswers.push_back(Picked(h, "data\\kof\\system.def"));
    EXPECT_TRUE(h.p().fire(ctl::AddonAdd, Event::Click));
    EXPECT_EQ(Entries(h.v()), std::vector<std::string>{"KOF\\SYSTEM.DEF"});

    const OpenDialogState& d = h.platform.dialogsShown.back();
    EXPECT_EQ(d.title, "Ajouter un addon");
    EXPECT_EQ(d.initialDir, h.p().state().MugenDir + "DATA\\");
    EXPECT_EQ(d.filter, "*.def|*.def");
    EXPECT_EQ(d.fileName, "system.def");

    // A file outside DATA is refused when picked, with a message that says where addons
    // go; a cancel adds nothing.
    for (const std::string& outside :
         {std::string("\\elsewhere\\x.def"), Picked(h, "chars\\x.def")}) {
        // Cleared on each pass so that the count of one below belongs to this file alone. The
        // first path lies outside the engine folder, the second inside it but in chars: being
        // below the engine is not enough for an addon.
        h.platform.errors.clear();
        h.platform.fileAnswers.push_back(outside);
        h.p().fire(ctl::AddonAdd, Event::Click);
        ASSERT_EQ(h.platform.errors.size(), 1u) << outside;
        EXPECT_NE(h.platform.errors[0].find("data"), std::string::npos) << h.platform.errors[0];
    }
    h.platform.fileAnswers.push_back(std::nullopt);
    h.p().fire(ctl::AddonAdd, Event::Click);
    // The list is checked once after the two refusals and the cancel, so a row added by any of
    // them would show here.
    EXPECT_EQ(Entries(h.v()), (std::vector<std::string>{"KOF\\SYSTEM.DEF"}));

    // The list reaches the settings file from line 4 on.
    WriteSettingsInFull(h.p());
    std::vector<std::string> lines = ReadWholeLines(h.p().state().SettingsPath);
    // One addon gives four lines in all, three before the list and one for the entry. It is an
    // ASSERT because lines[3] is read next.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "KOF\\SYSTEM.DEF");
}

// The new entry takes the selected index and pushes that row and those below it down: {"A", "B"}
// with row 1 selected gives A, NEW, B. A lone blank row is filled instead, so {""} stays at one
// row.
TEST(Addons, AddInsertsAtTheSelectedRow) {
    struct Case {
        std::vector<std::string> before;
        int selected;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {{""}, 0, {"NEW\\SYSTEM.DEF"}},
        {{"A", "B", "C", "D", "E"}, 2, {"A", "B", "NEW\\SYSTEM.DEF", "C", "D", "E"}},
        {{"A", "B"}, 0, {"NEW\\SYSTEM.DEF", "A", "B"}},
        {{"A", "B"}, 1, {"A", "NEW\\SYSTEM.DEF", "B"}},
    };
    Harness h;
    for (const Case& c : cases) {
        SetEntries(h.v(), c.before, c.selected);
        h.platform.fileAnswers.push_back(Picked(h, "DATA\\new\\system.def"));
        h.p().fire(ctl::AddonAdd, Event::Click);
        EXPECT_EQ(Entries(h.v()), c.after);
        // The index does not move, so the selection now stands on the entry just added.
        EXPECT_EQ(h.v().grid(ctl::AddonGrid).selected, c.selected);
    }
}

// Deleting the only row blanks it instead of removing it, so the grid never drops to zero rows
// here and a selected row still exists.
TEST(Addons, DeleteRemovesTheSelectedRowButKeepsOne) {
    struct Case {
        std::vector<std::string> before;
        int selected;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {{"ONLY"}, 0, {""}},
        {{"A", "B", "C"}, 2, {"A", "B"}},
        {{"A", "B", "C"}, 0, {"B", "C"}},
    };
    Harness h;
    for (const Case& c : cases) {
        SetEntries(h.v(), c.before, c.selected);
        h.p().fire(ctl::AddonDelete, Event::Click);
        EXPECT_EQ(Entries(h.v()), c.after);
        // Matters when the last row goes: with A, B, C and row 2 selected, two rows remain, so an
        // unchanged selection of 2 would point past the end.
        EXPECT_LT(h.v().grid(ctl::AddonGrid).selected, h.v().grid(ctl::AddonGrid).rowCount());
    }
}

TEST(Addons, LoadMakesTheEntryTheMotifAndReloadsWhateverTheSwitches) {
    Harness h;
    for (const char* check : {"CheckSystem", "CheckSelect", "CheckFight"})
        h.v().setChecked(ControlId(check), false);
    // LoadSetup is recorded too. Its absence from the expected lists shows that neither the change
    // hook nor the button runs it.
    auto& calls = RecordLoads(h.p());
    SetEntries(h.v(), {"KOF\\SYSTEM.DEF"}, 0);

    EXPECT_TRUE(h.p().fire(ctl::AddonLoad, Event::Click));
    EXPECT_EQ(h.v().text(ctl::EditOptMotif), "DATA\\KOF\\SYSTEM.DEF");
    EXPECT_EQ(h.v().text(ctl::MotifPathLabel), "DATA\\KOF\\SYSTEM.DEF");
    // The change hook loads the motif first, then the three loads of the button.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"LoadSystem", "LoadSystem", "LoadSelect", "LoadFight"}));

    // The same entry again changes no text, so only the button's own loads run.
    calls.clear();
    h.p().fire(ctl::AddonLoad, Event::Click);
    EXPECT_EQ(calls, (std::vector<std::string>{"LoadSystem", "LoadSelect", "LoadFight"}));

    // An empty list gives the motif "DATA\".
    SetEntries(h.v(), {""}, 0);
    h.p().fire(ctl::AddonLoad, Event::Click);
    EXPECT_EQ(h.v().text(ctl::EditOptMotif), "DATA\\");
    EXPECT_EQ(h.v().text(ctl::MotifPathLabel), "DATA\\");
}

TEST(Addons, PlaySavesThenStartsTheEngineWithTheEntry) {
    Harness h;
    std::vector<std::string> order;
    StandIn(h.p(), Step::WriteSettings, [&] { order.push_back("save"); });
    // A plain entry, a blank one, and one with a space and shell characters, to see how each
    // becomes an argument.
    SetEntries(h.v(), {"KOF\\SYSTEM.DEF", "", "KOF 2\\$(touch hacked)"}, 0);

    struct Case {
        const char* control;
        Event ev;
        int row;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"Button3", Event::Click, 0, {"-r", "KOF\\SYSTEM.DEF"}},
        {"StringGrid3", Event::DblClick, 0, {"-r", "KOF\\SYSTEM.DEF"}},
        {"Button3", Event::Click, 1, {"-r"}},
        {"Button3", Event::Click, 2, {"-r", "KOF 2\\$(touch hacked)"}},
    };
    for (const Case& c : cases) {
        // Both records start empty for each case, so exactly one save and one start must come from
        // this event.
        h.platform.starts.clear();
        order.clear();
        h.v().setSelectedRow(ctl::AddonGrid, c.row);
        EXPECT_TRUE(h.p().fire(ControlId(c.control), c.ev));
        EXPECT_EQ(order, std::vector<std::string>{"save"});
        ASSERT_EQ(h.platform.starts.size(), 1u);
        EXPECT_EQ(h.platform.starts[0].folder, h.p().state().MugenDir);
        // The entry must arrive as one element, with its space and "$(" untouched. A blank row
        // leaves "-r" alone, without an empty argument after it.
        EXPECT_EQ(h.platform.starts[0].args, c.args);
    }
}

TEST(Addons, PlayReallyStartsTheDemoEngineInItsFolder) {
    Harness h;
    // Runs the demo engine for real, so the arguments are seen as the started process receives
    // them.
    h.platform.reallyStart = true;
    SetEntries(h.v(), {"KOF\\SYSTEM.DEF", "$(touch hacked); echo x"}, 0);
    h.p().fire(ctl::AddonPlay, Event::Click);
    h.v().setSelectedRow(ctl::AddonGrid, 1);
    h.p().fire(ctl::AddonPlay, Event::Click);

    fs::path log = h.engine() / "mugen-run.log";
    std::string text;
    // The engine runs beside the test, so the log is polled: 200 tries of 20 ms, about 4 seconds
    // of waiting at most. The loop ends early once text from both runs is there; on a timeout the
    // checks below fail and print what was logged.
    for (int i = 0; i < 200; ++i) {
        text = ReadBytes(log);
        if (text.find("echo x") != std::string::npos &&
            text.find("SYSTEM.DEF") != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Each run logs its own lines; the two runs may finish in either order.
    EXPECT_NE(text.find("argc=2\narg=-r\narg=KOF\\SYSTEM.DEF\n"), std::string::npos) << text;
    EXPECT_NE(text.find("argc=2\narg=-r\narg=$(touch hacked); echo x\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("cwd=" + h.engine().string()), std::string::npos) << text;
    // Had a shell expanded the second entry, its touch would have left this file in the engine
    // folder, the working directory of the run.
    EXPECT_FALSE(fs::exists(h.engine() / "hacked"));
    EXPECT_TRUE(h.platform.errors.empty());
}

TEST(Addons, FailedSaveStartsNothing) {
    Harness h;
    // The exception stops the play before the start. It does not escape fire(), which returns
    // false and leaves one reported error.
    StandIn(h.p(), Step::WriteSettings, [] { throw IoError("rzk.cfg", "disk full"); });
    SetEntries(h.v(), {"KOF\\SYSTEM.DEF"}, 0);
    EXPECT_FALSE(h.p().fire(ctl::AddonPlay, Event::Click));
    EXPECT_TRUE(h.platform.starts.empty());
    EXPECT_EQ(h.platform.errors.size(), 1u);
}

TEST(Addons, MotifChangeReloadsTheMotifAndShowsIt) {
    Harness h;
    h.v().setChecked(ctl::CheckSystem, false);
    auto& calls = RecordLoads(h.p());
    h.v().setText(ctl::EditOptMotif, "data\\kof\\system.def");
    EXPECT_EQ(h.v().text(ctl::EditOptMotif), "DATA\\KOF\\SYSTEM.DEF");
    EXPECT_EQ(h.v().text(ctl::MotifPathLabel), "DATA\\KOF\\SYSTEM.DEF");
    // One load only, although the text changes twice: writing the upper-cased form back must not
    // set off another. It also runs with CheckSystem off.
    EXPECT_EQ(calls, std::vector<std::string>{"LoadSystem"});
    h.v().setText(ctl::EditOptMotif, "DATA\\KOF\\SYSTEM.DEF");
    EXPECT_EQ(calls.size(), 1u);
}

TEST(Addons, MotifBrowsePicksAMotifRelativeToTheEngine) {
    Harness h;
    auto& calls = RecordLoads(h.p());
    const std::string dir = h.p().state().MugenDir;
    h.v().setText(ctl::EditOptMotif, "DATA\\KOF\\SYSTEM.DEF");
    // Setting the motif has already recorded a load; it is dropped so that the check for no loads
    // sees only the browsing.
    calls.clear();

    // Picking the current motif again changes nothing and loads nothing.
    h.platform.fileAnswers.push_back(Picked(h, "data\\kof\\system.def"));
    h.p().fire(ctl::MotifBrowse, Event::Click);
    const OpenDialogState& d = h.platform.dialogsShown.back();
    EXPECT_EQ(d.title, "Choisir le motif (system.def)");
    EXPECT_EQ(d.initialDir, dir + "DATA\\KOF\\");
    EXPECT_EQ(d.filter, "*.def|*.def");
    EXPECT_EQ(d.fileName, "");
    EXPECT_TRUE(calls.empty());

    h.platform.fileAnswers.push_back(Picked(h, "data\\other.def"));
    h.p().fire(ctl::MotifBrowse, Event::Click);
    EXPECT_EQ(h.v().text(ctl::EditOptMotif), "DATA\\OTHER.DEF");
    EXPECT_EQ(h.v().text(ctl::MotifPathLabel), "DATA\\OTHER.DEF");

    // A motif without a folder opens the engine folder; a cancel keeps the motif.
    h.v().setText(ctl::EditOptMotif, "X.DEF");
    h.platform.fileAnswers.push_back(std::nullopt);
    h.p().fire(ctl::MotifBrowse, Event::Click);
    EXPECT_EQ(h.platform.dialogsShown.back().initialDir, dir);
    EXPECT_EQ(h.v().text(ctl::EditOptMotif), "X.DEF");

    // A file outside the engine folder is refused when picked, and the save never writes
    // an outside motif into mugen.cfg (one set by other means keeps the file's own).
    h.platform.fileAnswers.push_back(std::string("\\elsewhere\\motif.def"));
    h.p().fire(ctl::MotifBrowse, Event::Click);
    EXPECT_EQ(h.v().text(ctl::EditOptMotif), "X.DEF");
    ASSERT_EQ(h.platform.errors.size(), 1u);
    EXPECT_NE(h.platform.errors[0].find(test::Shown("/elsewhere/motif.def")), std::string::npos)
        << h.platform.errors[0];
    // Taken as bytes before the saves, so that any rewriting of the file would show, not just a
    // changed motif.
    const std::string before = ReadBytes(h.engine() / "data" / "mugen.cfg");
    // Three ways to point outside: a rooted path, climbing with "..", and a drive letter.
    for (const char* outside : {"\\ELSEWHERE\\MOTIF.DEF", "..\\..\\MOTIF.DEF", "D:\\MOTIF.DEF"}) {
        h.platform.errors.clear();
        h.v().setText(ctl::EditOptMotif, outside, Origin::User);
        h.p().fire(ctl::SaveButton, Event::Click);
        EXPECT_EQ(ReadBytes(h.engine() / "data" / "mugen.cfg"), before) << outside;
        EXPECT_FALSE(h.platform.errors.empty()) << outside;
    }
}

TEST(Addons, LoadedAddonMotifIsReadAndAnEntryOutsideTheEngineIsNot) {
    Harness h;
    // The real loaders run in this test. This starting value makes the later KOF.SFF proof that
    // the addon's own file was read.
    ASSERT_EQ(h.v().text(ctl::SysEditSpr), "SYSTEM.SFF");
    WriteBytes(h.engine() / "data/kof/system.def", Crlf({"[Files]", "spr = kof.sff"}));
    WriteBytes(h.dir.path() / "outside/system.def", Crlf({"[Files]", "spr = outside.sff"}));
    SetEntries(h.v(), {"KOF\\SYSTEM.DEF", "..\\..\\OUTSIDE\\SYSTEM.DEF"}, 0);

    EXPECT_TRUE(h.p().fire(ctl::AddonLoad, Event::Click));
    EXPECT_EQ(h.v().text(ctl::SysEditSpr), "KOF.SFF");

    // Climbing out of the engine folder finds no file, however real the file is.
    h.v().setSelectedRow(ctl::AddonGrid, 1);
    EXPECT_TRUE(h.p().fire(ctl::AddonLoad, Event::Click));
    EXPECT_EQ(h.v().text(ctl::EditOptMotif), "DATA\\..\\..\\OUTSIDE\\SYSTEM.DEF");
    EXPECT_NE(h.v().text(ctl::SysEditSpr), "OUTSIDE.SFF");
    // A motif that is not found counts as no error: the click still succeeds and nothing is
    // reported.
    EXPECT_TRUE(h.platform.errors.empty());
}
