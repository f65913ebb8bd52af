// fight.def: the reader, the writer's exact form and its stability over repeated saves.
#include "app/controls/fight.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/program.h"
#include "fight/fight_file.h"
#include "fight/fight_table.h"
#include "test_support.h"

namespace fs = std::filesystem;
using namespace quarlen;
using namespace quarlen::test;

namespace {

// The path in the example engine folder that the tests compare. It does not follow the motif, so
// tests that point the page at another fight file still check this one for stray writes.
fs::path FightDef(Harness& h) {
    return h.engine() / "data" / "fight.def";
}

// Puts the bytes on disk before the load, because the page is filled from the file. The page is
// not reset first: a [Files] field such as COMMON.SND keeps its earlier text when the new file has
// no such key.
void LoadFight(Harness& h, const std::string& bytes) {
    WriteBytes(FightDef(h), bytes);
    h.p().files().load(h.p(), ctl::Fight);
}

// Writes the fight page alone, not a full save. The bytes come from disk, so a write that did
// nothing shows up as the old content and not as an error.
std::string SaveFight(Harness& h) {
    h.p().files().write(h.p(), ctl::Fight);
    return ReadBytes(FightDef(h));
}

// What the program's own form gives for [Files] when one font is set. Values are upper case with
// backslashes, as the reader shows them, and the last empty entry is the blank line before the
// first list.
const std::vector<std::string> kFilesBlock = {
    "[FILES]", "SFF=FIGHT.SFF",           "SND=FIGHT.SND",           "FONT1=FONT\\JG.FNT",
    "",        "FIGHTFX.SFF=FIGHTFX.SFF", "FIGHTFX.AIR=FIGHTFX.AIR", "COMMON.SND=COMMON.SND",
    ""};

std::string WithFiles(const std::vector<std::string>& rest) {
    std::vector<std::string> all = kFilesBlock;
    all.insert(all.end(), rest.begin(), rest.end());
    return Crlf(all);
}

}  // namespace

// The second load and save would show drift that a single round trip can hide, such as a blank
// line gained each time.
TEST(FightFile, DemoFileIsInTheWritersForm) {
    Harness h;
    std::string before = ReadBytes(FightDef(h));
    EXPECT_EQ(h.v().text(ctl::FgtEditFont3), "FONT\\NAME1.FNT");
    EXPECT_EQ(h.v().lines(ctl::MemoWin).at(0), "[WinIcon]");
    EXPECT_EQ(SaveFight(h), before);
    h.p().files().load(h.p(), ctl::Fight);
    EXPECT_EQ(SaveFight(h), before);
}

// The fixture has no [Round], so that list is empty, while the unknown [Extra Section] stays with
// the list above it, here the WinIcon one.
TEST(FightFile, PartialFileKeepsItsOrderAndEachListStartsWithItsOwnHeader) {
    Harness h;
    const std::string original = ReadBytes(TestDataDir() / "motif" / "fight_partial.def");
    LoadFight(h, original);
    FormValues& v = h.v();
    EXPECT_EQ(v.lines(ctl::MemoLifeBar).at(0), "[LifeBar] ; the bars");  // as the file has it
    EXPECT_EQ(
        v.lines(ctl::MemoTeamName),
        (std::vector<std::string>{"[Team Name]", "; names of the partners", "", "p1.pos = 20,9"}));
    EXPECT_EQ(v.lines(ctl::MemoWin), (std::vector<std::string>{"[WinIcon]", "p1.pos = 140,24",
                                                               "[Extra Section]", "x = 1"}));
    EXPECT_TRUE(v.lines(ctl::MemoRound).empty());
    EXPECT_EQ(SaveFight(h), original);
}

// One change on the page, one change in the file: the value part of the line it came from,
// a line added at the end of [Files], or the lines of an edited list.
TEST(FightFile, AnEditChangesOnlyItsOwnLines) {
    // Each case edits one page field and names the single replacement expected in the original
    // bytes. Clearing a font drops its whole line, and emptying a list drops its header too.
    struct Case {
        const char* what;
        std::function<void(FormValues&)> edit;
        std::string from, to;  // the text replaced in the file; from empty: `to` is appended
    };
    const std::vector<Case> cases = {
        {"a file field", [](FormValues& v) { v.setText(ctl::FgtEditSff, "NEW.SFF"); },
         "sff = fight.sff", "sff = NEW.SFF"},
        {"cleared font", [](FormValues& v) { v.setText(ctl::FgtEditFont1, ""); },
         "font1 = font/jg.fnt\r\n", ""},
        {"font the file lacks", [](FormValues& v) { v.setText(ctl::FgtEditFont2, "FONT\\B.FNT"); },
         "common.snd = common.snd\r\n", "common.snd = common.snd\r\nfont2=FONT\\B.FNT\r\n"},
        {"one list line",
         [](FormValues& v) {
             // The list is replaced as a whole, yet only 20,9 may become 1,1 in the file.
             v.setLines(ctl::MemoName, {"[Name]", "p1.pos = 1,1", ""});
         },
         "[Name]\r\np1.pos = 20,9", "[Name]\r\np1.pos = 1,1"},
        {"a list the file lacks",
         [](FormValues& v) {
             v.setLines(ctl::MemoRound, {"[Round]", "x = 2"});
         },
         "", "[Round]\r\nx = 2\r\n"},
        {"a list emptied", [](FormValues& v) { v.setLines(ctl::MemoLifeBar, {}); },
         "[LifeBar] ; the bars\r\np1.pos = 140,12\r\n\r\n\r\n", ""},
    };
    const std::string original = ReadBytes(TestDataDir() / "motif" / "fight_partial.def");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        LoadFight(h, original);
        c.edit(h.v());
        // Without a match for the "from" text there is no expected file, so a case that no longer
        // fits the fixture stops the test here.
        const std::optional<std::string> replaced = WithReplaced(original, c.from, c.to);
        ASSERT_TRUE(replaced) << c.from;
        const std::string& expected = *replaced;
        EXPECT_EQ(SaveFight(h), expected);
        // Saving again without a reload must not apply the edit twice, for example by adding a
        // second font2 line.
        EXPECT_EQ(SaveFight(h), expected);
        // Copies of the controls, taken before the reload refills them. All pages are compared, so
        // an edit that reads back differently or disturbs another field is caught.
        std::map<std::string, Control> shown;
        for (const std::string& name : h.v().names()) shown[name] = h.v().get(ControlId(name));
        h.p().files().load(h.p(), ctl::Fight);
        for (const auto& [name, was] : shown) {
            const Control& now = h.v().get(ControlId(name));
            EXPECT_TRUE(now.text == was.text && now.lines == was.lines) << name;
        }
    }
}

// The program's own form, for a fight file the page did not load: a list that writes
// nothing leaves no blank line either.
TEST(FightFile, OwnFormListsThatWriteNothingLeaveNoBlankLines) {
    struct Case {
        std::vector<std::string> life, round;
        std::string expected;
    } cases[] = {
        {{}, {}, WithFiles({})},
        {{"[Lifebar]"}, {}, WithFiles({"[Lifebar]"})},
        {{"[Lifebar]", ""}, {"[Round]"}, WithFiles({"[Lifebar]", "", "[Round]"})},
        {{""}, {"[Round]", " "}, WithFiles({"[Round]"})},  // a list of one blank line
        {{"[Lifebar]", "", ""}, {"[Round]"}, WithFiles({"[Lifebar]", "", "", "[Round]"})},
    };
    for (const Case& c : cases) {
        Harness h;
        // Sets the page to the one-font state that kFilesBlock describes. FightLines then builds
        // the text from the page values alone.
        LoadFight(h, WithFiles({}));
        h.v().setLines(ctl::MemoLifeBar, c.life);
        h.v().setLines(ctl::MemoRound, c.round);
        EXPECT_EQ(Crlf(FightLines(h.v())), c.expected);
    }
}

// The first sff line stands before any header and is ignored. An empty FIGHTFX.AIR clears its
// field, a missing font empties its field, and a missing COMMON.SND leaves the page's text alone.
TEST(FightFile, FilesKeysAreReadInAnyCaseWithCommentsAndSlashes) {
    Harness h;
    FormValues& v = h.v();
    v.setText(ctl::FgtEditCommonSnd, "KEPT.SND");
    const std::string file =
        Crlf({"sff = before.sff", "[files] ; comment", "SFF = fight/a.sff ; sprites",
              "Font2=font/b.fnt", "FIGHTFX.AIR=", "unknown = 1", "[Unknown]", "snd = u.snd",
              "[Round]", "[Files]", "font5 = c.fnt"});
    LoadFight(h, file);
    EXPECT_EQ(v.text(ctl::FgtEditSff), "FIGHT\\A.SFF");
    EXPECT_EQ(v.text(ctl::FgtEditSnd), "U.SND");  // an unknown header in [Files] changes nothing
    EXPECT_EQ(v.text(ctl::FgtEditFont1), "");
    EXPECT_EQ(v.text(ctl::FgtEditFont2), "FONT\\B.FNT");
    EXPECT_EQ(v.text(ctl::FgtEditFont5), "C.FNT");  // a second [Files] ends the round list
    EXPECT_EQ(v.text(ctl::FgtEditAirFx), "");
    EXPECT_EQ(v.text(ctl::FgtEditCommonSnd), "KEPT.SND");
    EXPECT_EQ(v.lines(ctl::MemoRound), std::vector<std::string>{"[Round]"});
    // The page shows FIGHT\A.SFF, but with nothing edited the file keeps its own fight/a.sff.
    EXPECT_EQ(SaveFight(h), file);
}

TEST(FightFile, MissingFightFileEmptiesFontsAndListsAndIsNotWritten) {
    for (std::string fight : {"NONE.DEF", "..\\..\\FIGHT.DEF", "\\ETC\\FIGHT.DEF"}) {
        Harness h;
        FormValues& v = h.v();
        // The list must be filled first, or finding it empty later would prove nothing.
        ASSERT_FALSE(v.lines(ctl::MemoLifeBar).empty());
        // Changing the motif's fight field reloads the fight page by itself, so no load call
        // follows.
        v.setText(ctl::SysEditFight, fight);
        EXPECT_EQ(v.text(ctl::FgtEditFont1), "") << fight;
        EXPECT_EQ(v.text(ctl::FgtEditSff), "FIGHT.SFF") << fight;
        EXPECT_TRUE(v.lines(ctl::MemoLifeBar).empty()) << fight;
        EXPECT_EQ(h.p().state().completeLoad.count(ctl::Fight), 0u);
        std::string demo = ReadBytes(FightDef(h));
        h.p().files().write(h.p(), ctl::Fight);
        EXPECT_EQ(ReadBytes(FightDef(h)), demo);
    }
}

// fight.def itself is still there; only the motif file is gone. Writing the emptied page would
// wipe the lists in it.
TEST(FightFile, NoLoadWithoutTheMotifFileAndNoSaveOverIt) {
    Harness h;
    std::string before = ReadBytes(FightDef(h));
    fs::remove(h.engine() / "data" / "system.def");
    h.p().files().load(h.p(), ctl::Fight);
    EXPECT_TRUE(h.v().lines(ctl::MemoLifeBar).empty());
    h.p().files().write(h.p(), ctl::Fight);
    EXPECT_EQ(ReadBytes(FightDef(h)), before);
}

TEST(FightFile, WriterNeedsItsSwitch) {
    Harness h;
    std::string before = ReadBytes(FightDef(h));
    // A pending edit, so that a writer ignoring the switch would change the file.
    h.v().setLines(ctl::MemoRound, {});
    h.v().setChecked(ctl::CheckFight, false);
    EXPECT_EQ(SaveFight(h), before);
    h.v().setChecked(ctl::CheckFight, true);  // reloads the page
    EXPECT_FALSE(h.v().lines(ctl::MemoRound).empty());
    // The reload brought the round list back, so the edit has to be made again.
    h.v().setLines(ctl::MemoRound, {});
    EXPECT_EQ(SaveFight(h).find("[Round]"), std::string::npos);
}

TEST(FightFile, CorpusFightFilesComeBackByteForByte) {
    auto corpus = CorpusDir();
    if (!corpus) GTEST_SKIP() << "no corpus";
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(*corpus)) {
        if (!entry.is_regular_file() || entry.path().filename() != "fight.def") continue;
        // A new harness for each file, so no field is left over from the one before.
        Harness h;
        std::string original = ReadBytes(entry.path());
        LoadFight(h, original);
        EXPECT_FALSE(h.v().lines(ctl::MemoLifeBar).empty()) << entry.path();
        EXPECT_TRUE(SaveFight(h) == original) << entry.path();
        ++seen;
    }
    // At least four files must have been compared, so a corpus without matches cannot pass.
    EXPECT_GT(seen, 3);
}

TEST(FightFile, AnyBytesLoadWithoutACrashAndSettleAfterOneSave) {
    // A fixed seed gives the same inputs on every run, so the round number in a failure is enough
    // to repeat it.
    std::mt19937 rng(7);
    Harness h;
    // Purely random bytes would hardly ever form a header or key, so about one draw in three takes
    // a whole piece from here.
    const std::vector<std::string> parts = {"[Round]", "[Files]", "[WinIcon]", "=", ";",
                                            "\r",      "\n",      "font1=",    " ", "\x1a"};
    for (int round = 0; round < 40; ++round) {
        std::string bytes;
        size_t n = rng() % 300;
        for (size_t i = 0; i < n; ++i) {
            if (rng() % 3 == 0)
                bytes += parts[rng() % parts.size()];
            else
                bytes += static_cast<char>(rng() % 256);
        }
        LoadFight(h, bytes);
        // The first save may differ from the random input; only the save after reloading it has to
        // match.
        std::string once = SaveFight(h);
        h.p().files().load(h.p(), ctl::Fight);
        EXPECT_EQ(SaveFight(h), once) << round;
    }
}
