// One-time backups of the four standard engine files and the restore buttons.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "app/app_steps.h"
#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/setup.h"
#include "test_support.h"
#include "text/encoding.h"

namespace fs = std::filesystem;
using namespace quarlen;
using namespace quarlen::test;

namespace {

struct Pair {
    const char* file;    // below the engine folder, as the demo spells it
    const char* backup;  // as the program names it
    const char* button;
    const char* check;
    Step loader;
};
const Pair kPairs[] = {
    {"data/select.def", "data/SELECT.backupRZK", "btBackupSelect", "CheckSelect", Step::LoadSelect},
    {"data/mugen.cfg", "data/MUGEN.backupRZK", "btBackupSetup", "CheckSetup", Step::LoadSetup},
    {"data/system.def", "data/SYSTEM.backupRZK", "btBackupSystem", "CheckSystem", Step::LoadSystem},
    {"data/fight.def", "data/FIGHT.backupRZK", "btBackupFight", "CheckFight", Step::LoadFight},
};

// Replaces the loaders with recorders, so a test sees what was loaded and when.
struct LoadLog {
    std::vector<std::string> calls;
    std::vector<bool> backupsPresent;  // at each call: were all four backups there?
};

void RecordLoads(Harness& h, LoadLog& log) {
    for (const Pair& pair : kPairs) {
        std::string name = StepName(pair.loader);
        StandIn(h.p(), pair.loader, [&h, &log, name] {
            log.calls.push_back(name);
            bool all = true;
            for (const Pair& q : kPairs) all = all && fs::exists(h.engine() / q.backup);
            log.backupsPresent.push_back(all);
        });
    }
}

}  // namespace

TEST(Backups, FirstStartBacksUpAllFourBeforeAnythingLoadsAndNeverAgain) {
    Harness h(true, false);
    // Page switches play no part in the backups.
    WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), "PORT", "PAGESOFF=SEL|SYS|"}));
    LoadLog log;
    RecordLoads(h, log);
    h.p().fire(ctl::MainWindow, Event::Show);

    ASSERT_FALSE(log.calls.empty());
    for (bool present : log.backupsPresent) EXPECT_TRUE(present);
    std::map<std::string, std::string> first;
    for (const Pair& pair : kPairs) {
        ASSERT_TRUE(fs::exists(h.engine() / pair.backup)) << pair.backup;
        EXPECT_EQ(ReadBytes(h.engine() / pair.backup), ReadBytes(h.engine() / pair.file));
        first[pair.backup] = ReadBytes(h.engine() / pair.backup);
    }

    // The engine files change; a second start keeps the backups as they were.
    for (const Pair& pair : kPairs) WriteBytes(h.engine() / pair.file, Crlf({"; changed"}));
    Program second(h.platform);
    second.fire(ctl::MainWindow, Event::Show);
    for (const Pair& pair : kPairs)
        EXPECT_EQ(ReadBytes(h.engine() / pair.backup), first[pair.backup]);
    EXPECT_TRUE(h.platform.errors.empty());
}

TEST(Backups, ExistingBackupIsFoundWhateverItsLetterCase) {
    QUARLEN_SKIP_ON_WINDOWS("names that differ only in letter case are one file there");
    Harness h(true, false);
    WriteBytes(h.engine() / "data/mugen.backuprzk", "old backup");
    h.p().fire(ctl::MainWindow, Event::Show);
    EXPECT_EQ(ReadBytes(h.engine() / "data/mugen.backuprzk"), "old backup");
    EXPECT_FALSE(fs::exists(h.engine() / "data/MUGEN.backupRZK"));
}

TEST(Backups, RestoreCopiesBackBackAndReloadsOnlyWhenItsSwitchIsSet) {
    for (bool switchSet : {true, false}) {
        for (const Pair& pair : kPairs) {
            SCOPED_TRACE(std::string(pair.button) + (switchSet ? " set" : " clear"));
            Harness h;
            std::string original = ReadBytes(h.engine() / pair.file);
            WriteBytes(h.engine() / pair.file, Crlf({"; edited"}));
            h.v().setChecked(ControlId(pair.check), switchSet);
            LoadLog log;
            RecordLoads(h, log);

            EXPECT_TRUE(h.p().fire(ControlId(pair.button), Event::Click));
            EXPECT_EQ(ReadBytes(h.engine() / pair.file), original);
            EXPECT_EQ(ReadBytes(h.engine() / pair.backup), original);
            if (switchSet)
                EXPECT_EQ(log.calls, std::vector<std::string>{StepName(pair.loader)});
            else
                EXPECT_TRUE(log.calls.empty());
        }
    }
}

TEST(Backups, MissingEngineFileLeavesNoBackupAndItsRestoreOnlyReloads) {
    Harness h(true, false);
    fs::remove(h.engine() / "data/fight.def");
    h.p().fire(ctl::MainWindow, Event::Show);
    EXPECT_FALSE(fs::exists(h.engine() / "data/FIGHT.backupRZK"));
    EXPECT_TRUE(fs::exists(h.engine() / "data/SELECT.backupRZK"));

    LoadLog log;
    RecordLoads(h, log);
    EXPECT_TRUE(h.p().fire(ctl::RestoreFightButton, Event::Click));
    EXPECT_FALSE(fs::exists(h.engine() / "data/fight.def"));
    EXPECT_FALSE(fs::exists(h.engine() / "data/FIGHT.def"));
    EXPECT_EQ(log.calls, std::vector<std::string>{"LoadFight"});
    EXPECT_TRUE(h.platform.errors.empty());
}

// A backup that cannot be copied over a read-only file is not "no backup": the player is
// told the file and why, and the page keeps what it shows.
TEST(Backups, RestoreOverAReadOnlyFileSaysWhyAndChangesNothing) {
    Harness h(true, false);
    WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), "ING"}));
    h.p().fire(ctl::MainWindow, Event::Show);
    const fs::path cfg = h.engine() / "data/mugen.cfg";
    WriteBytes(cfg, ReadBytes(cfg) + Crlf({"; edited"}));
    const std::string edited = ReadBytes(cfg);
    LoadLog log;
    RecordLoads(h, log);
    fs::permissions(cfg, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(h.p().fire(ctl::RestoreSetupButton, Event::Click));
    fs::permissions(cfg, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(cfg), edited);
    EXPECT_EQ(h.platform.errors,
              std::vector<std::string>{"Cannot write \"" + fs::path(cfg).make_preferred().string() +
                                       "\" (the file is read-only)"});
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(h.v().text(ctl::StatusLine).find("No backup"), std::string::npos);
}

TEST(Backups, DeletedBackupIsMadeAgainFromTheCurrentFileOnRelocate) {
    Harness h;
    std::string selectBackup = ReadBytes(h.engine() / "data/SELECT.backupRZK");
    fs::remove(h.engine() / "data/MUGEN.backupRZK");
    std::string current = ReadBytes(h.engine() / "data/mugen.cfg") + Crlf({"; after edits"});
    WriteBytes(h.engine() / "data/mugen.cfg", current);
    WriteBytes(h.engine() / "data/select.def", Crlf({"; roster edited"}));

    h.platform.fileAnswers.push_back(h.mugenDir() + "mugen.exe");
    EXPECT_TRUE(h.p().fire(ctl::EngineFolderButton, Event::Click));
    EXPECT_EQ(ReadBytes(h.engine() / "data/MUGEN.backupRZK"), current);
    EXPECT_EQ(ReadBytes(h.engine() / "data/SELECT.backupRZK"), selectBackup);
}

TEST(Backups, CopyCutShortLeavesNoPartialBackupToRestoreLater) {
    QUARLEN_SKIP_ON_WINDOWS(
        "a process there has no limit of its files' size to stand for a full disk");
    Harness h(true, false);
    h.p().state().MugenDir = h.mugenDir();
    const std::string big = Crlf({"[Options]", std::string(64 * 1024, ';')});
    WriteBytes(h.engine() / "data/mugen.cfg", big);

    // A file-size limit makes the copy stop part way, as a full disk would.
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        Backup(h.p());
    }

    // A truncated backup would be kept for good and copied back by the restore.
    EXPECT_FALSE(fs::exists(h.engine() / "data/MUGEN.backupRZK"));
    EXPECT_TRUE(fs::exists(h.engine() / "data/SELECT.backupRZK"));
    Backup(h.p());
    EXPECT_TRUE(ReadBytes(h.engine() / "data/MUGEN.backupRZK") == big);
}

// A first backup that cannot be made when the file is first met stops the save of that file
// until the player says what to do; a file saved without one never gets a "first" backup
// made later from its edited bytes.
TEST(Backups, AFirstBackupThatCannotBeMadeIsAskedAboutBeforeTheSave) {
    struct Case {
        const char* what;
        std::function<void(Harness&)> block, unblock;
        bool canSave;  // the save itself can go on once the player says so
        const char* why;
    };
    const Case cases[] = {
        {"a folder where the backup goes",
         [](Harness& h) { fs::create_directory(h.engine() / "data/MUGEN.backupRZK"); },
         [](Harness& h) { fs::remove(h.engine() / "data/MUGEN.backupRZK"); }, true,
         "something that is not a file"},
        {"a read-only data folder",
         [](Harness& h) {
             fs::permissions(h.engine() / "data", fs::perms::owner_read | fs::perms::owner_exec);
         },
         [](Harness& h) { fs::permissions(h.engine() / "data", fs::perms::owner_all); }, true,
         "Permission denied"},
    };
    for (const Case& c : cases) {
        for (int answer : {1, 0}) {  // cancel, then save without a backup
            SCOPED_TRACE(std::string(c.what) + (answer ? ", cancelled" : ", saved"));
            Harness h(true, false);
            WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), "ING"}));
            const fs::path cfg = h.engine() / "data/mugen.cfg";
            const std::string original = ReadBytes(cfg);
            c.block(h);
            if (!FolderPermissionsHold() && std::string(c.why) == "Permission denied") {
                c.unblock(h);  // nothing stops this process there: nothing to show
                continue;
            }
            h.p().fire(ctl::MainWindow, Event::Show);
            h.v().setText(ctl::EditOptLife, "77", Origin::User);
            h.platform.answers = {answer};
            h.platform.questions.clear();
            bool saved = h.p().fire(ctl::SaveButton, Event::Click);
            c.unblock(h);
            ASSERT_EQ(h.platform.questions.size(), 1u);
            const std::string& asked = h.platform.questions[0].text;
            EXPECT_NE(asked.find("mugen.cfg"), std::string::npos) << asked;
            EXPECT_NE(asked.find(c.why), std::string::npos) << asked;
            EXPECT_FALSE(fs::is_regular_file(h.engine() / "data/MUGEN.backupRZK"));
            if (answer == 1) {
                EXPECT_EQ(ReadBytes(cfg), original);
                EXPECT_NE(h.v().text(ctl::StatusLine).find("cancelled"), std::string::npos);
                // Nothing is lost by a cancel: once the backup can be made, the save makes it
                // from the original and goes on without a question.
                h.platform.questions.clear();
                EXPECT_TRUE(h.p().fire(ctl::SaveButton, Event::Click));
                EXPECT_TRUE(h.platform.questions.empty());
                EXPECT_EQ(ReadBytes(h.engine() / "data/MUGEN.backupRZK"), original);
                continue;
            }
            ASSERT_TRUE(saved && c.canSave);
            EXPECT_NE(ReadBytes(cfg).find("LIFE=77"), std::string::npos);
            // Later saves and later starts, here or in another run, make no "first" backup of
            // the edited file.
            h.v().setText(ctl::EditOptLife, "78", Origin::User);
            h.platform.questions.clear();
            EXPECT_TRUE(h.p().fire(ctl::SaveButton, Event::Click));
            EXPECT_TRUE(h.platform.questions.empty());
            Backup(h.p());
            Program next(h.platform);
            ComposeProgram(next);
            next.state().MugenDir = h.p().state().MugenDir;
            Backup(next);
            EXPECT_FALSE(fs::exists(h.engine() / "data/MUGEN.backupRZK"));
            EXPECT_TRUE(fs::exists(h.engine() / "data/SELECT.backupRZK"));
        }
    }
}

// A full disk while the first backup is made: the save asks, and a cancel writes nothing.
TEST(Backups, AFullDiskAtTheFirstBackupStopsTheSave) {
    QUARLEN_SKIP_ON_WINDOWS(
        "a process there has no limit of its files' size to stand for a full disk");
    Harness h(true, false);
    WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), "ING"}));
    const fs::path cfg = h.engine() / "data/mugen.cfg";
    const std::string original = ReadBytes(cfg);
    StandIn(h.p(), Step::Backup, [] {});  // met for the first time with the disk already full
    h.p().fire(ctl::MainWindow, Event::Show);
    h.v().setText(ctl::EditOptLife, "77", Origin::User);
    h.platform.answers = {1};
    {
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.active());
        h.p().fire(ctl::SaveButton, Event::Click);
    }
    ASSERT_FALSE(h.platform.questions.empty());
    EXPECT_NE(h.platform.questions[0].text.find("first backup of data/mugen.cfg"),
              std::string::npos)
        << h.platform.questions[0].text;
    EXPECT_EQ(ReadBytes(cfg), original);
    EXPECT_FALSE(fs::exists(h.engine() / "data/MUGEN.backupRZK"));
}

TEST(Backups, GroupShowsTheButtonsInTheirOrderWithTheirLabels) {
    Harness h;
    std::vector<std::pair<std::string, std::string>> shown;
    for (const EngineFile& f : h.p().files().all())
        shown.emplace_back(f.restoreButton.str(), f.backupLabel.str());
    std::vector<std::pair<std::string, std::string>> expected = {{"btBackupSetup", "Label47"},
                                                                 {"btBackupSelect", "Label48"},
                                                                 {"btBackupSystem", "Label49"},
                                                                 {"btBackupFight", "Label50"}};
    EXPECT_EQ(shown, expected);
}

// Backups the data folder does not take are said once at start, in the set chosen: which, where
// and what to do. The engine files stay as they are.
TEST(Backups, BackupsThatCannotBeMadeAreSaidAtStart) {
    QUARLEN_SKIP_ON_WINDOWS("a folder there has no write permission of its own to take away");
    const struct {
        const char* code;
        const char* what;
        const char* todo;
    } sets[] = {
        {"ING", "These backups could not be made", "Make the folder writable"},
        {"PORT", "Ces sauvegardes n'ont pas pu être faites", "Rendez le dossier accessible"},
    };
    for (const auto& [code, what, todo] : sets) {
        SCOPED_TRACE(code);
        Harness h(true, false);
        WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), code}));
        const std::string cfg = ReadBytes(h.engine() / "data/mugen.cfg");
        fs::permissions(h.engine() / "data", fs::perms(0555));
        h.p().fire(ctl::MainWindow, Event::Show);
        fs::permissions(h.engine() / "data", fs::perms::owner_all);
        ASSERT_EQ(h.platform.errors.size(), 1u);
        const std::string& said = h.platform.errors[0];
        EXPECT_NE(said.find(W(what)), std::string::npos) << said;
        EXPECT_NE(said.find(W(todo)), std::string::npos) << said;
        for (const char* backup :
             {"MUGEN.backupRZK", "SELECT.backupRZK", "SYSTEM.backupRZK", "FIGHT.backupRZK"}) {
            EXPECT_NE(said.find(Shown((h.engine() / "data" / backup).string())), std::string::npos)
                << said;
            EXPECT_FALSE(fs::exists(h.engine() / "data" / backup));
        }
        EXPECT_EQ(ReadBytes(h.engine() / "data/mugen.cfg"), cfg);
    }
}
