// Start-up, the settings file and the page switches, driven through the program with a
// scripted platform in real temporary folders.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/motif.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "app/editing.h"
#include "app/main_window.h"
#include "app/settings_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "test_support.h"
#include "text/errors.h"
#include "text/text.h"

using namespace quarlen;
using namespace quarlen::test;
namespace fs = std::filesystem;

namespace {

// Replaces the four loaders and the backup with counters, so these tests see only the
// start-up sequence itself.
struct LoadLog {
    std::vector<std::string> calls;
};
void countLoads(Program& p, LoadLog& log) {
    for (Step step :
         {Step::Backup, Step::LoadSetup, Step::LoadSystem, Step::LoadFight, Step::LoadSelect})
        StandIn(p, step, [&log, name = StepName(step)] { log.calls.push_back(name); });
}

// A harness whose engine is ready but whose program has not been shown yet.
struct Fresh : Harness {
    LoadLog log;
    explicit Fresh(bool withDemo = true) : Harness(withDemo, false) { countLoads(p(), log); }
    void show() { p().fire(ctl::MainWindow, Event::Show); }
};

// The system's language for one test.
class SystemLanguage {
  public:
    explicit SystemLanguage(const char* locale) {
        if (const char* old = std::getenv("LC_ALL")) old_ = old;
        test::SetEnv("LC_ALL", locale);
    }
    ~SystemLanguage() {
        if (old_)
            test::SetEnv("LC_ALL", *old_);
        else
            test::UnsetEnv("LC_ALL");
    }

  private:
    std::optional<std::string> old_;
};

const std::vector<std::string> kAllLoads = {"Backup", "LoadSetup", "LoadSystem", "LoadFight",
                                            "LoadSelect"};
}  // namespace

TEST(Startup, FirstRunCreatesTheSettingsFileFromTheChosenEngine) {
    SystemLanguage french("fr_FR.UTF-8");
    Fresh h(false);
    CopyTree(ExamplesDir() / "mugen", h.engine());
    std::string chosen = h.mugenDir() + "mugen.exe";
    h.platform.fileAnswers.push_back(chosen);
    h.show();

    ASSERT_EQ(h.platform.dialogsShown.size(), 1u);
    // The dialog says why it opens; with no folder of its own, the window opens it at home.
    EXPECT_EQ(h.platform.dialogsShown[0].title,
              "Localiser Mugen : choisissez le mugen.exe de votre installation");
    EXPECT_EQ(h.platform.dialogsShown[0].filter, "mugen.exe|mugen.exe");
    EXPECT_EQ(h.platform.dialogsShown[0].initialDir, "");
    // No rzk.cfg in the working folder: the settings go to the user's configuration folder.
    EXPECT_FALSE(fs::exists(h.dir.path() / "rzk.cfg"));
    EXPECT_EQ(ReadBytes(h.config.settingsFile()), Crlf({h.mugenDir(), "PORT"}));
    EXPECT_EQ(h.p().state().MugenDir, UpperCase(h.mugenDir()));
    // The player sees the folder as it is on disk.
    EXPECT_EQ(h.v().text(ctl::EngineFolderButton), "Local: " + test::ShownFolder(h.engine()));
    EXPECT_EQ(h.v().text(ctl::SelectBackupName),
              test::Shown((h.engine() / "data/SELECT.backupRZK").string()));
    EXPECT_EQ(h.v().index(ctl::LanguageChoice), 0);
    for (const char* c : {"CheckSetup", "CheckSelect", "CheckSystem", "CheckFight", "CheckAddons"})
        EXPECT_TRUE(h.v().checked(ControlId(c))) << c;
    EXPECT_TRUE(h.v().grid(ctl::AddonGrid).isEmptyList());
    EXPECT_EQ(h.log.calls, kAllLoads);
    EXPECT_TRUE(h.p().state().PreviewHold);
    EXPECT_TRUE(h.platform.errors.empty());
}

TEST(Startup, FirstRunFollowsTheSystemLanguageAndKeepsIt) {
    struct Case {
        const char* locale;
        int index;
        const char* line2;
        const char* title;
    };
    const Case cases[] = {
        {"pt_BR.UTF-8", 2, "PTBR", "Localizar Mugen"}, {"pt_PT", 2, "PTBR", "Localizar Mugen"},
        {"fr_CA.UTF-8", 0, "PORT", "Localiser Mugen"}, {"C.UTF-8", 1, "ING", "Locate Mugen:"},
        {"de_DE.UTF-8", 1, "ING", "Locate Mugen:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        SystemLanguage language(c.locale);
        Fresh h(false);
        CopyTree(ExamplesDir() / "mugen", h.engine());
        h.platform.fileAnswers.push_back(h.mugenDir() + "mugen.exe");
        h.show();
        ASSERT_EQ(h.platform.dialogsShown.size(), 1u);
        EXPECT_EQ(h.platform.dialogsShown[0].title.rfind(c.title, 0), 0u)
            << h.platform.dialogsShown[0].title;
        EXPECT_EQ(h.v().index(ctl::LanguageChoice), c.index);
        // The window behind the dialog speaks that language already.
        EXPECT_EQ(h.v().text(ctl::SaveButton),
                  TrIn(static_cast<CaptionSet>(c.index), "answer.save"));
        EXPECT_EQ(ReadBytes(h.config.settingsFile()), Crlf({h.mugenDir(), c.line2}));
    }
    // Later starts read the file's line, whatever the system says.
    SystemLanguage english("en_US.UTF-8");
    Fresh h;
    WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), "PTBR"}));
    h.show();
    EXPECT_EQ(h.v().index(ctl::LanguageChoice), 2);
    EXPECT_EQ(h.v().text(ctl::SaveButton), "Salvar");
}

TEST(Startup, FirstRunCancelledLoadsNothingAndCreatesNoFile) {
    SystemLanguage french("fr_FR");
    Fresh h(false);
    h.show();
    EXPECT_FALSE(fs::exists(h.dir.path() / "rzk.cfg"));
    EXPECT_FALSE(fs::exists(h.config.path()));
    EXPECT_TRUE(h.p().state().EngineMissing);
    EXPECT_EQ(h.v().text(ctl::EngineFolderButton), "Localiser Mugen");
    EXPECT_EQ(h.v().text(ctl::SetupBackupName), test::Shown("DATA/MUGEN.backupRZK"));
    EXPECT_EQ(h.v().text(ctl::FightBackupName), test::Shown("DATA/FIGHT.backupRZK"));
    EXPECT_TRUE(h.log.calls.empty());
    EXPECT_TRUE(h.p().state().PreviewHold);
}

TEST(Startup, MissingEngineAsksOnceAndRewritesOrKeepsTheFile) {
    for (bool pick : {true, false}) {
        Fresh h;
        std::string old = Crlf({"\\nowhere\\", "ING", "PAGESOFF=SYS|", "KOF\\SYSTEM.DEF"});
        WriteBytes(h.dir.path() / "rzk.cfg", old);
        if (pick) h.platform.fileAnswers.push_back(h.mugenDir() + "mugen.exe");
        // The window behind the question is in the file's language already ("ING").
        std::string saveCaption;
        h.platform.onOpenFile = [&] { saveCaption = h.v().text(ctl::SaveButton); };
        h.show();
        EXPECT_EQ(h.platform.dialogsShown.size(), 1u);
        EXPECT_EQ(saveCaption, "Save");
        if (pick) {
            // Line 1 only: the language, the pages and the addons stay in the file.
            EXPECT_EQ(ReadBytes(h.dir.path() / "rzk.cfg"),
                      Crlf({h.mugenDir(), "ING", "PAGESOFF=SYS|", "KOF\\SYSTEM.DEF"}));
            EXPECT_EQ(h.p().state().MugenDir, h.mugenDir());  // the dialog's letter case
            EXPECT_EQ(h.log.calls,
                      (std::vector<std::string>{"Backup", "LoadSetup", "LoadFight", "LoadSelect"}));
        } else {
            EXPECT_EQ(ReadBytes(h.dir.path() / "rzk.cfg"), old);
            EXPECT_TRUE(h.log.calls.empty());
            EXPECT_EQ(h.v().text(ctl::EngineFolderButton), "Local: " + test::Shown("/NOWHERE/"));
        }
        // The values read from the file stay on screen either way.
        EXPECT_EQ(h.v().index(ctl::LanguageChoice), 1);
        EXPECT_FALSE(h.v().checked(ctl::CheckSystem));
        EXPECT_EQ(h.v().cell(ctl::AddonGrid, 0, 0), "KOF\\SYSTEM.DEF");
    }
}

TEST(SettingsFile, LanguagePageCodesAndAddonLines) {
    struct Case {
        std::vector<std::string> lines;
        int lang;
        std::vector<std::string> off;  // switches cleared
        std::vector<std::string> addons;
    };
    const std::vector<Case> cases = {
        {{"X", "ING", "PAGESOFF="}, 1, {}, {""}},
        {{"X", "ing"}, 0, {}, {""}},
        {{"X", " ING"}, 0, {}, {""}},
        {{"X", "PORT", "PAGESOFF=SELSYS"}, 0, {"CheckSelect", "CheckSystem"}, {""}},
        {{"X", "PORT", "PAGESOFF=SEL|SYS|"}, 0, {"CheckSelect", "CheckSystem"}, {""}},
        {{"X", "PORT", "PAGESOFF=MUG|FIG|ADD|"},
         0,
         {"CheckSetup", "CheckFight", "CheckAddons"},
         {""}},
        {{"X", "PORT", "pagesoff=SEL|"}, 0, {}, {"pagesoff=SEL|"}},
        {{"X", "PORT", "KOF\\SYSTEM.DEF"}, 0, {}, {"KOF\\SYSTEM.DEF"}},
        {{"X", "PORT", "PAGESOFF=", "", "A", "", "B "}, 0, {}, {"A", "", "B "}},
        {{"X", "PORT"}, 0, {}, {""}},
    };
    for (const Case& c : cases) {
        Fresh h;
        std::vector<std::string> lines = c.lines;
        lines[0] = h.mugenDir();
        WriteBytes(h.dir.path() / "rzk.cfg", Crlf(lines));
        h.show();
        SCOPED_TRACE(lines.size() > 2 ? lines[2] : lines[1]);
        EXPECT_EQ(h.v().index(ctl::LanguageChoice), c.lang);
        for (const PageSwitch& sw : PageSwitches(h.p())) {
            bool off = std::find(c.off.begin(), c.off.end(), sw.check.str()) != c.off.end();
            EXPECT_EQ(h.v().checked(sw.check), !off) << sw.check;
            EXPECT_EQ(h.v().get(sw.tab).visible, !off) << sw.tab;
        }
        const Grid& g = h.v().grid(ctl::AddonGrid);
        ASSERT_EQ(g.rowCount(), static_cast<int>(c.addons.size()));
        for (size_t i = 0; i < c.addons.size(); ++i)
            EXPECT_EQ(g.cell(0, static_cast<int>(i)), c.addons[i]);
    }
}

// A long addon list is taken in one change of the list (and one pass over it), not one
// change per line.
TEST(SettingsFile, ManyAddonLinesAreTakenInOneChange) {
    Fresh h;
    std::vector<std::string> lines = {h.mugenDir(), "PORT", "PAGESOFF="};
    for (int i = 0; i < 5000; ++i) lines.push_back("ADDON" + std::to_string(i) + "\\SYSTEM.DEF");
    WriteBytes(h.dir.path() / "rzk.cfg", Crlf(lines));
    h.p().state().SettingsPath = h.dir.programDir() + "rzk.cfg";
    int changes = 0;
    h.v().addListener([&changes](ControlId n) { changes += n == ctl::AddonGrid; });
    ReadSettingsAtStartup(h.p());
    EXPECT_EQ(changes, 1);
    const Grid& g = h.v().grid(ctl::AddonGrid);
    ASSERT_EQ(g.rowCount(), 5000);
    EXPECT_EQ(g.cell(0, 0), "ADDON0\\SYSTEM.DEF");
    EXPECT_EQ(g.cell(0, 4999), "ADDON4999\\SYSTEM.DEF");
}

TEST(SettingsFile, SwitchClearedAtStartHidesTheTabAndSkipsTheLoad) {
    Fresh h;
    WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), "PORT", "PAGESOFF=SEL|"}));
    h.show();
    EXPECT_FALSE(h.v().get(ctl::Select).visible);
    EXPECT_EQ(h.log.calls,
              (std::vector<std::string>{"Backup", "LoadSetup", "LoadSystem", "LoadFight"}));
    // Setting it by hand shows the tab and loads the roster again.
    h.log.calls.clear();
    h.v().setChecked(ctl::CheckSelect, true, Origin::User);
    EXPECT_TRUE(h.v().get(ctl::Select).visible);
    EXPECT_EQ(h.log.calls, std::vector<std::string>{"LoadSelect"});
}

TEST(SettingsFile, WritesInFullAndReadsBack) {
    Fresh h;
    h.show();
    h.v().setIndex(ctl::LanguageChoice, 1);
    h.v().setChecked(ctl::CheckSystem, false);
    h.v().setChecked(ctl::CheckAddons, false);
    h.v().editGrid(ctl::AddonGrid, [](Grid& g) { g.setCell(0, 0, "KOF\\SYSTEM.DEF"); });
    WriteSettingsInFull(h.p());
    std::string dir = UpperCase(h.mugenDir());
    EXPECT_EQ(ReadBytes(h.dir.path() / "rzk.cfg"),
              Crlf({dir, "ING", "PAGESOFF=SYS|ADD|", "KOF\\SYSTEM.DEF"}));

    // An empty addon list is one empty line, which reads back as the same empty list.
    h.v().editGrid(ctl::AddonGrid, [](Grid& g) { g.reset(1); });
    h.v().setChecked(ctl::CheckSystem, true);
    h.v().setChecked(ctl::CheckAddons, true);
    WriteSettingsInFull(h.p());
    EXPECT_EQ(ReadBytes(h.dir.path() / "rzk.cfg"), Crlf({dir, "ING", "PAGESOFF=", ""}));
    Fresh again(false);
    WriteBytes(again.dir.path() / "rzk.cfg", ReadBytes(h.dir.path() / "rzk.cfg"));
    again.show();
    EXPECT_TRUE(again.v().grid(ctl::AddonGrid).isEmptyList());
}

// The settings file is read below the folder that holds it, as it is written: a link that
// stays in that folder is followed, one that leads out of it is refused with the file named,
// and nothing loads.
TEST(SettingsFile, ALinkOutOfItsFolderIsRefusedALinkInsideIsRead) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    for (const bool inside : {true, false}) {
        SCOPED_TRACE(inside ? "a link inside" : "a link out");
        Fresh h;
        TempDir outside;
        const fs::path target = inside ? h.dir.path() / "kept/rzk.cfg" : outside.path() / "rzk.cfg";
        WriteBytes(target, Crlf({h.mugenDir(), "ING"}));
        fs::remove(h.dir.path() / "rzk.cfg");
        fs::create_symlink(target, h.dir.path() / "rzk.cfg");
        h.show();
        if (inside) {
            EXPECT_TRUE(h.platform.errors.empty()) << testing::PrintToString(h.platform.errors);
            EXPECT_EQ(h.log.calls, kAllLoads);
        } else {
            ASSERT_EQ(h.platform.errors.size(), 1u);
            EXPECT_NE(h.platform.errors[0].find("rzk.cfg"), std::string::npos);
            EXPECT_TRUE(h.log.calls.empty());
            EXPECT_EQ(ReadBytes(target), Crlf({h.mugenDir(), "ING"}));
        }
    }
}

TEST(SettingsFile, NoFileMeansNoWrite) {
    Fresh h(false);
    h.show();  // cancelled first run
    WriteSettingsInFull(h.p());
    EXPECT_FALSE(fs::exists(h.dir.path() / "rzk.cfg"));
    EXPECT_FALSE(fs::exists(h.config.settingsFile()));
}

TEST(SettingsFile, AnyContentLoadsWithoutACrash) {
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37) & 0xFF);
    for (const std::string& content : {std::string(), binary, std::string(1 << 20, 'x'),
                                       std::string("\r\n\r\n\n\n\r"), std::string("\x1A\x1A")}) {
        Fresh h;
        WriteBytes(h.dir.path() / "rzk.cfg", content);
        h.show();
        EXPECT_GE(h.v().grid(ctl::AddonGrid).rowCount(), 1);
    }
}

TEST(SettingsFile, UnreadableFileEndsStartUpWithTheFileNamed) {
    Fresh h;
    fs::remove(h.dir.path() / "rzk.cfg");
    fs::create_directory(h.dir.path() / "rzk.cfg");  // exists, but cannot be read as a file
    // A folder is not a file: first run asks for the engine. Cancel it.
    h.show();
    EXPECT_TRUE(h.p().state().EngineMissing);

    Fresh g;
    SetReadFailureHook(
        [](const std::string& path) { return path.find("rzk.cfg") != std::string::npos; });
    g.show();
    SetReadFailureHook(nullptr);
    ASSERT_EQ(g.platform.errors.size(), 1u);
    EXPECT_NE(g.platform.errors[0].find("rzk.cfg"), std::string::npos);
    EXPECT_TRUE(g.log.calls.empty());
    EXPECT_EQ(g.v().text(ctl::SetupBackupName), "");
    EXPECT_FALSE(g.p().state().PreviewHold);
}

TEST(Relocate, AsksAgainKeepsEverythingOnCancelAndReloadsEverythingOnAChoice) {
    Fresh h;
    WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), "ING", "PAGESOFF=FIG|", "A"}));
    h.show();
    h.log.calls.clear();

    // Cancelled: the engine folder, the file and the pages with their edits stay as they
    // were; nothing reloads.
    h.p().fire(ctl::AddRandom, Event::Click);
    const Grid roster = h.v().grid(ctl::RosterGrid);
    const std::string folder = h.p().state().MugenDir;
    h.p().fire(ctl::EngineFolderButton, Event::Click);
    EXPECT_EQ(h.platform.dialogsShown.back().title, "Locate Mugen");  // in the English set
    EXPECT_EQ(h.p().state().MugenDir, folder);
    EXPECT_TRUE(h.log.calls.empty());
    EXPECT_EQ(h.v().grid(ctl::RosterGrid), roster);
    EXPECT_TRUE(h.p().history().modified());
    EXPECT_EQ(ReadBytes(h.dir.path() / "rzk.cfg"),
              Crlf({h.mugenDir(), "ING", "PAGESOFF=FIG|", "A"}));

    // Chosen, with the edit discarded: line 1 rewritten at once (the other lines stay, so
    // closing now loses none of them), every page reloaded; a save has nothing to add.
    h.platform.fileAnswers.push_back(h.mugenDir() + "mugen.exe");
    h.platform.answers.push_back(1);
    h.p().fire(ctl::EngineFolderButton, Event::Click);
    EXPECT_EQ(h.log.calls,
              (std::vector<std::string>{"Backup", "LoadSetup", "LoadSystem", "LoadSelect"}));
    EXPECT_FALSE(h.p().history().modified());
    EXPECT_EQ(ReadBytes(h.dir.path() / "rzk.cfg"),
              Crlf({h.mugenDir(), "ING", "PAGESOFF=FIG|", "A"}));
    EXPECT_EQ(h.v().text(ctl::EngineFolderButton), "Local: " + test::ShownFolder(h.engine()));
    WriteSettingsInFull(h.p());
    EXPECT_EQ(ReadBytes(h.dir.path() / "rzk.cfg"),
              Crlf({h.mugenDir(), "ING", "PAGESOFF=FIG|", "A"}));
}

TEST(Relocate, WithoutSettingsFileAsksTwice) {
    Fresh h(false);
    h.show();  // cancelled: no file
    CopyTree(ExamplesDir() / "mugen", h.engine());
    h.platform.fileAnswers.push_back(h.mugenDir() + "mugen.exe");
    h.platform.fileAnswers.push_back(std::nullopt);
    size_t before = h.platform.dialogsShown.size();
    h.p().fire(ctl::EngineFolderButton, Event::Click);
    EXPECT_EQ(h.platform.dialogsShown.size() - before, 2u);
    EXPECT_EQ(ReadBytes(h.config.settingsFile()), h.mugenDir() + "\r\n");
    EXPECT_FALSE(h.p().state().EngineMissing);
    EXPECT_EQ(h.p().state().MugenDir, UpperCase(h.mugenDir()));
    EXPECT_EQ(h.log.calls, kAllLoads);
}

TEST(Program, EachControlHandlerAndEngineFileHasOneDefinition) {
    // Building the whole program throws at the first name two parts define.
    FakePlatform platform;
    Program p(platform);
    ASSERT_NO_THROW(ComposeProgram(p));

    auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { p.values().defineCheck(ctl::EditOptMotif); }),
              "control defined twice: EditOptMotif");
    EXPECT_EQ(p.values().get(ctl::EditOptMotif).kind, Kind::Text);
    EXPECT_EQ(message([&] { p.on(ctl::EditOptMotif, Event::Change, [] {}); }),
              "second handler for EditOptMotif Change");
    EngineFile again;
    again.page = ctl::Select;
    EXPECT_EQ(message([&] { p.files().add(again); }), "engine file described twice: Select");

    // A stand-in replaces on purpose, and only what exists.
    int ran = 0;
    p.replace(ctl::SaveButton, Event::Click, [&] { ++ran; });
    p.fire(ctl::SaveButton, Event::Click);
    EXPECT_EQ(ran, 1);
    EXPECT_THROW(p.replace(ControlId("NoSuchButton"), Event::Click, [] {}), std::logic_error);
    EXPECT_THROW(
        p.files().replaceRead(ControlId("NoSuchPage"), [](Program&) { return std::nullopt; }),
        std::logic_error);
}

TEST(Program, FireShowsAnErrorOnceAndEndsOnlyThatHandler) {
    Fresh h;
    int after = 0;
    h.p().on(ControlId("X"), Event::Click, [&] {
        h.p().dispatch(ControlId("Y"), Event::Click);
        ++after;
    });
    h.p().on(ControlId("Y"), Event::Click, [] { throw InvalidNumber("abc"); });
    EXPECT_FALSE(h.p().fire(ControlId("X"), Event::Click));
    EXPECT_EQ(after, 0);
    ASSERT_EQ(h.platform.errors.size(), 1u);
    EXPECT_EQ(h.platform.errors[0], "'abc' n'est pas un nombre entier");

    // A user's typing runs its change hook guarded the same way.
    h.v().defineText(ControlId("Typed"));
    h.p().on(ControlId("Typed"), Event::Change, [] { throw IoError("x.def", "read"); });
    EXPECT_FALSE(h.p().guard([&] { h.v().setText(ControlId("Typed"), "1", Origin::User); }));
    ASSERT_EQ(h.platform.errors.size(), 2u);
    EXPECT_EQ(h.platform.errors[1], "Impossible de lire \"x.def\"");
}

TEST(FormValues, HookRules) {
    Fresh h;
    FormValues& v = h.v();
    std::vector<std::string> ran;
    v.defineText(ControlId("E"), "A").upperCase = true;
    v.defineCombo(ControlId("C"), {"x", "y"});
    v.defineCheck(ControlId("K"));
    h.p().on(ControlId("E"), Event::Change, [&] { ran.push_back("E"); });
    h.p().on(ControlId("C"), Event::Change, [&] { ran.push_back("C"); });
    h.p().on(ControlId("K"), Event::Click, [&] { ran.push_back("K"); });

    v.setText(ControlId("E"), "A");  // same text once upper-cased: no change
    v.setText(ControlId("E"), "b");
    EXPECT_EQ(v.text(ControlId("E")), "B");
    v.setIndex(ControlId("C"), 1);
    v.setIndex(ControlId("C"), 0, Origin::User);
    v.setChecked(ControlId("K"), false);
    v.setChecked(ControlId("K"), true);
    v.setChecked(ControlId("K"), true, Origin::User);
    EXPECT_EQ(ran, (std::vector<std::string>{"E", "C", "K"}));

    v.defineGrid(ControlId("G"), 2, 2, 1);
    v.editGrid(ControlId("G"), [](Grid& g) { g.setRowCount(0); });
    EXPECT_EQ(v.grid(ControlId("G")).rowCount(), 1);
    v.editGrid(ControlId("G"), [](Grid& g) { g.setCell(1, 3, "z"); });
    EXPECT_EQ(v.grid(ControlId("G")).rowCount(), 4);
    EXPECT_EQ(v.cell(ControlId("G"), 1, 3), "z");
    EXPECT_EQ(v.cell(ControlId("G"), 5, 9), "");
}

namespace {
std::string FirstLine(const fs::path& file) {
    std::string bytes = ReadBytes(file);
    return bytes.substr(0, bytes.find("\r\n"));
}
}  // namespace

// Where the settings file is, for each kind of start.
TEST(SettingsLocation, WorkingFolderConfigFolderOrCommandLine) {
    // A working folder that cannot take a file: nothing is tried there.
    {
        Fresh h(false);
        CopyTree(ExamplesDir() / "mugen", h.engine());
        fs::create_directory(h.dir.path() / "locked");
        fs::permissions(h.dir.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        ChangeDir into(h.dir.path() / "locked");
        h.platform.fileAnswers.push_back(h.mugenDir() + "mugen.exe");
        h.show();
        EXPECT_TRUE(h.platform.errors.empty());
        EXPECT_EQ(FirstLine(h.config.settingsFile()), h.mugenDir());
        EXPECT_FALSE(fs::exists(h.dir.path() / "locked/rzk.cfg"));
        EXPECT_EQ(h.log.calls, kAllLoads);
        fs::permissions(h.dir.path() / "locked", fs::perms::owner_all);
    }
    // A settings file in the configuration folder is read at the next start, and a save
    // writes it there.
    {
        Fresh h(false);
        CopyTree(ExamplesDir() / "mugen", h.engine());
        fs::create_directories(h.config.settingsFile().parent_path());
        WriteBytes(h.config.settingsFile(), Crlf({h.mugenDir(), "ING", "PAGESOFF=SYS|"}));
        h.show();
        EXPECT_TRUE(h.platform.dialogsShown.empty());
        EXPECT_EQ(h.v().index(ctl::LanguageChoice), 1);
        EXPECT_FALSE(h.v().checked(ctl::CheckSystem));
        h.v().setIndex(ctl::LanguageChoice, 0);
        WriteSettingsInFull(h.p());
        EXPECT_EQ(ReadBytes(h.config.settingsFile()),
                  Crlf({UpperCase(h.mugenDir()), "PORT", "PAGESOFF=SYS|", ""}));
    }
    // --settings names the file, whatever else is there.
    {
        Fresh h;
        const std::string mine = ProgramPath((h.dir.path() / "mine.cfg").string());
        h.p().state().SettingsOption = mine;
        h.platform.fileAnswers.push_back(h.mugenDir() + "mugen.exe");
        h.show();
        EXPECT_EQ(h.p().state().SettingsPath, mine);
        EXPECT_EQ(FirstLine(h.dir.path() / "mine.cfg"), h.mugenDir());
        EXPECT_FALSE(fs::exists(h.config.path()));
    }
}

TEST(SettingsLocation, AFolderThatCannotBeMadeIsNamedAsOnDisk) {
    Fresh h(false);
    CopyTree(ExamplesDir() / "mugen", h.engine());
    WriteBytes(h.config.path(), "a file where the folder should be");
    h.platform.fileAnswers.push_back(h.mugenDir() + "mugen.exe");
    h.show();
    ASSERT_EQ(h.platform.errors.size(), 1u);
    const std::string folder = (h.config.path() / "quarlen-mugen-config").string();
    EXPECT_NE(h.platform.errors[0].find("\"" + folder + "\""), std::string::npos)
        << h.platform.errors[0];
    EXPECT_TRUE(h.log.calls.empty());
}

TEST(Startup, EngineFolderFromTheCommandLine) {
    // Taken like a locate: line 1 of the settings file changes, the rest stays.
    {
        Fresh h;
        fs::create_directory(h.dir.path() / "other");
        CopyTree(ExamplesDir() / "mugen", h.dir.path() / "other/mugen");
        const std::string other = ProgramPath((h.dir.path() / "other/mugen").string()) + "\\";
        WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), "ING", "PAGESOFF=", "A"}));
        h.p().state().EngineFolderOption = other;
        h.show();
        EXPECT_TRUE(h.platform.dialogsShown.empty());
        EXPECT_EQ(h.p().state().MugenDir, other);
        EXPECT_EQ(ReadBytes(h.dir.path() / "rzk.cfg"), Crlf({other, "ING", "PAGESOFF=", "A"}));
        EXPECT_EQ(h.v().cell(ctl::AddonGrid, 0, 0), "A");
        EXPECT_EQ(h.log.calls, kAllLoads);
    }
    // On a first run it makes the settings file without asking.
    {
        Fresh h(false);
        CopyTree(ExamplesDir() / "mugen", h.engine());
        h.p().state().EngineFolderOption = h.mugenDir();
        h.show();
        EXPECT_TRUE(h.platform.dialogsShown.empty());
        EXPECT_EQ(FirstLine(h.config.settingsFile()), h.mugenDir());
    }
    // A folder without mugen.exe is refused with its name; the start goes on as usual.
    {
        Fresh h;
        const std::string before = ReadBytes(h.dir.path() / "rzk.cfg");
        h.p().state().EngineFolderOption = ProgramPath(h.dir.path().string()) + "\\";
        h.show();
        ASSERT_EQ(h.platform.errors.size(), 1u);
        EXPECT_NE(h.platform.errors[0].find("\"" + test::ShownFolder(h.dir.path()) + "\""),
                  std::string::npos)
            << h.platform.errors[0];
        EXPECT_EQ(ReadBytes(h.dir.path() / "rzk.cfg"), before);
        EXPECT_EQ(h.log.calls, kAllLoads);
    }
}

// An engine folder with accents, written in UTF-8 in the settings file, is the same folder
// as the one the file dialogs return.
TEST(Startup, AccentedEngineFolderInUtf8MatchesThePickers) {
    QUARLEN_SKIP_ON_WINDOWS(
        "it makes its folder from a UTF-8 narrow name, which Windows reads in its ANSI code page");
    Harness h(false, false);
    const fs::path engine = h.dir.path() / "jog\xC3\xA9" / "mugen";
    fs::create_directories(engine.parent_path());
    CopyTree(ExamplesDir() / "mugen", engine);
    std::string utf8 = engine.string() + "/";
    for (char& c : utf8)
        if (c == '/') c = '\\';
    WriteBytes(h.dir.path() / "rzk.cfg", Crlf({utf8, "PORT", "PAGESOFF="}));
    h.p().fire(ctl::MainWindow, Event::Show);
    ASSERT_TRUE(h.platform.errors.empty()) << h.platform.errors[0];
    EXPECT_TRUE(h.platform.dialogsShown.empty());

    const std::string shown = ProgramPath(engine.string());  // Windows-1252, as captions are
    EXPECT_EQ(h.v().text(ctl::EngineFolderButton), "Local: " + ReplaceAll(shown, "\\", "/") + "/");
    h.platform.fileAnswers.push_back(shown + "\\data\\kfm.sff");
    h.p().fire(ctl::SpritesBrowse, Event::Click);
    EXPECT_EQ(h.v().text(ctl::SysEditSpr), "KFM.SFF");

    // The settings file keeps the player's own spelling of the folder: untouched while
    // nothing in it changed, upper-cased as it was read once it is written.
    WriteSettingsInFull(h.p());
    EXPECT_EQ(ReadBytes(h.dir.path() / "rzk.cfg"), Crlf({utf8, "PORT", "PAGESOFF="}));
    h.v().setChecked(ctl::CheckFight, false);
    WriteSettingsInFull(h.p());
    EXPECT_EQ(ReadBytes(h.dir.path() / "rzk.cfg").substr(0, utf8.size()), UpperCase(utf8));
}

TEST(Startup, AMissingEngineFileIsSaidOnceWithTheWayOut) {
    Harness h(true, false);
    WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), "ING"}));
    fs::remove(h.engine() / "data" / "select.def");
    h.p().fire(ctl::MainWindow, Event::Show);
    const std::string& status = h.v().text(ctl::StatusLine);
    EXPECT_EQ(status.rfind(test::Shown("Not found: data/SELECT.DEF. Its page stays empty"), 0), 0u)
        << status;
    EXPECT_TRUE(h.platform.errors.empty());

    // With every file there, nothing is said.
    Harness g(true, false);
    WriteBytes(g.dir.path() / "rzk.cfg", Crlf({g.mugenDir(), "ING"}));
    g.p().fire(ctl::MainWindow, Event::Show);
    EXPECT_EQ(g.v().text(ctl::StatusLine), "");
}

// data/ may be passed through but not listed (mode 711; the listing hook where permissions do
// not bind): the files named in another letter case than on disk are not called missing, the
// player is told why they could not be read.
TEST(Startup, AFolderThatMayNotBeListedIsSaidNotMissing) {
#ifdef _WIN32
    GTEST_SKIP() << "the system itself matches letter case there";
#endif
    Harness h(true, false);
    WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), "ING"}));
    SetListingFailureHook(
        [](const std::string& folder) { return UpperCase(folder).ends_with("\\DATA"); });
    h.p().fire(ctl::MainWindow, Event::Show);
    SetListingFailureHook(nullptr);
    EXPECT_EQ(h.v().text(ctl::StatusLine), "");
    // One message, a line for each file.
    ASSERT_EQ(h.platform.errors.size(), 1u);
    const std::string why =
        "\" (its folder may be passed through but not listed, so the letter "
        "case of its name cannot be matched: let the folder be read, or "
        "write the name as it is spelt on disk)";
    std::string said;
    for (const char* file : {"SYSTEM.DEF", "FIGHT.DEF", "SELECT.DEF"})
        said += (said.empty() ? "" : "\n") + std::string("Cannot open \"") +
                (h.engine() / "data" / file).string() + why;
    EXPECT_EQ(h.platform.errors[0], said);
}

// The pages fill in file by file: after each file the window is told to show them as they
// are, so the player sees the first page filled while the roster is still being read.
TEST(Startup, ThePagesAreShownAsEachFileIsRead) {
    Harness h(true, false);
    struct Seen {
        bool life, roster;
    };
    std::vector<Seen> seen;
    h.platform.onPagesSoFar = [&] {
        seen.push_back({!h.v().text(ctl::EditOptLife).empty(),
                        h.v().grid(ctl::RosterGrid).document() != nullptr});
    };
    h.p().fire(ctl::MainWindow, Event::Show);
    // mugen.cfg first, select.def (which the motif names) last.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen.front().life);
    EXPECT_FALSE(seen.front().roster);
    EXPECT_TRUE(seen.back().roster);
}
