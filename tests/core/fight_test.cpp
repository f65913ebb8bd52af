// fight.def: the reader, the writer's exact form and its stability over repeated saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/program.h"
#include "fight/fight_file.h"
#include "fight/fight_table.h"
#include "test_support.h"

namespace fs = std::filesystem;
using namespace quarlen;
using namespace quarlen::test;

namespace {

fs::path FightDef(Harness& h) {
    return h.engine() / "data" / "fight.def";
}

void LoadFight(Harness& h, const std::string& bytes) {
    WriteBytes(FightDef(h), bytes);
    h.p().call("CarregaFight");
}

std::string SaveFight(Harness& h) {
    h.p().call("WriteFightFile");
    return ReadBytes(FightDef(h));
}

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

TEST(FightFile, DemoFileIsInTheWritersForm) {
    Harness h;
    std::string before = ReadBytes(FightDef(h));
    EXPECT_EQ(h.v().text("FgtEditFont3"), "FONT\\NAME1.FNT");
    EXPECT_EQ(h.v().lines("MemoWin").at(0), "[WinIcon]");
    EXPECT_EQ(SaveFight(h), before);
    h.p().call("CarregaFight");
    EXPECT_EQ(SaveFight(h), before);
}

TEST(FightFile, PartialFileIsWrittenInTableOrderAndNeverGrows) {
    Harness h;
    LoadFight(h, ReadBytes(TestDataDir() / "motif" / "fight_partial.def"));
    FormValues& v = h.v();
    EXPECT_EQ(v.lines("MemoLifeBar").at(0), "[LifeBar] ; the bars");  // as the file has it
    EXPECT_EQ(
        v.lines("MemoTeamName"),
        (std::vector<std::string>{"[Team Name]", "; names of the partners", "", "p1.pos = 20,9"}));
    EXPECT_EQ(v.lines("MemoWin"), (std::vector<std::string>{"[WinIcon]", "p1.pos = 140,24",
                                                            "[Extra Section]", "x = 1"}));
    EXPECT_TRUE(v.lines("MemoRound").empty());

    std::string expected = WithFiles(
        {"[LifeBar] ; the bars", "p1.pos = 140,12", "", "",  // two blanks kept
         "[Name]", "p1.pos = 20,9", "", "[Team Name]", "; names of the partners", "",
         "p1.pos = 20,9", "", "[WinIcon]", "p1.pos = 140,24", "[Extra Section]", "x = 1"});
    EXPECT_EQ(SaveFight(h), expected);
    for (int i = 0; i < 3; ++i) {
        h.p().call("CarregaFight");
        EXPECT_EQ(SaveFight(h), expected) << i;
    }
}

TEST(FightFile, ListsThatWriteNothingLeaveNoBlankLines) {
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
        LoadFight(h, WithFiles({}));
        h.v().setLines("MemoLifeBar", c.life);
        h.v().setLines("MemoRound", c.round);
        EXPECT_EQ(SaveFight(h), c.expected);
        h.p().call("CarregaFight");
        EXPECT_EQ(SaveFight(h), c.expected);
    }
}

TEST(FightFile, FilesKeysAreReadInAnyCaseWithCommentsAndSlashes) {
    Harness h;
    FormValues& v = h.v();
    v.setText("FgtEditCommonSnd", "KEPT.SND");
    LoadFight(h, Crlf({"sff = before.sff", "[files] ; comment", "SFF = fight/a.sff ; sprites",
                       "Font2=font/b.fnt", "FIGHTFX.AIR=", "unknown = 1", "[Unknown]",
                       "snd = u.snd", "[Round]", "[Files]", "font5 = c.fnt"}));
    EXPECT_EQ(v.text("FgtEditSff"), "FIGHT\\A.SFF");
    EXPECT_EQ(v.text("FgtEditSnd"), "U.SND");  // an unknown header in [Files] changes nothing
    EXPECT_EQ(v.text("FgtEditFont1"), "");
    EXPECT_EQ(v.text("FgtEditFont2"), "FONT\\B.FNT");
    EXPECT_EQ(v.text("FgtEditFont5"), "C.FNT");  // a second [Files] ends the round list
    EXPECT_EQ(v.text("FgtEditAirFx"), "");
    EXPECT_EQ(v.text("FgtEditCommonSnd"), "KEPT.SND");
    EXPECT_EQ(v.lines("MemoRound"), std::vector<std::string>{"[Round]"});

    std::string saved = SaveFight(h);
    EXPECT_EQ(saved, Crlf({"[FILES]", "SFF=FIGHT\\A.SFF", "SND=U.SND", "FONT2=FONT\\B.FNT",
                           "FONT5=C.FNT", "", "FIGHTFX.SFF=FIGHTFX.SFF",
                           "FIGHTFX.AIR=", "COMMON.SND=KEPT.SND", "", "[Round]"}));
}

TEST(FightFile, MissingFightFileEmptiesFontsAndListsAndIsNotWritten) {
    for (std::string fight : {"NONE.DEF", "..\\..\\FIGHT.DEF", "\\ETC\\FIGHT.DEF"}) {
        Harness h;
        FormValues& v = h.v();
        ASSERT_FALSE(v.lines("MemoLifeBar").empty());
        v.setText("SysEditFight", fight);
        EXPECT_EQ(v.text("FgtEditFont1"), "") << fight;
        EXPECT_EQ(v.text("FgtEditSff"), "FIGHT.SFF") << fight;
        EXPECT_TRUE(v.lines("MemoLifeBar").empty()) << fight;
        EXPECT_EQ(h.p().state().completeLoad.count("Fight"), 0u);
        std::string demo = ReadBytes(FightDef(h));
        h.p().call("WriteFightFile");
        EXPECT_EQ(ReadBytes(FightDef(h)), demo);
    }
}

TEST(FightFile, NoLoadWithoutTheMotifFileAndNoSaveOverIt) {
    Harness h;
    std::string before = ReadBytes(FightDef(h));
    fs::remove(h.engine() / "data" / "system.def");
    h.p().call("CarregaFight");
    EXPECT_TRUE(h.v().lines("MemoLifeBar").empty());
    h.p().call("WriteFightFile");
    EXPECT_EQ(ReadBytes(FightDef(h)), before);
}

TEST(FightFile, WriterNeedsItsSwitch) {
    Harness h;
    std::string before = ReadBytes(FightDef(h));
    h.v().setLines("MemoRound", {});
    h.v().setChecked("CheckFight", false);
    EXPECT_EQ(SaveFight(h), before);
    h.v().setChecked("CheckFight", true);  // reloads the page
    EXPECT_FALSE(h.v().lines("MemoRound").empty());
    h.v().setLines("MemoRound", {});
    EXPECT_EQ(SaveFight(h).find("[Round]"), std::string::npos);
}

TEST(FightFile, CorpusFightFilesComeBackTheSameAfterASecondSave) {
    auto corpus = CorpusDir();
    if (!corpus) GTEST_SKIP() << "no corpus";
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(*corpus)) {
        if (!entry.is_regular_file() || entry.path().filename() != "fight.def") continue;
        Harness h;
        LoadFight(h, ReadBytes(entry.path()));
        EXPECT_FALSE(h.v().lines("MemoLifeBar").empty()) << entry.path();
        std::string first = SaveFight(h);
        h.p().call("CarregaFight");
        EXPECT_EQ(SaveFight(h), first) << entry.path();
        ++seen;
    }
    EXPECT_GT(seen, 3);
}

TEST(FightFile, AnyBytesLoadWithoutACrashAndSettleAfterOneSave) {
    std::mt19937 rng(7);
    Harness h;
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
        std::string once = SaveFight(h);
        h.p().call("CarregaFight");
        EXPECT_EQ(SaveFight(h), once) << round;
    }
}
