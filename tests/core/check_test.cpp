// The roster check: every kind of problem with its row and reason, a healthy installation
// reporting nothing, marks that follow their rows, and the command-line form.
#include "roster/check.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/program.h"
#include "compose/check_command.h"
#include "compose/windowless.h"
#include "platform/files.h"
#include "roster/check_program.h"
#include "roster/roster_insert.h"
#include "test_support.h"
#include "text/text.h"

namespace quarlen {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A small engine folder whose every file is there: two characters (one folder-only entry
// in another letter case than its folder and file), the random slot, an empty slot, a
// stage with music, an extra stage, and the motif's and fight file's resources.
struct Install {
    test::TempDir dir;
    fs::path root() const { return dir.path() / "mugen"; }
    void put(const fs::path& rel, const Lines& lines) {
        test::WriteBytes(root() / rel, test::Crlf(lines));
    }

    explicit Install(const Lines& extraChars = {}, const Lines& extraStages = {}) {
        put("mugen.exe", {});
        put("data/mugen.cfg", {"[Options]", "motif = data/system.def"});
        put("data/system.def",
            {"[Files]", "spr = system.sff", "snd = system.snd", "select = select.def",
             "fight = fight.def", "font1 = font/f-4x6.fnt", "[Music]",
             "title.bgm = ", "select.bgm = sound/select.mid"});
        put("data/fight.def",
            {"[Files]", "sff = fight.sff", "snd = fight.snd", "font1 = font/jg.fnt",
             "fightfx.sff = fightfx.sff", "fightfx.air = fightfx.air", "common.snd = common.snd"});
        for (const char* f :
             {"data/system.sff", "data/system.snd", "font/f-4x6.fnt", "sound/select.mid",
              "data/fight.sff", "data/fight.snd", "font/jg.fnt", "data/fightfx.sff",
              "data/fightfx.air", "data/common.snd", "sound/kfm.mp3"})
            put(f, {"x"});
        put("chars/kfm/kfm.def", {"[Info]", "name = \"Kung Fu Man\"", "displayname = \"KFM\""});
        put("chars/Ryo/RYO.DEF", {"[Info]", "name = \"Ryo\""});
        put("stages/kfm.def", {"[Info]", "name = \"Training Room\""});
        Lines select = {"[Characters]", "kfm, stages/kfm.def, music=sound/kfm.mp3;Kung Fu Man",
                        "ryo, random", "randomselect", "ESPACO;ESPACO"};
        select.insert(select.end(), extraChars.begin(), extraChars.end());
        select.insert(select.end(), {"", "[ExtraStages]", "stages/kfm.def;Training Room"});
        select.insert(select.end(), extraStages.begin(), extraStages.end());
        select.insert(select.end(), {"", "[Options]", "arcade.maxmatches = 6,1,1,0,0,0,0,0,0,0",
                                     "team.maxmatches = 4,1,1,0,0,0,0,0,0,0"});
        put("data/select.def", select);
    }

    // What `--check` prints and returns; with `err`, what it says on the error stream.
    int check(Lines& out, Lines* err = nullptr) const {
        std::ostringstream o, e;
        int status = RunCheckCommand(root().string(), o, e);
        auto lines = [](const std::string& text) {
            Lines all;
            std::istringstream in(text);
            for (std::string line; std::getline(in, line);) all.push_back(line);
            return all;
        };
        out = lines(o.str());
        if (err)
            *err = lines(e.str());
        else
            EXPECT_EQ(e.str(), "");
        return status;
    }
};

TEST(RosterCheck, AHealthyInstallationReportsNothing) {
    Install in;
    Lines out;
    EXPECT_EQ(in.check(out), 0);
    EXPECT_EQ(out, Lines{"No problems found"});
}

TEST(RosterCheck, EachKindOfProblemIsFoundWithItsFileRowAndReason) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    Install in(
        {
            "ghost;Ghost",                        // row 5
            "bad",                                // 6: name not quoted
            "locked/locked.def",                  // 7: through a link out of the folder
            "kfm, stages/gone.def",               // 8: stage missing, kfm again
            "KFM/KFM.DEF,,music=sound/none.mp3",  // 9: music missing, kfm again
            "../../outside/outside.def",          // 10: leaves the engine folder
        },
        {"stages/gone.def;Gone", "stages/plain.def;Plain", "stages/locked.def;Locked"});
    in.put("chars/bad/bad.def", {"[Info]", "name = Bad"});
    // Links that lead out of the engine folder: the check does not read through them.
    test::WriteBytes(in.dir.path() / "elsewhere/locked.def",
                     test::Crlf({"[Info]", "name = \"L\""}));
    fs::create_directory_symlink(in.dir.path() / "elsewhere", in.root() / "chars/locked");
    fs::create_symlink(in.dir.path() / "elsewhere/locked.def", in.root() / "stages/locked.def");
    in.put("stages/plain.def", {"[Info]", "name = Plain"});
    test::WriteBytes(in.dir.path() / "outside/outside.def", test::Crlf({"[Info]", "name = \"O\""}));
    fs::rename(in.root() / "data/common.snd", in.root() / "data/common.old");
    in.put("data/system.def",
           {"[Files]", "spr = system.sff", "snd = system.snd", "select = select.def",
            "fight = fight.def", "font1 = font/f-4x6.fnt", "font2 = font/gone.fnt"});
    Lines out;
    int status = in.check(out);

    EXPECT_EQ(status, 1);
    // Files are named as they are on disk; a roster row's entry as the roster has it.
    auto d = [](const char* path) { return test::Shown(path); };
    const std::string sel = d("data/select.def") + ", ";
    EXPECT_EQ(
        out,
        (Lines{
            sel + "[Characters] row 5 (ghost): Character file not found: " +
                d("chars/ghost/ghost.def"),
            sel + "[Characters] row 10 (../../outside/outside.def): Character file not found: " +
                d("chars/../../outside/outside.def"),
            sel + "[Characters] row 7 (locked/locked.def): Character file cannot be read: " +
                d("chars/locked/locked.def"),
            sel +
                "[Characters] row 6 (bad): This character is not compatible with Mugen "
                "2000.07.31: " +
                d("chars/bad/bad.def"),
            sel + "[Characters] row 8 (kfm): Character's stage not found: " + d("stages/gone.def"),
            sel + "[Characters] row 9 (KFM/KFM.DEF): Character's music not found: " +
                d("sound/none.mp3"),
            sel + "[ExtraStages] row 2: Stage file not found: " + d("stages/GONE.DEF"),
            sel + "[ExtraStages] row 4: Stage file cannot be read: " + d("stages/locked.def"),
            sel + "[ExtraStages] row 3: This Stage is not compatible with Mugen 2000.07.31: " +
                d("stages/plain.def"),
            d("data/system.def") + ", FONT2: Resource file not found: " + d("font/GONE.FNT"),
            d("data/fight.def") + ", COMMON.SND: Resource file not found: " + d("data/COMMON.SND"),
            "note: " + sel + "[Characters] row 8 (kfm): Character listed twice: " +
                d("chars/kfm/kfm.def") + " (row 1)",
            "note: " + sel + "[Characters] row 9 (KFM/KFM.DEF): Character listed twice: " +
                d("chars/kfm/kfm.def") + " (row 1)",
            "11 problem(s), 2 note(s)",
        }));
}

// Names outside ASCII reach the terminal as UTF-8 (the test runs under a UTF-8 or an ASCII
// locale), spelt as on disk: the roster's "Z\xE9" is the folder "z\xC3\xA9" (on Windows the
// name on disk is UTF-16, made from the program's own text).
TEST(RosterCheck, NamesOutsideAsciiAreShownAsOnDiskInUtf8) {
    Install in({"Z\xE9", "M\xFCller;M\xFCller"});
#ifdef _WIN32
    in.put("chars/z\xE9/z\xE9.def", {"[Info]", "name = Z"});
#else
    in.put("chars/z\xC3\xA9/z\xC3\xA9.def", {"[Info]", "name = Z"});
#endif
    Lines out;
    EXPECT_EQ(in.check(out), 1);
    const std::string sel = test::Shown("data/select.def") + ", [Characters] ";
    EXPECT_EQ(out, (Lines{sel + "row 6 (M\xC3\xBCller): Character file not found: " +
                              test::Shown("chars/M\xC3\xBCller/M\xC3\xBCller.def"),
                          sel +
                              "row 5 (Z\xC3\xA9): This character is not compatible with Mugen "
                              "2000.07.31: " +
                              test::Shown("chars/z\xC3\xA9/z\xC3\xA9.def"),
                          "2 problem(s), 0 note(s)"}));
}

// Two folders equal letter case aside: a name spelt as one of them is that one, any other
// spelling is the first of them in byte order, in a check that lists each folder once.
TEST(RosterCheck, OfFoldersEqualLetterCaseAsideTheExactOneIsTakenElseTheFirst) {
    QUARLEN_SKIP_ON_WINDOWS("its folders cannot hold two names equal letter case aside");
    Install in({"dup/a.def", "DUP/b.def"});
    // Only the file each row should reach is not compatible.
    in.put("chars/Dup/a.def", {"[Info]", "name = \"A\""});
    in.put("chars/dup/a.def", {"[Info]", "name = A"});
    in.put("chars/Dup/b.def", {"[Info]", "name = B"});
    in.put("chars/dup/b.def", {"[Info]", "name = \"B\""});
    Lines out;
    EXPECT_EQ(in.check(out), 1);
    const std::string why = "This character is not compatible with Mugen 2000.07.31: ";
    const std::string sel = test::Shown("data/select.def") + ", [Characters] ";
    EXPECT_EQ(out, (Lines{sel + "row 5 (dup/a.def): " + why + test::Shown("chars/dup/a.def"),
                          sel + "row 6 (DUP/b.def): " + why + test::Shown("chars/Dup/b.def"),
                          "2 problem(s), 0 note(s)"}));
}

TEST(RosterCheck, AMissingEngineFileIsReportedWhereItIsNamed) {
    struct Case {
        const char* file;
        Lines lines;
        std::string expected;
    };
    const Case cases[] = {
        {"data/mugen.cfg",
         {"[Options]", "motif = data/none.def"},
         test::Shown("data/mugen.cfg, MOTIF: Engine file not found: data/NONE.DEF")},
        {"data/system.def",
         {"[Files]", "select = select.def", "fight = nofight.def"},
         test::Shown("data/system.def, FIGHT: Engine file not found: data/NOFIGHT.DEF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Install in;
        in.put(c.file, c.lines);
        Lines out;
        EXPECT_EQ(in.check(out), 1);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out[0], c.expected);
    }
    // Without its roster file the installation has nothing to check on the Select page.
    Install in;
    fs::remove(in.root() / "data/select.def");
    Lines out;
    EXPECT_EQ(in.check(out), 1);
    EXPECT_EQ(out,
              (Lines{test::Shown("data/system.def, SELECT: Engine file not found: data/SELECT.DEF"),
                     "1 problem(s), 0 note(s)"}));
}

// The folder may be named from the current one, with "." and ".." on the way: it is made
// absolute, as the text says, before anything is looked up through it.
TEST(RosterCheck, AFolderNamedFromTheCurrentOneIsMadeAbsolute) {
    QUARLEN_SKIP_ON_WINDOWS("its paths start at the root folder; there they start at a drive");
    Install in;
    fs::create_directories(in.dir.path() / "other");
    test::ChangeDir cwd(in.dir.path() / "other");
    const std::string other = CurrentFolder();
    const std::string mugen = other.substr(0, other.rfind('\\')) + "\\mugen";
    const std::pair<std::string, std::string> cases[] = {
        {"../mugen", mugen},
        {"./../mugen/", mugen},
        {"../other/../mugen/data/..", mugen},
        {"mugen", other + "\\mugen"},
        {in.root().string() + "/./data//", ProgramPath(in.root().string()) + "\\data"},
        {"/../..", ""},
    };
    for (const auto& [typed, want] : cases) EXPECT_EQ(AbsoluteProgramPath(typed), want) << typed;

    std::ostringstream o, e;
    EXPECT_EQ(RunCheckCommand("../other/../mugen/", o, e), 0) << o.str() << e.str();
    EXPECT_EQ(o.str(), "No problems found\n");
}

// An extra stage's line may carry parameters after its file name: the file is what comes
// before them.
TEST(RosterCheck, AnExtraStageIsItsFileWithoutItsParameters) {
    Install in({}, {"stages/Mountainside Temple.def, music=sound/temple.mp3;Temple",
                    "stages/gone.def,music=sound/gone.mp3;Gone"});
    in.put("stages/Mountainside Temple.def", {"[Info]", "name = \"Mountainside Temple\""});
    Lines out;
    EXPECT_EQ(in.check(out), 1);
    EXPECT_EQ(out, (Lines{test::Shown("data/select.def, [ExtraStages] row 3: Stage file not found: "
                                      "stages/GONE.DEF"),
                          "1 problem(s), 0 note(s)"}));
}

// Without its roster or its motif the check cannot say that nothing is broken: it names each
// file it could not read and why, and ends with 2.
TEST(RosterCheck, ARosterOrMotifItCannotReadEndsTheCheckWith2) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    // Each case spoils a healthy installation and gives the lines that name what was not read.
    struct Case {
        const char* what;
        std::function<Lines(Install&)> spoil;
    };
    const Case cases[] = {
        {"data/ linked out of the folder",
         [](Install& in) {
             fs::rename(in.root() / "data", in.dir.path() / "data");
             fs::create_directory_symlink(in.dir.path() / "data", in.root() / "data");
             const std::string why =
                 ": the folder \"" + (in.root() / "data").string() + "\" is a link to \"" +
                 fs::canonical(in.dir.path() / "data").string() + "\", outside the engine folder";
             return Lines{"Could not read " + test::Shown("data/system.def") + why,
                          "Could not read " + test::Shown("data/select.def") + why};
         }},
        {"an empty roster",
         [](Install& in) {
             test::WriteBytes(in.root() / "data/select.def", "\r\n  \r\n");
             return Lines{"Could not read " + test::Shown("data/select.def") + ": it is empty"};
         }},
        {"a binary motif",
         [](Install& in) {
             test::WriteBytes(in.root() / "data/system.def", std::string("SPR\0\x01\0\0", 7));
             return Lines{"Could not read " + test::Shown("data/system.def") +
                          ": it is not a text file"};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Install in;
        Lines expected = c.spoil(in);
        Lines out, err;
        EXPECT_EQ(in.check(out, &err), 2);
        std::erase_if(err, [](const std::string& line) {
            return line.rfind("Could not read ", 0) != 0;  // what the loads said on the way
        });
        EXPECT_EQ(err, expected);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.back(), "not checked: " + std::to_string(expected.size()) +
                                  " engine file(s) could not be read");
    }
}

// An engine folder or data/ the check may not open hides its files: they were not read, so
// they are not reported missing, and the check ends with 2.
TEST(RosterCheck, AFolderItMayNotOpenIsNotReadNotMissing) {
    if (!test::FolderPermissionsHold()) GTEST_SKIP() << "folder permissions do not hold here";
    for (const char* folder : {"", "data"}) {
        SCOPED_TRACE(folder);
        Install in;
        fs::path locked = in.root() / folder;
        fs::permissions(locked, fs::perms::none);
        Lines out, err;
        int status = in.check(out, &err);
        fs::permissions(locked, fs::perms::owner_all);
        EXPECT_EQ(status, 2);
        EXPECT_EQ(out, Lines{"not checked: 2 engine file(s) could not be read"});
        // A folder that may not be listed keeps the names below it as the files spell them.
        for (const char* file : {"DATA/SYSTEM.DEF: \"", "DATA/SELECT.DEF: \""})
            EXPECT_EQ(std::count_if(err.begin(), err.end(),
                                    [&](const std::string& line) {
                                        return UpperCase(line).rfind(
                                                   "COULD NOT READ " + test::Shown(file), 0) == 0 &&
                                               line.find("(Permission denied)") !=
                                                   std::string::npos;
                                    }),
                      1)
                << file;
    }
}

// data/ may be passed through but not listed (mode 711): names written in another letter
// case than the files on disk (the program asks for "data\SELECT.DEF", the disk holds
// "select.def") cannot be matched. Those files are not missing, they could not be found: the
// check says why and ends with 2. The listing hook stands in for the mode where permissions
// do not bind (running as root).
TEST(RosterCheck, AFolderItMayNotListHidesNamesInAnotherCase) {
#ifdef _WIN32
    GTEST_SKIP() << "the system itself matches letter case there";
#endif
    for (const bool byMode : {true, false}) {
        SCOPED_TRACE(byMode ? "mode 711" : "listing hook");
        if (byMode && !test::FolderPermissionsHold()) {
            std::cout << "mode 711 not tried: folder permissions do not hold here\n";
            continue;
        }
        Install in;
        fs::path data = in.root() / "data";
        if (byMode)
            fs::permissions(data, fs::perms::owner_write | fs::perms::owner_exec |
                                      fs::perms::group_exec | fs::perms::others_exec);
        else
            SetListingFailureHook(
                [](const std::string& folder) { return UpperCase(folder).ends_with("\\DATA"); });
        Lines out, err;
        int status = in.check(out, &err);
        SetListingFailureHook(nullptr);
        if (byMode) fs::permissions(data, fs::perms::owner_all);
        EXPECT_EQ(status, 2);
        std::erase_if(err, [](const std::string& line) {
            return line.rfind("Could not read ", 0) != 0;  // what the loads said on the way
        });
        const std::string why =
            " cannot be opened (its folder may be passed through but not "
            "listed, so the letter case of its name cannot be matched: let "
            "the folder be read, or write the name as it is spelt on disk)";
        EXPECT_EQ(err, (Lines{"Could not read " + test::Shown("data/SYSTEM.DEF") + ": \"" +
                                  (data / "SYSTEM.DEF").string() + "\"" + why,
                              "Could not read " + test::Shown("data/SELECT.DEF") + ": \"" +
                                  (data / "SELECT.DEF").string() + "\"" + why}));
        EXPECT_EQ(out, Lines{"not checked: 2 engine file(s) could not be read"});
    }
}

// A roster that is a link to itself is named as a loop, not as a link to nothing.
TEST(RosterCheck, ALinkThatLoopsIsSaidToLoop) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    Install in;
    fs::remove(in.root() / "data/select.def");
    fs::create_symlink("select.def", in.root() / "data/select.def");
    Lines out, err;
    EXPECT_EQ(in.check(out, &err), 2);
    const std::string said = "Could not read " + test::Shown("data/select.def") + ": the link \"" +
                             (in.root() / "data/select.def").string() +
                             "\" loops, it leads back to itself";
    EXPECT_EQ(std::count(err.begin(), err.end(), said), 1) << said;
}

// The program's own executable answers the check itself only in its plain forms; any other
// command line (help, mistakes, the toolkit's options) is the window program's to read.
TEST(RosterCheck, TheWindowlessEntryTakesOnlyThePlainCheck) {
    Install in;
    const std::string folder = in.root().string();
    const std::pair<std::vector<std::string>, std::optional<int>> cases[] = {
        {{"prog", "--check", folder}, 0},
        {{"prog", "--check=" + folder}, 0},
        {{"prog", "--check", "/nonexistent/engine"}, 2},
        {{"prog"}, std::nullopt},
        {{"prog", folder}, std::nullopt},
        {{"prog", "--check"}, std::nullopt},
        {{"prog", "--check="}, std::nullopt},
        {{"prog", "--check", "--help"}, std::nullopt},
        {{"prog", "--check", folder, "extra"}, std::nullopt},
        {{"prog", "-platform", "offscreen", "--check", folder}, std::nullopt},
        {{"prog", "--checkx=" + folder}, std::nullopt},
        {{"prog", "--help"}, std::nullopt},
    };
    for (const auto& [args, status] : cases) {
        std::ostringstream o, e;
        EXPECT_EQ(RunWindowless(args, o, e), status) << args.back();
        if (status == 0) {
            EXPECT_EQ(o.str(), "No problems found\n");
        }
    }
}

TEST(RosterCheck, NotAFolderIsAUsageError) {
    std::ostringstream o, e;
    EXPECT_EQ(RunCheckCommand("/nonexistent/engine", o, e), 2);
    EXPECT_NE(e.str(), "");
}

// The window's side: marks on rows, found again after the rows moved, in the caption set.
TEST(RosterCheck, MarksFollowTheirRowsAndSelectingAProblemFindsItsRow) {
    Install in({"ghost;Ghost", "kfm"});
    test::WriteBytes(in.dir.path() / "rzk.cfg",
                     test::Crlf({ProgramPath(in.root().string()) + "\\"}));
    test::ChangeDir cwd(in.dir.path());
    test::FakePlatform platform;
    Program p(platform);
    ComposeProgram(p);
    platform.program = &p;
    p.fire(ctl::MainWindow, Event::Show);
    FormValues& v = p.values();
    v.setIndex(ctl::LanguageChoice, 1, Origin::User);  // English
    roster::CheckNow(p);

    const roster::CheckResults& r = roster::LastCheck(p);
    ASSERT_EQ(r.report.errors(), 1);
    EXPECT_EQ(roster::RowProblems(p, ctl::RosterGrid, 0).text, "");  // kfm, listed first
    roster::RowMark ghost = roster::RowProblems(p, ctl::RosterGrid, 4);
    EXPECT_TRUE(ghost.error);
    EXPECT_EQ(ghost.text, "Character file not found: " + test::Shown("chars/ghost/ghost.def"));
    roster::RowMark twice = roster::RowProblems(p, ctl::RosterGrid, 5);
    EXPECT_FALSE(twice.error);
    EXPECT_EQ(twice.text,
              "Character listed twice: " + test::Shown("chars/kfm/kfm.def") + " (row 1)");

    // The ghost row moves up: its mark and its problem go with it.
    v.setSelectedRow(ctl::RosterGrid, 4);
    p.fire(ctl::CharUp, Event::Click);
    EXPECT_TRUE(roster::RowProblems(p, ctl::RosterGrid, 3).error);
    EXPECT_FALSE(roster::RowProblems(p, ctl::RosterGrid, 4).error);
    v.setIndex(ctl::MainPages, 0);
    v.setSelectedRow(ctl::RosterGrid, 0);
    const roster::CheckProblem* problem = roster::GroupedProblems(r.report)[0];
    roster::SelectProblem(p, *problem);
    EXPECT_EQ(v.grid(ctl::RosterGrid).selected, 3);
    EXPECT_EQ(v.get(ctl::MainPages).items[static_cast<size_t>(v.index(ctl::MainPages))], "Select");

    // A changed row loses its mark until the next check.
    v.editGrid(ctl::RosterGrid, [](Grid& g) { g.setCell(roster::ColPath, 3, "ryo"); });
    EXPECT_EQ(roster::RowProblems(p, ctl::RosterGrid, 3).text, "");
    EXPECT_EQ(roster::ProblemRow(p, *problem), -1);
}

TEST(RosterCheck, ACancelledCheckStopsBeforeTheRows) {
    Install in({"ghost"});
    std::ostringstream o, e;
    roster::CheckInput input;
    input.mugenDir = ProgramPath(in.root().string()) + "\\";
    input.selectFile = "data\\select.def";
    input.motifFile = "data\\system.def";
    input.fightFile = "data\\fight.def";
    input.roster = {{"ghost", "", ""}};
    std::atomic<bool> cancel{true};
    roster::CheckReport report = roster::RunCheck(input, &cancel);
    EXPECT_TRUE(report.cancelled);
    EXPECT_TRUE(report.problems.empty());
    cancel = false;
    EXPECT_EQ(roster::RunCheck(input, &cancel).errors(), 1);
}

// Every real installation of the corpus can be checked; its report ends with the summary.
TEST(RosterCheck, RunsOnEveryRealInstallation) {
    std::optional<fs::path> corpus = test::CorpusDir();
    if (!corpus) GTEST_SKIP() << "no corpus";
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(*corpus)) {
        if (!entry.is_directory() || UpperCase(entry.path().filename().string()) != "DATA")
            continue;
        if (entry.path().parent_path().filename() == "data") continue;  // a motif folder
        std::ostringstream o, e;
        int status = RunCheckCommand(entry.path().parent_path().string(), o, e);
        EXPECT_TRUE(status == 0 || status == 1) << entry.path();
        EXPECT_NE(o.str(), "") << entry.path();
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

}  // namespace
}  // namespace quarlen
