// Saving the pages and starting the engine, over the demo installation in a scratch folder.
#include "app/save_play.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/motif.h"
#include "app/controls/roster.h"
#include "platform/engine_start.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "roster/roster_edit.h"
#include "roster/roster_insert.h"
#include "test_support.h"
#include "text/encoding.h"
#include "text/text.h"

namespace quarlen {
namespace {

namespace fs = std::filesystem;
using test::Harness;
using Steps = std::vector<std::string>;

// Replaces the five writers with recorders, so a test sees which steps ran.
Steps* RecordWriters(Program& p, Steps& ran) {
    for (test::Step step :
         {test::Step::WriteSetup, test::Step::WriteSelect, test::Step::WriteSystem,
          test::Step::WriteFight, test::Step::WriteSettings})
        test::StandIn(p, step,
                      [&ran, proc = test::StepName(step)] { ran.push_back(proc.substr(5)); });
    return &ran;
}

TEST(Save, StepsRunInOrderEachUnderItsConditions) {
    const Steps all = {"SetupFile", "SelectFile", "SystemFile", "FightFile", "SettingsFile"};
    struct Case {
        const char* what;
        std::function<void(Harness&)> change;
        Steps expected;
    } cases[] = {
        {"everything loaded", [](Harness&) {}, all},
        {"System switch clear",
         [](Harness& h) { h.v().setChecked(ctl::CheckSystem, false); },
         {"SetupFile", "SelectFile", "FightFile", "SettingsFile"}},
        {"mugen.cfg gone",
         [](Harness& h) { fs::remove(h.engine() / "data" / "mugen.cfg"); },
         {"SelectFile", "SystemFile", "FightFile", "SettingsFile"}},
        {"roster load incomplete",
         [](Harness& h) { BeginPageLoad(h.p(), ctl::Select); },
         {"SetupFile", "SystemFile", "FightFile", "SettingsFile"}},
        {"fight page holds another file",
         [](Harness& h) {
             fs::copy_file(h.engine() / "data" / "fight.def", h.engine() / "data" / "other.def");
             EndPageLoad(h.p(), ctl::Fight, h.p().state().MugenDir + "data\\other.def");
         },
         {"SetupFile", "SelectFile", "SystemFile", "SettingsFile"}},
        {"roster file named but absent",
         [](Harness& h) { h.v().setText(ctl::SysEditSelect, "NOSUCH.DEF", Origin::User); },
         {"SetupFile", "SystemFile", "FightFile", "SettingsFile"}},
    };
    for (const Case& c : cases) {
        Harness h;
        Steps ran;
        c.change(h);
        RecordWriters(h.p(), ran);
        EXPECT_TRUE(h.p().fire(ctl::SaveButton, Event::Click)) << c.what;
        EXPECT_EQ(ran, c.expected) << c.what;
        EXPECT_TRUE(h.platform.errors.empty()) << c.what;
    }
}

TEST(Save, WritesTheRosterAndSavingTwiceChangesNothing) {
    Harness h;
    const fs::path select = h.engine() / "data" / "select.def";
    h.v().setSelectedRow(ctl::RosterGrid, 1);
    h.p().fire(ctl::AddSpace, Event::Click);
    ASSERT_TRUE(h.p().fire(ctl::SaveButton, Event::Click));
    std::string once = test::ReadBytes(select);
    EXPECT_NE(once.find("\r\nESPACO;ESPACO\r\nzeta\\zeta.def"), std::string::npos);
    std::map<fs::path, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(h.dir.path()))
        if (e.is_regular_file()) files[e.path()] = test::ReadBytes(e.path());
    ASSERT_TRUE(h.p().fire(ctl::SaveButton, Event::Click));
    for (const auto& [path, bytes] : files) EXPECT_EQ(test::ReadBytes(path), bytes) << path;

    // A page switched off keeps its file as it was.
    h.v().setChecked(ctl::CheckSelect, false);
    h.p().fire(ctl::AddRandom, Event::Click);
    h.p().fire(ctl::SaveButton, Event::Click);
    EXPECT_EQ(test::ReadBytes(select), once);
}

TEST(Save, EngineNeverLocatedWritesNoEngineFile) {
    // The pages hold design-time values; files that happen to sit where the empty engine
    // folder points (the current folder) must not be replaced by them.
    Harness h(false, false);
    test::CopyTree(test::ExamplesDir() / "mugen" / "data", h.dir.path() / "data");
    std::map<fs::path, std::string> files;
    for (const auto& e : fs::directory_iterator(h.dir.path() / "data"))
        files[e.path()] = test::ReadBytes(e.path());
    h.p().fire(ctl::MainWindow, Event::Show);  // the locate dialog is cancelled
    ASSERT_TRUE(h.p().state().EngineMissing);
    ASSERT_TRUE(h.p().fire(ctl::SaveButton, Event::Click));
    for (const auto& [path, bytes] : files) EXPECT_EQ(test::ReadBytes(path), bytes) << path;
    EXPECT_FALSE(fs::exists(h.dir.path() / "rzk.cfg"));
}

TEST(Save, ReadOnlyRosterStopsTheSaveAndKeepsTheFile) {
    Harness h;
    const fs::path select = h.engine() / "data" / "select.def";
    const std::string before = test::ReadBytes(select);
    const std::string settings = test::ReadBytes(h.dir.path() / "rzk.cfg");
    fs::permissions(select, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    h.p().fire(ctl::DelChar, Event::Click);
    h.v().setIndex(ctl::LanguageChoice, 1);  // the settings file would change if it were written
    Steps ran;
    for (test::Step step :
         {test::Step::WriteSetup, test::Step::WriteSystem, test::Step::WriteFight})
        test::StandIn(h.p(), step, [&ran, proc = test::StepName(step)] { ran.push_back(proc); });

    EXPECT_FALSE(h.p().fire(ctl::SaveButton, Event::Click));
    ASSERT_EQ(h.platform.errors.size(), 1u);
    EXPECT_NE(UpperCase(h.platform.errors[0]).find("SELECT.DEF"), std::string::npos)
        << h.platform.errors[0];
    EXPECT_EQ(test::ReadBytes(select), before);
    EXPECT_EQ(test::ReadBytes(h.dir.path() / "rzk.cfg"), settings);
    EXPECT_EQ(ran, Steps{"WriteSetupFile"});

    // Play saves first; after the failure the engine is not started.
    EXPECT_FALSE(h.p().fire(ctl::PlayButton, Event::Click));
    EXPECT_TRUE(h.platform.starts.empty());
    EXPECT_EQ(h.platform.errors.size(), 2u);
}

std::string WaitForFile(const fs::path& p) {
    for (int i = 0; i < 100 && !fs::exists(p); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return test::ReadBytes(p);
}

// A motif whose FIGHT or SELECT names another page's own file (the motif itself or
// mugen.cfg): the file is written by the page it belongs to, never by the other page, and
// the player is told which page was not saved and why.
TEST(Save, AFileNamedByTwoPagesIsWrittenOnlyByItsOwnPage) {
    struct Case {
        const char* key;    // the motif line changed
        const char* value;  // the file it now names
        const char* file;   // below data
        const char* page;   // the page whose save is left out
        const char* owner;  // what the message says the file is
    };
    for (const Case& c :
         {Case{"FIGHT=", "SYSTEM.DEF", "system.def", "Fight", "le fichier du motif"},
          Case{"SELECT=", "SYSTEM.DEF", "system.def", "Select", "le fichier du motif"},
          Case{"SELECT=", "MUGEN.CFG", "mugen.cfg", "Select", "mugen.cfg"},
          Case{"FIGHT=", "MUGEN.CFG", "mugen.cfg", "Fight", "mugen.cfg"}}) {
        SCOPED_TRACE(std::string(c.key) + c.value);
        Harness h(true, false);
        fs::path motif = h.engine() / "data" / "system.def";
        std::string text = test::ReadBytes(motif);
        size_t at = text.find(std::string("\r\n") + c.key);
        ASSERT_NE(at, std::string::npos);
        size_t end = text.find("\r\n", at + 2);
        text.replace(at + 2, end - at - 2, std::string(c.key) + c.value);
        test::WriteBytes(motif, text);
        h.p().fire(ctl::MainWindow, Event::Show);
        ASSERT_TRUE(h.platform.errors.empty()) << h.platform.errors[0];
        const fs::path file = h.engine() / "data" / c.file;
        const std::string before = test::ReadBytes(file);
        // The other page has something to write.
        if (std::string(c.page) == "Select")
            h.p().fire(ctl::AddRandom, Event::Click);
        else
            h.v().setLines(ctl::MemoRound, {"[Round]", "x = 1"});

        ASSERT_TRUE(h.p().fire(ctl::SaveButton, Event::Click));
        EXPECT_EQ(test::ReadBytes(file), before);
        ASSERT_EQ(h.platform.errors.size(), 1u);
        const std::string& told = h.platform.errors[0];
        EXPECT_EQ(told.find(std::string("La page ") + c.page + W(" n'a pas été sauvée")), 0u)
            << told;
        EXPECT_NE(told.find(c.owner), std::string::npos) << told;
        EXPECT_NE(UpperCase(told).find(c.value), std::string::npos) << told;
    }
}

TEST(Play, SavesThenStartsTheEngineInItsFolderWithoutParameters) {
    Harness h;
    h.platform.reallyStart = true;
    h.p().fire(ctl::AddRandom, Event::Click);
    ASSERT_TRUE(h.p().fire(ctl::PlayButton, Event::Click));
    EXPECT_TRUE(h.platform.errors.empty());
    ASSERT_EQ(h.platform.starts.size(), 1u);
    EXPECT_EQ(h.platform.starts[0].folder, h.p().state().MugenDir);
    EXPECT_TRUE(h.platform.starts[0].args.empty());
    EXPECT_EQ(test::ReadBytes(h.engine() / "data" / "select.def").substr(0, 41),
              "[CHARACTERS]\r\nRandomSelect;RandomSelect\r\n");
    std::string log = WaitForFile(h.engine() / "mugen-run.log");
    EXPECT_EQ(log, "cwd=" + fs::canonical(h.engine()).string() + "\nargc=0\n");
}

TEST(Play, AFailedStartIsReportedNamingTheFolder) {
    Harness h;
    // Named as it is on disk.
    const std::string dir = test::ShownFolder(h.engine());
    fs::remove(h.engine() / "mugen.exe");
    h.platform.reallyStart = true;
    EXPECT_TRUE(h.p().fire(ctl::PlayButton, Event::Click));
    ASSERT_EQ(h.platform.errors.size(), 1u);
    EXPECT_NE(h.platform.errors[0].find(dir), std::string::npos) << h.platform.errors[0];

    // A platform whose answer leaves the folder out still gets it named.
    h.platform.reallyStart = false;
    h.platform.startResult = "no handler";
    h.p().fire(ctl::PlayButton, Event::Click);
    ASSERT_EQ(h.platform.errors.size(), 2u);
    EXPECT_NE(h.platform.errors[1].find(dir), std::string::npos);
    EXPECT_NE(h.platform.errors[1].find("no handler"), std::string::npos);
}

// Both play buttons say a failed start with one message in the chosen set: the program's own
// reasons in that set too, the system's as the system gives them.
TEST(Play, BothPlayButtonsSayAFailedStartInTheChosenSet) {
    Harness h;
    const std::string dir = "\"" + test::ShownFolder(h.engine()) + "\"";
    struct Case {
        int set;  // ComboLingua: French, English, Portuguese
        std::string reason;
        std::string expected;
    };
    const Case cases[] = {
        {1, kNoEngineFile,
         "The engine could not be started in the folder " + dir + ": mugen.exe was not found"},
        {0, kNeedsWine,
         "Impossible de lancer Mugen dans le dossier " + dir +
             W(" : installez wine pour lancer mugen.exe sur ce système")},
        {2, "Permission denied",
         W("Não foi possível iniciar o Mugen na pasta ") + dir + ": Permission denied"},
    };
    for (const char* button : {"btPlay", "Button3"}) {
        for (const Case& c : cases) {
            h.v().setIndex(ctl::LanguageChoice, c.set, Origin::User);
            h.platform.startResult = c.reason;
            h.platform.errors.clear();
            EXPECT_TRUE(h.p().fire(ControlId(button), Event::Click));
            ASSERT_EQ(h.platform.errors.size(), 1u) << button;
            EXPECT_EQ(h.platform.errors[0], c.expected) << button;
        }
    }
}

// A relative engine folder and a wine found through a relative PATH entry: the checked files
// are the ones started, though the engine runs in its own folder. Each decoy stands where the
// relative name would lead after that change of folder.
TEST(Play, RelativeEngineFolderAndWineNameTheFilesThatWereChecked) {
    QUARLEN_SKIP_ON_WINDOWS(
        "mugen.exe is started by CreateProcessW there, never through wine or a script");
    test::TempDir t;
    test::ChangeDir cwd(t.path());
    const fs::path log = t.path() / "ran.log";
    auto script = [&](const fs::path& at, const std::string& who) {
        test::WriteBytes(at, "#!/bin/sh\necho " + who + " >> '" + log.string() + "'\n");
        fs::permissions(at, fs::perms::owner_all);
    };
    // Empty when the engine started, otherwise why it did not.
    auto start = [] {
        try {
            StartEngine("eng\\", {});
            return std::string();
        } catch (const StartError& e) {
            return std::string(e.what());
        }
    };
    script(t.path() / "eng/mugen.exe", "engine");
    script(t.path() / "eng/eng/mugen.exe", "decoy");
    EXPECT_EQ(start(), "");
    EXPECT_EQ(WaitForFile(log), "engine\n");

    // A Windows engine goes through wine.
    fs::remove(log);
    test::WriteBytes(t.path() / "eng/mugen.exe", "MZ");
    script(t.path() / "bin/wine", "wine");
    script(t.path() / "eng/bin/wine", "decoy-wine");
    const char* old = std::getenv("PATH");
    std::string saved = old ? old : "";
    test::SetEnv("PATH", "bin");
    std::string started = start();
    // Without wine, or without the engine, nothing is run and the start says why.
    test::SetEnv("PATH", "nowhere");
    std::string withoutWine = start();
    test::SetEnv("PATH", saved);
    EXPECT_EQ(started, "");
    EXPECT_EQ(WaitForFile(log), "wine\n");
    EXPECT_EQ(withoutWine, kNeedsWine);
    fs::remove(t.path() / "eng/mugen.exe");
    EXPECT_EQ(start(), kNoEngineFile);
}

}  // namespace
}  // namespace quarlen
