// Nothing lost behind the player's back: the questions before edits are lost, a file
// changed on disk since it was read, and the status line after a save, restore or repair.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/preview.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "app/editing.h"
#include "app/startup.h"
#include "platform/files.h"
#include "test_support.h"
#include "text/encoding.h"
#include "text/text.h"

using namespace quarlen;
using namespace quarlen::test;
namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"data/mugen.cfg", "data/select.def", "data/system.def",
                              "data/fight.def"};

std::map<std::string, std::string> Files(Harness& h) {
    std::map<std::string, std::string> out;
    for (const char* f : kFiles) out[f] = ReadBytes(h.engine() / f);
    out["rzk.cfg"] = ReadBytes(h.dir.path() / "rzk.cfg");
    return out;
}

// Changes a file behind the program's back without changing its size or its time.
void ChangeBehind(const fs::path& file) {
    auto time = fs::last_write_time(file);
    std::string bytes = ReadBytes(file);
    size_t at = bytes.find("kfm");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 3, "KFX");
    WriteBytes(file, bytes);
    fs::last_write_time(file, time);
}

std::string Status(Harness& h) {
    return h.v().text(ctl::StatusLine);
}

}  // namespace

TEST(Unsaved, ViewOptionsAreNoEdits) {
    Harness h;
    for (ControlId view : {ctl::PreviewRealPictures, ctl::CheckRosterPortraits}) {
        SCOPED_TRACE(view.str());
        for (bool on : {false, true, false}) h.v().setChecked(view, on, Origin::User);
        EXPECT_FALSE(h.p().history().modified());
        EXPECT_FALSE(h.p().history().canUndo());
    }
}

TEST(Unsaved, CloseAsksOnlyWithEditsAndACancelWritesNothing) {
    Harness h;
    EXPECT_TRUE(MayClose(h.p()));
    EXPECT_TRUE(h.platform.questions.empty());

    h.p().fire(ctl::AddRandom, Event::Click);
    auto files = Files(h);
    struct Case {
        int answer;
        bool closes;
        bool writes;
    };
    for (const Case& c : {Case{2, false, false}, Case{1, true, false}, Case{0, true, true}}) {
        SCOPED_TRACE(c.answer);
        h.platform.answers = {c.answer};
        EXPECT_EQ(MayClose(h.p()), c.closes);
        ASSERT_FALSE(h.platform.questions.empty());
        EXPECT_EQ(h.platform.questions.back().answers,
                  (std::vector<std::string>{"Sauver", "Abandonner", "Annuler"}));
        EXPECT_EQ(Files(h) != files, c.writes);
    }
    EXPECT_FALSE(h.p().history().modified());
}

TEST(Unsaved, AFileChangedOnDiskIsNamedAndOverwrittenOnlyWhenThePlayerSays) {
    struct Case {
        int answer;  // overwrite, reload, cancel
        const char* roster;
        bool othersWritten;
    };
    for (const Case& c : {Case{0, "mine", true}, Case{1, "KFX", true}, Case{2, "KFX", false}}) {
        SCOPED_TRACE(c.answer);
        Harness h;
        h.v().setText(ctl::EditOptLife, "4321", Origin::User);
        h.v().editGrid(ctl::RosterGrid, [](Grid& g) { g.setCell(0, 0, "mine"); });
        const fs::path roster = h.engine() / "data" / "select.def";
        ChangeBehind(roster);
        std::string changed = ReadBytes(roster);

        h.platform.answers = {c.answer};
        h.p().fire(ctl::SaveButton, Event::Click);
        ASSERT_EQ(h.platform.questions.size(), 1u);
        EXPECT_NE(h.platform.questions[0].text.find(test::Shown("data/select.def")),
                  std::string::npos)
            << h.platform.questions[0].text;
        std::string saved = ReadBytes(roster);
        EXPECT_NE(saved.find(c.roster), std::string::npos);
        if (c.answer != 0) {
            EXPECT_EQ(saved, changed);
        }
        if (c.answer == 1) {
            EXPECT_EQ(UpperCase(h.v().cell(ctl::RosterGrid, 3, 0)), "KFX");
        }
        EXPECT_EQ(ReadBytes(h.engine() / "data" / "mugen.cfg").find("4321") != std::string::npos,
                  c.othersWritten);
        EXPECT_EQ(h.p().history().modified(), !c.othersWritten);

        // Once written or read again, the file is what the program knows: no question.
        h.platform.questions.clear();
        h.p().fire(ctl::SaveButton, Event::Click);
        EXPECT_EQ(h.platform.questions.size(), c.answer == 2 ? 1u : 0u);
    }
}

// The program notes what it read and wrote as it goes: a file changed behind its back after
// a save, or after the pages were read again, is still named by the next save.
TEST(Unsaved, AFileChangedAfterASaveOrAReloadIsStillNamed) {
    for (const char* file : kFiles) {
        for (bool reload : {false, true}) {
            SCOPED_TRACE(std::string(file) + (reload ? " after a reload" : " after a save"));
            Harness h;
            h.v().setText(ctl::EditOptLife, "4321", Origin::User);
            h.p().fire(ctl::SaveButton, Event::Click);
            if (reload) LoadAll(h.p());
            ASSERT_TRUE(h.platform.questions.empty());
            const fs::path path = h.engine() / file;
            auto time = fs::last_write_time(path);
            std::string bytes = ReadBytes(path);
            size_t at = bytes.find_first_of("0123456789");
            ASSERT_NE(at, std::string::npos);
            bytes[at] = bytes[at] == '0' ? '1' : '0';
            WriteBytes(path, bytes);
            fs::last_write_time(path, time);

            h.platform.answers = {2};
            h.p().fire(ctl::SaveButton, Event::Click);
            ASSERT_EQ(h.platform.questions.size(), 1u);
            EXPECT_NE(h.platform.questions[0].text.find(test::Shown(file)), std::string::npos)
                << h.platform.questions[0].text;
            EXPECT_EQ(ReadBytes(path), bytes);
        }
    }
}

// A file larger than one piece of the look before a save: a byte changed anywhere in it,
// size and time kept, is named; put back as it was, the file is the program's again.
TEST(Unsaved, ALargeFileChangedAtAnyByteIsNamed) {
    Harness h;
    const fs::path motif = h.engine() / "data" / "system.def";
    std::string original = ReadBytes(motif);
    for (int i = 0; original.size() < 200 * 1024 + 13; ++i)
        original += "; line " + std::to_string(i) + " of a long comment\r\n";
    WriteBytes(motif, original);
    LoadAll(h.p());
    h.p().fire(ctl::SaveButton, Event::Click);
    ASSERT_TRUE(h.platform.questions.empty());
    ASSERT_EQ(ReadBytes(motif), original);
    for (size_t at : {size_t{0}, size_t{64 * 1024 - 1}, size_t{64 * 1024}, size_t{64 * 1024 + 33},
                      original.size() - 1}) {
        SCOPED_TRACE(at);
        std::string changed = original;
        changed[at] = changed[at] == 'x' ? 'y' : 'x';
        auto time = fs::last_write_time(motif);
        WriteBytes(motif, changed);
        fs::last_write_time(motif, time);
        h.platform.questions.clear();
        h.platform.answers = {2};
        h.p().fire(ctl::SaveButton, Event::Click);
        ASSERT_EQ(h.platform.questions.size(), 1u);
        EXPECT_NE(h.platform.questions[0].text.find(test::Shown("data/system.def")),
                  std::string::npos);
        EXPECT_EQ(ReadBytes(motif), changed);
        WriteBytes(motif, original);
        h.platform.questions.clear();
        h.p().fire(ctl::SaveButton, Event::Click);
        EXPECT_TRUE(h.platform.questions.empty());
    }
}

// Both play buttons save first: a save the player cancels starts no engine.
TEST(Unsaved, ACancelledSaveStartsNoEngine) {
    for (const char* button : {"btPlay", "Button3"}) {
        SCOPED_TRACE(button);
        Harness h;
        h.v().setText(ctl::EditOptLife, "4321", Origin::User);
        ChangeBehind(h.engine() / "data" / "select.def");
        h.platform.answers = {2};  // cancel at the changed-on-disk question
        h.p().fire(ControlId(button), Event::Click);
        EXPECT_EQ(h.platform.questions.size(), 1u);
        EXPECT_TRUE(h.platform.starts.empty());
        EXPECT_EQ(ReadBytes(h.engine() / "data" / "mugen.cfg").find("4321"), std::string::npos);

        h.platform.answers = {0};  // overwrite: saved, then started
        h.p().fire(ControlId(button), Event::Click);
        EXPECT_EQ(h.platform.starts.size(), 1u);
    }
}

TEST(Unsaved, StatusLineSaysWhatWasWrittenAndWhatNotAndWhy) {
    Harness h;
    h.v().setChecked(ctl::CheckFight, false, Origin::User);
    fs::remove(h.engine() / "data" / "select.def");
    h.p().fire(ctl::SaveButton, Event::Click);
    // Files named as on disk; one that is not there as the roster names it.
    EXPECT_EQ(Status(h),
              Shown("Sauv\xE9 : data/mugen.cfg, data/system.def, rzk.cfg. Non sauv\xE9 : "
                    "data/SELECT.DEF (fichier absent); data/fight.def (page d\xE9sactiv\xE9"
                    "e)."));
    // The next edit clears it.
    h.v().setText(ctl::EditOptLife, "99", Origin::User);
    EXPECT_EQ(Status(h), "");

    // A file whose load stopped on a bad value is not written over.
    Harness g(true, false);
    const fs::path cfg = g.engine() / "data" / "mugen.cfg";
    std::string text = ReadBytes(cfg);
    text.replace(text.find("WAVCHANNELS=12"), 14, "WAVCHANNELS=12a");
    WriteBytes(cfg, text);
    WriteBytes(g.dir.path() / "rzk.cfg", Crlf({g.mugenDir(), "ING"}));
    g.p().fire(ctl::MainWindow, Event::Show);
    g.p().fire(ctl::SaveButton, Event::Click);
    // rzk.cfg had nothing to change: it is not said to be saved.
    EXPECT_EQ(Status(g).rfind(Shown("Saved: data/select.def, data/system.def, data/fight.def. "
                                    "Not saved: data/mugen.cfg (file never loaded completely)."),
                              0),
              0u)
        << Status(g);
    EXPECT_EQ(ReadBytes(cfg), text);
}

// A page whose file stopped loading at a bad value: its edits stay marked as unsaved after a
// save that had to leave the file, the player is told which file, why and what to do, and
// closing still asks. Once the file is fixed and the page read again, a save clears the mark.
TEST(Unsaved, EditsOnAPageWhoseFileDidNotLoadWholeStayUnsaved) {
    Harness h(true, false);
    const fs::path cfg = h.engine() / "data" / "mugen.cfg";
    const std::string good = ReadBytes(cfg);
    std::string bad = good;
    bad.replace(bad.find("WAVCHANNELS=12"), 14, "WAVCHANNELS=12a");
    WriteBytes(cfg, bad);
    WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), "ING"}));
    h.p().fire(ctl::MainWindow, Event::Show);
    ASSERT_EQ(h.platform.errors.size(), 1u);  // the load's own error
    h.v().setText(ctl::EditOptLife, "55", Origin::User);
    h.p().fire(ctl::SaveButton, Event::Click);

    ASSERT_EQ(h.platform.errors.size(), 2u);
    const std::string& told = h.platform.errors[1];
    for (const char* part : {"data\\mugen.cfg", "12a", "Fix the value", "reload the page"})
        EXPECT_NE(told.find(part), std::string::npos) << part << " in: " << told;
    EXPECT_EQ(ReadBytes(cfg), bad);
    EXPECT_TRUE(h.p().history().modified());
    EXPECT_EQ(h.v().text(ctl::MainWindow).rfind("*", 0), 0u);
    h.platform.answers = {2};  // Cancel
    EXPECT_FALSE(MayClose(h.p()));
    ASSERT_EQ(h.platform.questions.size(), 1u);

    // Fixed and read again (the page switched off and on), the page saves and the mark goes.
    WriteBytes(cfg, good);
    h.v().setChecked(ctl::CheckSetup, false, Origin::User);
    h.v().setChecked(ctl::CheckSetup, true, Origin::User);
    h.v().setText(ctl::EditOptLife, "55", Origin::User);
    h.p().fire(ctl::SaveButton, Event::Click);
    EXPECT_EQ(h.platform.errors.size(), 2u);
    EXPECT_NE(ReadBytes(cfg).find("LIFE=55"), std::string::npos);
    EXPECT_FALSE(h.p().history().modified());
}

TEST(Unsaved, RestoreAsksSaysWhatItReplacedAndWithEditsSavesOrDiscardsFirst) {
    Harness h;
    const fs::path cfg = h.engine() / "data" / "mugen.cfg";
    const std::string original = ReadBytes(cfg);
    WriteBytes(cfg, original + "; changed\r\n");

    // Without edits: a plain question; cancel copies nothing.
    h.platform.answers = {1};
    h.p().fire(ctl::RestoreSetupButton, Event::Click);
    ASSERT_EQ(h.platform.questions.size(), 1u);
    EXPECT_EQ(h.platform.questions[0].answers, (std::vector<std::string>{"Restaurer", "Annuler"}));
    EXPECT_NE(h.platform.questions[0].text.find("DATA\\MUGEN.CFG"), std::string::npos);
    EXPECT_NE(h.platform.questions[0].text.find("DATA\\MUGEN.backupRZK"), std::string::npos);
    EXPECT_EQ(ReadBytes(cfg), original + "; changed\r\n");

    h.p().fire(ctl::RestoreSetupButton, Event::Click);
    EXPECT_EQ(ReadBytes(cfg), original);
    EXPECT_EQ(Status(h), "DATA\\MUGEN.CFG restaur\xE9 depuis DATA\\MUGEN.backupRZK.");

    // With an edit on another page: discard reads every page again from its file.
    h.p().fire(ctl::AddRandom, Event::Click);
    const std::string roster = ReadBytes(h.engine() / "data" / "select.def");
    h.platform.answers = {1};
    h.p().fire(ctl::RestoreSetupButton, Event::Click);
    EXPECT_EQ(h.platform.questions.back().answers.size(), 3u);
    EXPECT_FALSE(h.p().history().modified());
    EXPECT_EQ(h.v().grid(ctl::RosterGrid).rowCount(), 3);
    EXPECT_EQ(ReadBytes(h.engine() / "data" / "select.def"), roster);

    // Save first: the edit reaches its file before the restore.
    h.p().fire(ctl::AddRandom, Event::Click);
    h.platform.answers = {0};
    h.p().fire(ctl::RestoreSetupButton, Event::Click);
    EXPECT_NE(ReadBytes(h.engine() / "data" / "select.def"), roster);
    EXPECT_FALSE(h.p().history().modified());

    // No backup: nothing copied, and the status says so.
    fs::remove(h.engine() / "data" / "MUGEN.backupRZK");
    h.p().fire(ctl::RestoreSetupButton, Event::Click);
    EXPECT_EQ(Status(h),
              "Pas de sauvegarde DATA\\MUGEN.backupRZK : DATA\\MUGEN.CFG n'a pas chang\xE9.");
}

TEST(Unsaved, StageRepairSaysWhichFileItChanged) {
    Harness h;
    h.platform.fileAnswers = {ProgramPath((h.engine() / "stages" / "street.def").string())};
    h.platform.modalScripts["TfDlgErroStage"] = [](Program& p) {
        p.fire(ctl::StageRepairFix, Event::Click);
        return ModalResult::None;
    };
    h.p().fire(ctl::AddStage, Event::Click);
    EXPECT_NE(Status(h).find("street.def"), std::string::npos) << Status(h);
    EXPECT_EQ(Status(h).rfind(W("Fichier du décor corrigé : "), 0), 0u);
}
