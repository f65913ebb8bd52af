// Nothing outside the engine folder is read or written: links that lead out of it, names that
// start at the root and ".." that climbs above it are all stopped where engine paths are made,
// and nothing is ever created through a link. Links that stay inside keep working.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "app/controls/app.h"
#include "app/controls/motif.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "platform/confined_folder.h"
#include "platform/files.h"
#include "test_support.h"
#include "text/text.h"

namespace fs = std::filesystem;
using namespace quarlen;
using namespace quarlen::test;

namespace {

// Every file below a folder with its bytes: what must come out of a run unchanged.
std::map<std::string, std::string> FilesBelow(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[fs::relative(e.path(), dir).string()] = ReadBytes(e.path());
    return out;
}

size_t Mentioning(const std::vector<std::string>& errors, const std::string& text) {
    size_t n = 0;
    for (const auto& e : errors) n += UpperCase(e).find(UpperCase(text)) != std::string::npos;
    return n;
}

// Changes a value on every page and saves, then presses every restore button.
void EditSaveAndRestore(Harness& h) {
    h.v().setText(ctl::EditOptLife, "55", Origin::User);
    h.p().fire(ctl::AddRandom, Event::Click);
    h.v().setText(ctl::SysSelEditRows, "4", Origin::User);
    h.p().fire(ctl::SaveButton, Event::Click);
    for (const char* b : {"btBackupSetup", "btBackupSelect", "btBackupSystem", "btBackupFight"})
        h.p().fire(ControlId(b), Event::Click);
    h.p().fire(ctl::SaveButton, Event::Click);
}

}  // namespace

TEST(Confinement, NoBackupIsCreatedThroughALinkAndThePlayerIsToldOnce) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    Harness h(true, false);
    fs::path outside = h.dir.path() / "outside";
    fs::create_directories(outside / "autostart");
    // A dangling link to a place outside, and one to a place inside: neither is followed.
    fs::create_symlink(outside / "autostart" / "x.desktop", h.engine() / "data/SELECT.backupRZK");
    fs::create_symlink("planted.cfg", h.engine() / "data/MUGEN.backupRZK");

    h.p().fire(ctl::MainWindow, Event::Show);
    EXPECT_TRUE(FilesBelow(outside).empty());
    EXPECT_FALSE(fs::exists(h.engine() / "data/planted.cfg"));
    EXPECT_TRUE(fs::is_symlink(h.engine() / "data/SELECT.backupRZK"));
    EXPECT_TRUE(fs::is_regular_file(h.engine() / "data/SYSTEM.backupRZK"));
    EXPECT_TRUE(fs::is_regular_file(h.engine() / "data/FIGHT.backupRZK"));
    EXPECT_EQ(Mentioning(h.platform.errors, "SELECT.backupRZK"), 1u);
    EXPECT_EQ(Mentioning(h.platform.errors, "MUGEN.backupRZK"), 1u);

    // The next backup run (a re-locate) says nothing new.
    size_t told = h.platform.errors.size();
    h.platform.fileAnswers.push_back(h.mugenDir() + "mugen.exe");
    h.p().fire(ctl::EngineFolderButton, Event::Click);
    EXPECT_EQ(h.platform.errors.size(), told);
    EXPECT_TRUE(FilesBelow(outside).empty());
}

TEST(Confinement, ALinkLeadingOutsideIsNeitherReadNorWritten) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    struct Case {
        const char* what;
        const char* link;    // below the engine folder
        const char* target;  // below the outside folder
        const char* named;   // what the message names
    } cases[] = {
        {"the file itself", "data/mugen.cfg", "bashrc", "mugen.cfg"},
        {"the data folder", "data", "data", "data"},
        {"the motif's folder", "data/kof", "kof", "kof"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h(true, false);
        fs::path outside = h.dir.path() / "outside";
        CopyTree(h.engine() / "data", outside / "data");
        CopyTree(h.engine() / "data", outside / "kof");
        WriteBytes(outside / "bashrc", "export PATH=/usr/bin\n");
        fs::remove_all(h.engine() / c.link);
        fs::create_symlink(outside / c.target, h.engine() / c.link);
        const auto before = FilesBelow(outside);

        h.p().fire(ctl::MainWindow, Event::Show);
        h.v().setText(ctl::EditOptMotif, "DATA\\KOF\\SYSTEM.DEF");
        EditSaveAndRestore(h);

        EXPECT_EQ(FilesBelow(outside), before);
        // Told which file and why, once, however often it was met (in French, the set of a
        // settings file without a language line).
        size_t told = 0;
        for (const auto& e : h.platform.errors)
            told += Contains(e, "hors du dossier de Mugen") && Mentioning({e}, c.named);
        EXPECT_EQ(told, 1u) << [&] {
            std::string all;
            for (const auto& e : h.platform.errors) all += e + "\n";
            return all;
        }();
    }
}

TEST(Confinement, AMugenCfgLinkedOutsideIsNotReadOntoThePage) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    Harness h(true, false);
    fs::path outside = h.dir.path() / "outside" / "mugen.cfg";
    WriteBytes(outside, Crlf({"[Options]", "Life = 177"}));
    fs::remove(h.engine() / "data/mugen.cfg");
    fs::create_symlink(outside, h.engine() / "data/mugen.cfg");

    h.p().fire(ctl::MainWindow, Event::Show);
    EXPECT_NE(h.v().text(ctl::EditOptLife), "177");
    EXPECT_EQ(h.p().state().completeLoad.count(ctl::Setup), 0u);
    EXPECT_EQ(Mentioning(h.platform.errors, "hors du dossier de Mugen"), 1u);  // French
}

TEST(Confinement, LinksThatStayInsideAreFollowed) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    Harness h(true, false);
    fs::path data = h.engine() / "data";
    fs::create_directories(h.engine() / "rosters");
    fs::rename(data / "select.def", h.engine() / "rosters/main.def");
    fs::create_symlink("../rosters/main.def", data / "select.def");
    const std::string roster = ReadBytes(h.engine() / "rosters/main.def");

    h.p().fire(ctl::MainWindow, Event::Show);
    EXPECT_EQ(ReadBytes(data / "SELECT.backupRZK"), roster);
    EXPECT_EQ(h.v().grid(ctl::RosterGrid).cell(3, 0), "kfm");
    h.p().fire(ctl::AddRandom, Event::Click);
    ASSERT_TRUE(h.p().fire(ctl::SaveButton, Event::Click));
    EXPECT_TRUE(fs::is_symlink(data / "select.def"));
    EXPECT_NE(ReadBytes(h.engine() / "rosters/main.def").find("RandomSelect"), std::string::npos);
    EXPECT_TRUE(h.platform.errors.empty());
}

TEST(Confinement, FileNamesAreResolvedAsTextThenConfined) {
    struct Case {
        const char* select;  // the SELECT value of the motif
        const char* loaded;  // the first roster path after the load ("" for no load)
    } cases[] = {
        {"/select.def", ""},                // the root, not data\select.def
        {"\\data\\select.def", ""},         // not data\data\select.def
        {"C:\\select.def", ""},             // a drive
        {"chars/../../select.def", "top"},  // ".." on the text: <engine>\select.def
        {"..\\select.def", "top"},
        {"..\\..\\select.def", ""},  // above the engine folder
        {"select.def", "kfm"},
    };
    Harness h;
    const std::string decoy = Crlf({"[Characters]", "decoy"});
    WriteBytes(h.engine() / "data/data/select.def", decoy);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        WriteBytes(h.engine() / "select.def", Crlf({"[Characters]", "top"}));
        h.v().editGrid(ctl::RosterGrid, [](Grid& g) {
            g.setRows({{"", "", "", "marker", "", ""}});
        });
        h.v().setText(ctl::SysEditSelect, c.select);
        h.p().files().load(h.p(), ctl::Select);
        EXPECT_EQ(h.v().grid(ctl::RosterGrid).cell(3, 0), *c.loaded ? c.loaded : "marker");
        h.p().fire(ctl::AddRandom, Event::Click);
        h.p().fire(ctl::SaveButton, Event::Click);
        EXPECT_EQ(ReadBytes(h.engine() / "data/data/select.def"), decoy);
    }
    EXPECT_TRUE(h.platform.errors.empty());
}

namespace {

// Picks stages/street.def (a stage whose name is not quoted) and presses "Atualizar" once.
// Adds stages/street.def and takes the repair it is offered; `beforeFix` runs while the
// repair dialog is open.
void RepairStreet(Harness& h, const std::function<void()>& beforeFix = {}) {
    h.platform.fileAnswers.push_back(ProgramPath((h.engine() / "stages/street.def").string()));
    int shown = 0;
    h.platform.modalScripts["TfDlgErroStage"] = [&shown, beforeFix](Program& p) {
        if (shown++ == 0) {
            if (beforeFix) beforeFix();
            p.fire(ctl::StageRepairFix, Event::Click);
        }
        return shown == 1 ? ModalResult::Ok : ModalResult::Cancel;
    };
    h.p().fire(ctl::AddStage, Event::Click);
}

}  // namespace

TEST(Confinement, TheStageRepairNeverWritesThroughALinkOut) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    struct Case {
        const char* what;
        const char* link;   // below the engine folder, to the same place outside
        const char* named;  // what the message names
    } cases[] = {
        {"the stages folder", "stages", "stages"},
        {"the stage file", "stages/street.def", "street.def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        fs::path outside = h.dir.path() / "outside";
        CopyTree(h.engine() / "stages", outside / "stages");
        WriteBytes(outside / "stages/street.def.tmp7", "the player's");
        const auto before = FilesBelow(outside);

        // A stage picked through a link out is refused when it is picked; the link is made
        // while the repair is offered, as another program could.
        RepairStreet(h, [&] {
            fs::remove_all(h.engine() / c.link);
            fs::create_symlink(outside / c.link, h.engine() / c.link);
        });
        EXPECT_EQ(FilesBelow(outside), before);
        ASSERT_FALSE(h.platform.errors.empty());
        EXPECT_EQ(Mentioning(h.platform.errors, c.named), h.platform.errors.size());
        EXPECT_EQ(Mentioning(h.platform.errors, "lien qui sort de son dossier"), 1u);  // French
    }
}

// Where a folder takes no new file a file is rewritten in place, which would change every
// other name of it: a file with other hard links is refused there, and the player told why.
TEST(Confinement, AHardLinkedFileInAReadOnlyFolderIsNeverRewrittenInPlace) {
    QUARLEN_SKIP_ON_WINDOWS("a folder there has no write permission of its own to take away");
    struct Case {
        const char* what;
        const char* file;  // the file written, which the message names
        std::function<void(Harness&)> write;
    };
    auto save = [](std::function<void(Harness&)> edit) {
        return [edit](Harness& h) {
            edit(h);
            h.p().fire(ctl::SaveButton, Event::Click);
        };
    };
    auto press = [](const char* button) {
        return [button](Harness& h) { h.p().fire(ControlId(button), Event::Click); };
    };
    const Case cases[] = {
        {"a save of Setup", "mugen.cfg",
         save([](Harness& h) { h.v().setText(ctl::EditOptLife, "55", Origin::User); })},
        {"a save of Select", "select.def",
         save([](Harness& h) { h.p().fire(ctl::AddRandom, Event::Click); })},
        {"a save of System", "system.def",
         save([](Harness& h) { h.v().setText(ctl::SysSelEditRows, "4", Origin::User); })},
        {"a restore of Setup", "mugen.cfg", press("btBackupSetup")},
        {"a restore of Fight", "fight.def", press("btBackupFight")},
        {"the stage repair", "street.def", [](Harness& h) { RepairStreet(h); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;  // started: the backups are made
        fs::path outside = h.dir.path() / "outside";
        fs::create_directories(outside);
        const fs::path file =
            (c.file == std::string("street.def") ? "stages/" : "data/") + std::string(c.file);
        fs::create_hard_link(h.engine() / file, outside / c.file);
        WriteBytes(h.engine() / "data/mugen.backupRZK", "a backup unlike the file");
        WriteBytes(h.engine() / "data/fight.backupRZK", "a backup unlike the file");
        const auto before = FilesBelow(outside);
        const auto engine = FilesBelow(h.engine());
        for (const char* d : {"data", "stages"})
            fs::permissions(h.engine() / d, fs::perms::owner_read | fs::perms::owner_exec);

        c.write(h);
        EXPECT_EQ(FilesBelow(outside), before);
        EXPECT_EQ(FilesBelow(h.engine()), engine);
        size_t told = 0;
        for (const auto& e : h.platform.errors)
            told += Mentioning({e}, c.file) && Contains(e, "liens physiques");  // French
        EXPECT_EQ(told, 1u);
    }
}

TEST(Confinement, ARewriteInPlaceCutShortIsPutBackAtTheNextStart) {
    QUARLEN_SKIP_ON_WINDOWS("a folder there has no write permission of its own to take away");
    Harness h;
    const std::string cfg = ReadBytes(h.engine() / "data/mugen.cfg");
    fs::permissions(h.engine() / "data", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EXIT(
        {
            SetWriteStageHook([](std::string_view stage) {
                if (stage == "rewritten") ::_exit(9);
            });
            // Shorter than the file: cut short, the old tail would follow the new bytes.
            h.v().setText(ctl::EditOptLife, "5", Origin::User);
            h.p().fire(ctl::SaveButton, Event::Click);
        },
        ::testing::ExitedWithCode(9), "");
    ASSERT_NE(ReadBytes(h.engine() / "data/mugen.cfg"), cfg);

    Harness next(false, false);
    CopyTree(h.dir.path() / "state-home", next.dir.path() / "state-home");
    WriteBytes(next.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), "ING"}));
    next.p().fire(ctl::MainWindow, Event::Show);
    EXPECT_EQ(ReadBytes(h.engine() / "data/mugen.cfg"), cfg);
    EXPECT_EQ(
        Mentioning(next.platform.errors, "was put back as it was before a save that was cut short"),
        1u);
    EXPECT_EQ(Mentioning(next.platform.errors, "mugen.cfg"), 1u);
    EXPECT_EQ(next.v().text(ctl::EditOptLife), "100");
}
