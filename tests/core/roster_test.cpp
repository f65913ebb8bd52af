// The roster: insertion rule, editing buttons, select.def reading and writing.
#include "app/controls/roster.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/controls/app.h"
#include "app/program.h"
#include "app/save_play.h"
#include "roster/roster_edit.h"
#include "roster/roster_insert.h"
#include "roster/select_file.h"
#include "test_support.h"
#include "text/text.h"

namespace quarlen {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The selection is set last, so it has the given value whatever the earlier calls do to it. Rows
// in the cases may be shorter than `cols`, down to `{}`.
Grid MakeGrid(int cols, const Rows& rows, int selected) {
    Grid g;
    g.cols = cols;
    g.setRows(rows);
    g.fitColumns();
    g.selected = selected;
    return g;
}

// Header rows are walked too, which is why the header case below expects an empty path in front of
// "new".
std::vector<std::string> Paths(const Grid& g) {
    std::vector<std::string> out;
    for (int r = 0; r < g.rowCount(); ++r) out.push_back(g.cell(roster::ColPath, r));
    return out;
}

// A new entry takes the selected index, and the rows from there on move down by one: with a, b, c
// and index 1 the result is a, new, b, c. A sole row without name or path is overwritten instead,
// and a path of one blank still counts as none.
TEST(RosterInsert, PlacesEntryAtSelectionAndMovesTheRestDown) {
    struct Case {
        const char* what;
        Rows rows;
        int selected;
        std::vector<std::string> expected;
    } cases[] = {
        {"empty roster is filled, not grown", {{"", "", "", " ", "", ""}}, 0, {"new"}},
        {"first row selected",
         {{"A", "", "", "a", "", ""}, {"B", "", "", "b", "", ""}},
         0,
         {"new", "a", "b"}},
        {"middle",
         {{"A", "", "", "a"}, {"B", "", "", "b"}, {"C", "", "", "c"}},
         1,
         {"a", "new", "b", "c"}},
        {"last row selected", {{"A", "", "", "a"}, {"B", "", "", "b"}}, 1, {"a", "new", "b"}},
        // A nameless first row still counts as an entry.
        {"blank name but a path", {{"", "", "", "kfm"}}, 0, {"new", "kfm"}},
        // Before the first load: a header row over one empty row, which gets filled.
        {"header row and empty row", {{}, {}}, 1, {"", "new"}},
    };
    for (const Case& c : cases) {
        Grid g = MakeGrid(6, c.rows, c.selected);
        // Just the header case has two rows with an empty first one. Marking that first row as
        // fixed makes the row at index 1 the list's sole entry, so it is filled and the grid keeps
        // two rows.
        if (c.rows.size() == 2 && c.rows[0].empty()) g.fixedRows = 1;
        roster::InsertEntry(g, {"New", "", "", "new", "", ""});
        EXPECT_EQ(Paths(g), c.expected) << c.what;
        // The index does not move, so the selection now rests on the new entry rather than on the
        // row that was selected before.
        EXPECT_EQ(g.selected, c.selected) << c.what;
        EXPECT_EQ(g.cell(roster::ColName, g.selected), "New") << c.what;
    }
}

TEST(RosterInsert, FitsCellsToTheGridAndBatchesKeepTheRule) {
    FormValues v;
    // Two columns are fewer than the first entry's three cells and more than the second entry's
    // one, so both cutting and padding are exercised.
    v.defineGrid(ControlId("G"), 2);
    int redraws = 0;
    // The comparison adds 1 for this grid and 0 for other controls, so `redraws` counts the
    // notifications for "G".
    v.addListener([&](ControlId n) { redraws += n == ControlId("G"); });
    // Each entry goes in at the selected row, so the batch ends up reversed: "one" fills the empty
    // row, "two" pushes it down, and "three" pushes both. That gives three rows, not four, and
    // listeners hear of the batch once.
    roster::InsertEntries(v, ControlId("G"),
                          {{"one", "ONE.DEF", "extra"}, {"two"}, {"three", "3"}});
    EXPECT_EQ(redraws, 1);
    const Grid& g = v.grid(ControlId("G"));
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.rowCells(0), (std::vector<std::string>{"three", "3"}));
    EXPECT_EQ(g.rowCells(1), (std::vector<std::string>{"two", ""}));
    EXPECT_EQ(g.rowCells(2), (std::vector<std::string>{"one", "ONE.DEF"}));

    // Reading and replacing go through the selected index. With row 1 selected, "two" is read back
    // with its padding cell, and both cells of that row are then replaced.
    v.setSelectedRow(ControlId("G"), 1);
    EXPECT_EQ(roster::SelectedCells(v, ControlId("G")), (std::vector<std::string>{"two", ""}));
    roster::SetSelectedCells(v, ControlId("G"), {"deux", "2.DEF"});
    EXPECT_EQ(v.grid(ControlId("G")).rowCells(1), (std::vector<std::string>{"deux", "2.DEF"}));
}

using Cells = std::vector<std::string>;

// The text after the first ";" is the name. Before it, commas separate the fields: the first plain
// one is the path, the second the stage, and key=value fields may follow. An empty field still
// holds its place, so "kfm,,ORDER=2;KFM" has an empty stage. Slashes become backslashes in the
// stage but stay as written in the music value. A lone "=" has no key and is taken as the path.
TEST(ReadCharacterLine, ReadsALineByItsFields) {
    struct Case {
        const char* line;
        Cells cells;  // name, stage, order, path, music, include-stage
    } cases[] = {
        {"kfm, stages/kfm.def, order=1;Kung Fu Man",
         {"Kung Fu Man", "stages\\kfm.def", "1", "kfm", "", ""}},
        {"randomselect", {"", "", "", "randomselect", "", ""}},
        {"kfm,,ORDER=2;KFM", {"KFM", "", "2", "kfm", "", ""}},
        {"RandomSelect;RandomSelect", {"RandomSelect", "", "", "RandomSelect", "", ""}},
        {"kfm,INCLUDESTAGE=0;KFM", {"KFM", "", "", "kfm", "", "0"}},
        {"kfm, stages/kfm.def ; Kung Fu Man",
         {"Kung Fu Man", "stages\\kfm.def", "", "kfm", "", ""}},
        // A stage path without the word "stage" is still the stage.
        {"ryo, arena/dojo.def;Ryo", {"Ryo", "arena\\dojo.def", "", "ryo", "", ""}},
        // Words inside names and paths invent nothing.
        {"border\\border.def;Border", {"Border", "", "", "border\\border.def", "", ""}},
        {"musicman;Music Man", {"Music Man", "", "", "musicman", "", ""}},
        {"orderly, stages/order.def;Order", {"Order", "stages\\order.def", "", "orderly", "", ""}},
        // Keys: any case, blanks around, later wins, values keep their case except ORDER.
        {"a,s.def, Order = 1a ,order=2b, music = Snd/Theme.MP3, includestage=0",
         {"", "s.def", "2B", "a", "Snd/Theme.MP3", "0"}},
        {"goku normal,,order=1,music=,includestage=1;Goku Normal",
         {"Goku Normal", "", "1", "goku normal", "", "1"}},
        // Unknown keys and a third plain field are dropped.
        {"k, s.def, boss=1, extra;K", {"K", "s.def", "", "k", "", ""}},
        // The first ";" starts the name, even inside what looks like a key.
        {"x,music=a;b;c", {"b;c", "", "", "x", "a", ""}},
        {",;", {"", "", "", "", "", ""}},
        {"=", {"", "", "", "=", "", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(roster::ReadCharacterLine(c.line), c.cells) << c.line;
}

// The path loses its outer blanks and gets backslashes, while the name keeps even the blank right
// after the ";". Without a ";" the whole line, as written, serves as the name. A second ";"
// belongs to the name.
TEST(ReadStageLine, PathIsUpperCasedAndNameKeptAsWritten) {
    struct Case {
        const char* line;
        Cells cells;  // name, path
    } cases[] = {
        {"stages/kfm.def ; KFM stage", {" KFM stage", "STAGES\\KFM.DEF"}},
        {"stages/bg.def", {"stages/bg.def", "STAGES\\BG.DEF"}},
        {"STAGES\\DOJO.DEF;Old Dojo;x", {"Old Dojo;x", "STAGES\\DOJO.DEF"}},
    };
    for (const Case& c : cases) EXPECT_EQ(roster::ReadStageLine(c.line), c.cells) << c.line;
}

// The edits are numbered from 1, so number k ends up at index k - 1 of the result.
Cells MatchTexts(const FormValues& v, bool arcade) {
    Cells out;
    for (int k = 1; k <= 10; ++k) out.push_back(v.text(roster::MatchEdit(arcade, k)));
    return out;
}

// The value is cut at its first nine commas, so an eleventh number stays in the last edit as
// "10,11". Edits beyond the end of a short list become empty, not "0". Text from the ";" on is
// dropped and letters are upper-cased. A blank after the "=" goes, but one after a comma stays, as
// in " B".
TEST(ReadMatchCounts, SplitsTheValueIntoTenEdits) {
    struct Case {
        const char* line;
        bool arcade;
        Cells edits;
    } cases[] = {
        {"arcade.maxmatches = 6,1,1,0,0,0,0,0,0,0 ;comment",
         true,
         {"6", "1", "1", "0", "0", "0", "0", "0", "0", "0"}},
        {"TEAM.MAXMATCHES=4,1,1", false, {"4", "1", "1", "", "", "", "", "", "", ""}},
        {"ARCADE.MAXMATCHES=5,1,1,1,2,1,,,,0",
         true,
         {"5", "1", "1", "1", "2", "1", "", "", "", "0"}},
        {"team.maxmatches=1,2,3,4,5,6,7,8,9,10,11",
         false,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10,11"}},
        {"arcade.maxmatches = a, b", true, {"A", " B", "", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        // A new program for each line starts with "0" in the twenty edits, so a value left by an
        // earlier case cannot hide a wrong write.
        test::FakePlatform platform;
        Program p(platform);
        ComposeProgram(p);
        roster::ReadMatchCounts(p.values(), c.line);
        EXPECT_EQ(MatchTexts(p.values(), c.arcade), c.edits) << c.line;
        // The other mode's edits must still hold their starting zeros: a line for arcade counts
        // may not touch the team counts, nor the reverse.
        EXPECT_EQ(MatchTexts(p.values(), !c.arcade), Cells(10, "0")) << c.line;
    }
    // Lines naming no count key leave the counts alone: another key, or no "=" at all (the
    // key is the text before the first "=", none without one).
    for (const char* other : {"arcade.ai=5", "arcade.maxmatches", "team.maxmatches ;4,1,1"}) {
        test::FakePlatform platform;
        Program p(platform);
        ComposeProgram(p);
        roster::ReadMatchCounts(p.values(), other);
        EXPECT_EQ(MatchTexts(p.values(), true), Cells(10, "0")) << other;
        EXPECT_EQ(MatchTexts(p.values(), false), Cells(10, "0")) << other;
    }
}

// The path decides whether a ";" and the name are written, so a row with just a name gives an
// empty line, while a path without a name still ends in ";". In "kfm,,ORDER=2;KFM" the extra comma
// stands for the empty stage. Blanks inside cells are not trimmed here.
TEST(SelectWriter, CharacterAndStageLines) {
    struct Case {
        Cells row;  // name, stage, order, path, music, include-stage
        const char* line;
    } cases[] = {
        {{"Kung Fu Man", "stages\\kfm.def", "1", "kfm", "", ""},
         "kfm,stages\\kfm.def,ORDER=1;Kung Fu Man"},
        {{"RandomSelect", "", "", "RandomSelect", "", ""}, "RandomSelect;RandomSelect"},
        {{"KFM", "", "2", "kfm", "", ""}, "kfm,,ORDER=2;KFM"},
        {{"", "", "", "", "", ""}, ""},
        // The lone comma only comes before ORDER.
        {{"Z", "", "", "z", "m.mp3", "0"}, "z,MUSIC=m.mp3,INCLUDESTAGE=0;Z"},
        {{"", "", "", "z", "", ""}, "z;"},
        // No entry, no name; texts are written as held.
        {{"Lost", " s ", "", "", "", ""}, ", s "},
    };
    for (const Case& c : cases) EXPECT_EQ(roster::CharacterLine(c.row), c.line) << c.line;
    EXPECT_EQ(roster::StageLine({"Old Dojo", "STAGES\\DOJO.DEF"}), "STAGES\\DOJO.DEF;Old Dojo");
    EXPECT_EQ(roster::StageLine({"Name only", ""}), "");
}

// A harness whose roster file holds `bytes`, loaded.
struct RosterHarness : test::Harness {
    // The base harness is set up first, with its own roster already in the grids. The bytes must
    // be on disk before the load, which then replaces those rows with the ones under test.
    explicit RosterHarness(const std::string& bytes) {
        test::WriteBytes(selectFile(), bytes);
        p().files().load(p(), ctl::Select);
    }
    std::filesystem::path selectFile() const { return engine() / "data" / "select.def"; }
    // The result is read back from disk, so the tests compare what was really written and not what
    // the page holds.
    std::string save() {
        p().files().write(p(), ctl::Select);
        return test::ReadBytes(selectFile());
    }
};

// The harness fills the grids without an explicit load here. There is no fixed row after loading,
// so index 0 is the first entry and index 1 the second. Writing without an edit must give back the
// same bytes.
TEST(SelectFile, DemoInstallationIsInTheWritersForm) {
    test::Harness h;
    const std::string demo = test::ReadBytes(h.engine() / "data" / "select.def");
    const Grid& g = h.v().grid(ctl::RosterGrid);
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.fixedRows, 0);
    EXPECT_EQ(g.rowCells(1), (Cells{"Zeta", "stages\\dojo.def", "", "zeta\\zeta.def", "", ""}));
    EXPECT_EQ(h.v().grid(ctl::StageGrid).rowCount(), 2);
    h.p().files().write(h.p(), ctl::Select);
    EXPECT_EQ(test::ReadBytes(h.engine() / "data" / "select.def"), demo);
}

TEST(SelectFile, HandWrittenFileIsGivenBackAsItWas) {
    const std::string messy = test::ReadBytes(test::TestDataDir() / "roster" / "messy.def");
    RosterHarness h(messy);
    EXPECT_EQ(h.save(), messy);
    // The second pass starts from the saved file and replaces the loaded state, so a difference
    // that shows up only after a reload is caught as well.
    h.p().files().load(h.p(), ctl::Select);
    EXPECT_EQ(h.save(), messy);
}

TEST(SelectFile, EmptyRosterAndOddFiles) {
    {  // Empty sections: one empty row each; an addition goes right below the header.
        const std::string empty = test::Crlf({"[Characters]", "[ExtraStages]", "[Options]"});
        RosterHarness h(empty);
        EXPECT_TRUE(h.v().grid(ctl::RosterGrid).isEmptyList());
        // The one empty row stands for "no entries" and must not become a blank line in the file.
        EXPECT_EQ(h.save(), empty);
        // The click changes the grid alone; the file gets its new line with the `save()` that
        // follows.
        h.p().fire(ctl::AddRandom, Event::Click);
        EXPECT_EQ(h.save(), test::Crlf({"[Characters]", "RandomSelect;RandomSelect",
                                        "[ExtraStages]", "[Options]"}));
    }
    {  // Stages first, a section twice: each list has its rows in file order, no gap.
        RosterHarness h(test::Crlf(
            {"[ExtraStages]", "a.def;A", "[Characters]", "kfm;K", "[ExtraStages]", "b.def;B"}));
        // Sections are matched by their header and not by position, so the characters land in
        // their own grid although stages come first. The two stage sections join into one list,
        // with a.def at index 0 and b.def at index 1.
        const Grid& g = h.v().grid(ctl::RosterGrid);
        ASSERT_EQ(g.rowCount(), 1);
        EXPECT_EQ(g.cell(roster::ColPath, 0), "kfm");
        const Grid& s = h.v().grid(ctl::StageGrid);
        ASSERT_EQ(s.rowCount(), 2);
        EXPECT_EQ(s.cell(roster::StageColPath, 1), "B.DEF");
    }
}

TEST(SelectFile, AnyBytesLoadAndAMissingFileChangesNothing) {
    std::string junk = "[CHARACTERS]\r\n";
    // Byte 26 is the end-of-file character, which would end the text before the lines added below,
    // so 27 takes its place. The other values from 0 to 255 appear, including line ends, ";", ","
    // and "=".
    for (int i = 0; i < 256; ++i) junk += static_cast<char>(i == 26 ? 27 : i);
    junk += "\n\xff,\xfe=;\x01\n[EXTRASTAGES]\n\x80;\n[OPTIONS]\narcade.maxmatches=\xe9,\n";
    RosterHarness h(junk);
    // A lower bound is enough, since the block above contains line ends of its own that split it
    // into several entries. The save and reload that follow just have to complete.
    EXPECT_GE(h.v().grid(ctl::RosterGrid).rowCount(), 2);
    h.save();
    h.p().files().load(h.p(), ctl::Select);

    // Without the file the page keeps what it holds and the file is not made.
    roster::InsertEntry(h.v(), ctl::RosterGrid, roster::RandomSlot());
    // This has to be a copy: a reference would follow the grid through the load, and the
    // comparison would then hold no matter what changed. The entry inserted just before was never
    // saved, so it exists on the page alone.
    const Grid before = h.v().grid(ctl::RosterGrid);
    std::filesystem::remove(h.selectFile());
    h.p().files().load(h.p(), ctl::Select);
    EXPECT_EQ(h.v().grid(ctl::RosterGrid).cellRows(), before.cellRows());
    h.p().files().write(h.p(), ctl::Select);
    EXPECT_FALSE(std::filesystem::exists(h.selectFile()));
}

// The first save is taken as the reference, and a load and save of that result must reproduce it.
// Without a corpus the test is skipped rather than passed.
TEST(SelectFile, RealRostersSurviveARoundTrip) {
    auto corpus = test::CorpusDir();
    if (!corpus) GTEST_SKIP() << "no corpus";
    int seen = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(*corpus)) {
        // The name is compared with its exact case, so a file called "Select.def" is passed over
        // here.
        if (!e.is_regular_file() || e.path().filename() != "select.def") continue;
        ++seen;
        RosterHarness h(test::ReadBytes(e.path()));
        std::string first = h.save();
        h.p().files().load(h.p(), ctl::Select);
        EXPECT_EQ(h.save(), first) << e.path();
    }
    // A corpus without a single match would otherwise pass without having checked anything.
    EXPECT_GT(seen, 0);
}

TEST(SelectFile, ARosterNameLeavingTheEngineFolderIsNeitherReadNorWritten) {
    test::Harness h;
    const std::string outside = test::Crlf({"[Characters]", "intruder;Intruder"});
    test::WriteBytes(h.dir.path() / "outside.def", outside);
    // The name climbs two folders up, out of the engine folder.
    h.v().setText(ctl::SysEditSelect, "..\\..\\OUTSIDE.DEF");
    h.p().files().load(h.p(), ctl::Select);
    // The grid still shows "kfm", the row it had before; "intruder" here would mean that the outer
    // file had been read.
    EXPECT_EQ(h.v().grid(ctl::RosterGrid).cell(roster::ColPath, 0), "kfm");
    // Saving goes through the button, so the check covers the path a user's click takes and not
    // just the file writer.
    h.p().fire(ctl::SaveButton, Event::Click);
    EXPECT_EQ(test::ReadBytes(h.dir.path() / "outside.def"), outside);
}

// Rows given by their path cells; names are the paths in capitals.
Rows RosterOf(std::initializer_list<const char*> paths) {
    Rows rows;
    for (const char* path : paths) rows.push_back({UpperCase(path), "", "", path, "", ""});
    return rows;
}

// Moving a row takes the selection along, and at either end nothing changes. After a deletion the
// index stays, now on the row that followed, or steps back if the last row went: deleting index 2
// of three leaves 1. The sole row is emptied rather than removed. Additions go in at the selected
// index.
TEST(RosterEditing, ButtonsActOnTheSelectedRow) {
    struct Case {
        const char* button;
        Rows rows;
        int selected;
        std::vector<std::string> paths;
        int selectedAfter;
    } cases[] = {
        {"CharUp", RosterOf({"a", "b", "c"}), 1, {"b", "a", "c"}, 0},
        {"CharUp", RosterOf({"a", "b"}), 0, {"a", "b"}, 0},
        {"CharDown", RosterOf({"a", "b", "c"}), 1, {"a", "c", "b"}, 2},
        {"CharDown", RosterOf({"a", "b"}), 1, {"a", "b"}, 1},
        {"DelChar", RosterOf({"a", "b", "c"}), 1, {"a", "c"}, 1},
        {"DelChar", RosterOf({"a", "b", "c"}), 2, {"a", "b"}, 1},
        {"DelChar", RosterOf({"a"}), 0, {""}, 0},
        {"AddRandom", RosterOf({"a", "b"}), 1, {"a", "RandomSelect", "b"}, 1},
        {"AddEspaco", RosterOf({"a"}), 0, {"ESPACO", "a"}, 0},
    };
    for (const Case& c : cases) {
        test::FakePlatform platform;
        Program p(platform);
        ComposeProgram(p);
        p.values().editGrid(ctl::RosterGrid, [&](Grid& g) {
            g.setRows(c.rows);
            // Before a load the grid has a header row; clearing it gives the state after loading,
            // where index 0 is an entry.
            g.fixedRows = 0;
            g.selected = c.selected;
        });
        // The click counts as handled even when it changes nothing, as with moving the first row
        // up.
        EXPECT_TRUE(p.fire(ControlId(c.button), Event::Click));
        const Grid& g = p.values().grid(ctl::RosterGrid);
        EXPECT_EQ(Paths(g), c.paths) << c.button << " at " << c.selected;
        EXPECT_EQ(g.selected, c.selectedAfter) << c.button << " at " << c.selected;
    }
}

TEST(RosterEditing, DeletingTheOnlyRowLeavesTheEmptyRosterForTheNextInsertion) {
    test::FakePlatform platform;
    Program p(platform);
    ComposeProgram(p);
    p.values().editGrid(ctl::RosterGrid, [](Grid& g) {
        g.setRows(RosterOf({"kfm"}));
        // The stage is filled so that the deletion has more than the name and path to clear. A
        // cell left behind would keep the list from counting as empty or would show up beside the
        // random slot at the end.
        g.setCell(roster::ColStage, 0, "stages\\kfm.def");
        g.fixedRows = 0;
    });
    p.fire(ctl::DelChar, Event::Click);
    EXPECT_TRUE(p.values().grid(ctl::RosterGrid).isEmptyList());
    p.fire(ctl::AddRandom, Event::Click);
    EXPECT_EQ(p.values().grid(ctl::RosterGrid).cellRows(), (Rows{roster::RandomSlot()}));
}

// Case must not matter: "kim" comes before "Kung Fu Man" because i precedes u, whereas comparing
// by byte would put the capital K first. A row without a name sorts to the front.
TEST(RosterEditing, SortOrdersByNameIgnoringCaseAndTrims) {
    test::FakePlatform platform;
    Program p(platform);
    ComposeProgram(p);
    Rows rows = {
        {"zeta", "", "", "zeta", "", ""},
        {"Kung Fu Man  ", " stages\\kfm.def ", "1", "kfm", "", ""},
        {"ESPACO", "", "", "ESPACO", "", ""},
        {"", "", "", "nameless", "", ""},
        {"Ryo", "", "", "ryo", "", ""},
        {"RandomSelect", "", "", "RandomSelect", "", ""},
        {"a|b", "s|t", "", "pipe", "", ""},
        {"kim", "", "", "kim", "", ""},
    };
    p.values().editGrid(ctl::RosterGrid, [&](Grid& g) {
        g.setRows(rows);
        g.fixedRows = 0;
        g.selected = 2;
    });
    // The listener is added after the rows are set, so that edit is not counted and the whole sort
    // has to cause exactly one notification.
    int redraws = 0;
    p.values().addListener([&](ControlId n) { redraws += n == ctl::RosterGrid; });
    p.fire(ctl::SortChar, Event::Click);
    EXPECT_EQ(redraws, 1);
    const Grid& g = p.values().grid(ctl::RosterGrid);
    EXPECT_EQ(Paths(g), (std::vector<std::string>{"nameless", "pipe", "ESPACO", "kim", "kfm",
                                                  "RandomSelect", "ryo", "zeta"}));
    EXPECT_EQ(g.rowCells(4), (Cells{"Kung Fu Man", "stages\\kfm.def", "1", "kfm", "", ""}));
    // Bars inside cells survive, although the sort keys use a bar between cells; such a row must
    // come back with its six cells intact.
    EXPECT_EQ(g.rowCells(1), (Cells{"a|b", "s|t", "", "pipe", "", ""}));
    // Index 2 holds ESPACO both before and after the sort.
    EXPECT_EQ(g.selected, 2);
    // This stops the test if lines are missing, since the next check reads index 4. The keys join
    // the cells with two blanks on either side of each bar and keep the untrimmed texts, which is
    // why "Kung Fu Man" has four blanks after it there but none in the grid.
    ASSERT_EQ(p.values().lines(ctl::SortedKeys).size(), rows.size());
    EXPECT_EQ(p.values().lines(ctl::SortedKeys)[4],
              "Kung Fu Man    |   stages\\kfm.def   |  1  |  kfm  |    |  ");

    // One row: nothing to sort, not even trimming.
    p.values().editGrid(ctl::RosterGrid, [](Grid& g) {
        g.setRows({{" x ", "", "", "x", "", ""}});
    });
    p.fire(ctl::SortChar, Event::Click);
    EXPECT_EQ(p.values().cell(ctl::RosterGrid, roster::ColName, 0), " x ");
}

}  // namespace
}  // namespace quarlen
