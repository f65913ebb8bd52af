// The row editing the roster, the stages and the addons share: header rows stay where they
// are, each row keeps the lines it was read from, and a button with nothing to do leaves
// no edit behind.
#include "app/grid_edit.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app/history.h"
#include "app/program.h"
#include "test_support.h"

namespace quarlen {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The rows go in first, then the header count and the selection, so a case starts from exactly the
// values it names whatever setRows leaves in those two fields.
Grid OneColumn(const std::vector<std::string>& cells, int fixedRows, int selected) {
    Grid g;
    Rows rows;
    for (const std::string& c : cells) rows.push_back({c});
    g.setRows(rows);
    g.fixedRows = fixedRows;
    g.selected = selected;
    return g;
}

// Header rows are read too, so a comparison also catches a header that moved: {"H", "b"} with one
// fixed row comes back as both texts.
std::vector<std::string> Column(const Grid& g) {
    std::vector<std::string> out;
    for (int r = 0; r < g.rowCount(); ++r) out.push_back(g.cell(0, r));
    return out;
}

// Row numbers count the header, so with one fixed row the list begins at row 1. Each edit reports
// whether it changed the grid, and a refused edit has to leave rows and selection exactly as they
// were.
TEST(GridEdit, HeaderRowsStayAndOneRowIsAlwaysLeftBelowThem) {
    // A grid never loaded: one header row above the list.
    struct Case {
        const char* what;
        std::vector<std::string> before;
        int selected;
        // InsertAtSelection returns a row rather than a yes or no, so the two insertion cases wrap
        // it to fit this signature.
        std::function<bool(Grid&)> edit;
        std::vector<std::string> after;
        int selectedAfter;
        bool changed;
    } cases[] = {
        {"up into the header",
         {"H", "b", "a"},
         1,
         [](Grid& g) { return MoveSelectedRow(g, -1); },
         {"H", "b", "a"},
         1,
         false},
        {"down",
         {"H", "b", "a"},
         1,
         [](Grid& g) { return MoveSelectedRow(g, +1); },
         {"H", "a", "b"},
         2,
         true},
        {"down past the end",
         {"H", "b", "a"},
         2,
         [](Grid& g) { return MoveSelectedRow(g, +1); },
         {"H", "b", "a"},
         2,
         false},
        {"the header itself does not move",
         {"H", "b"},
         0,
         [](Grid& g) { return MoveSelectedRow(g, +1); },
         {"H", "b"},
         0,
         false},
        {"sort below the header",
         {"zz", "b", "a"},
         1,
         [](Grid& g) { return SortRows(g); },
         {"zz", "a", "b"},
         1,
         true},
        {"sort of one row, not even trimmed",
         {"zz", " b "},
         1,
         [](Grid& g) { return SortRows(g); },
         {"zz", " b "},
         1,
         false},
        {"delete keeps the header and blanks the last row",
         {"H", "b"},
         1,
         [](Grid& g) { return DeleteSelectedRow(g); },
         {"H", ""},
         1,
         true},
        {"delete on the empty list",
         {"H", ""},
         1,
         [](Grid& g) { return DeleteSelectedRow(g); },
         {"H", ""},
         1,
         false},
        {"delete of the header",
         {"H", "b", "a"},
         0,
         [](Grid& g) { return DeleteSelectedRow(g); },
         {"H", "b", "a"},
         0,
         false},
        {"insert goes below the header",
         {"H", "b"},
         0,
         [](Grid& g) {
             // With the header selected the new row cannot go in at row 0, so it lands at row 1
             // while the selection stays on 0. The case after this one does check the returned
             // row: a list holding only a blank row, here a single space, is filled in place
             // instead of growing.
             InsertAtSelection(g, {"new"});
             return true;
         },
         {"H", "new", "b"},
         0,
         true},
        {"insert fills the empty list",
         {"H", " "},
         1,
         [](Grid& g) { return InsertAtSelection(g, {"new"}) == 1; },
         {"H", "new"},
         1,
         true},
    };
    for (const Case& c : cases) {
        Grid g = OneColumn(c.before, 1, c.selected);
        EXPECT_EQ(c.edit(g), c.changed) << c.what;
        EXPECT_EQ(Column(g), c.after) << c.what;
        EXPECT_EQ(g.selected, c.selectedAfter) << c.what;
        EXPECT_EQ(g.fixedRows, 1) << c.what;
    }
}

// A file of one-column rows: row k's cell is the text of its line.
struct OneColumnFile : GridSource {
    // Keyed by line number, not by row index, so a row finds its text wherever an edit has moved
    // it.
    std::map<uint32_t, std::string> lines;
    // The result has exactly cols cells, with text in the first alone; the guard keeps a request
    // for no columns from writing to an empty vector. A line that is not in the map makes at()
    // throw, so a row with a wrong source cannot pass as a blank one.
    std::vector<std::string> cells(const RowSource& row, int cols) const override {
        std::vector<std::string> out(static_cast<size_t>(cols));
        if (cols > 0) out[0] = lines.at(row.line);
        return out;
    }
    std::string cell(const RowSource& row, int col) const override {
        return col == 0 ? lines.at(row.line) : std::string();
    }
};

TEST(GridEdit, EachRowKeepsItsSourceThroughEveryEdit) {
    auto file = std::make_shared<OneColumnFile>();
    // Finds a row's original source by its text after the rows have changed places. This works
    // because the three texts differ from each other.
    std::map<std::string, RowSource> read;
    std::vector<RowSource> sources;
    // Gives the sources {0, 1}, {10, 11} and {20, 21} with the texts "c", "a" and "b". The steps
    // of ten keep a line number from being mistaken for a row index, and the texts start unsorted
    // so that the sort has work to do.
    for (uint32_t r = 0; r < 3; ++r) {
        sources.push_back({10 * r, 10 * r + 1});
        file->lines[10 * r + 1] = std::string(1, "cab"[r]);
        read[file->lines[10 * r + 1]] = sources.back();
    }
    Grid g;
    g.load(file, sources);
    // A row whose text was read must still have its source and count as unchanged. Any other text,
    // such as the inserted "new", must have an empty source and count as changed.
    auto expectSources = [&](const char* after) {
        for (int r = 0; r < g.rowCount(); ++r) {
            auto it = read.find(g.cell(0, r));
            EXPECT_EQ(g.source(r), it == read.end() ? RowSource{} : it->second)
                << after << ", row " << r;
            EXPECT_EQ(g.changed(r), it == read.end()) << after << ", row " << r;
        }
    };
    ASSERT_TRUE(MoveSelectedRow(g, +1));
    expectSources("a move");
    ASSERT_TRUE(SortRows(g));
    expectSources("a sort");
    // The sort left a, b, c, so row 1 is "b". The insertion goes in front of it and pushes it down
    // to row 2.
    g.selected = 1;
    InsertAtSelection(g, {"new"});
    EXPECT_EQ(Column(g), (std::vector<std::string>{"a", "new", "b", "c"}));
    expectSources("an insertion");
    // Removes "a" and leaves new, b, c, which puts "b" on row 1 for the setCell checks that
    // follow.
    g.selected = 0;
    ASSERT_TRUE(DeleteSelectedRow(g));
    expectSources("a deletion");

    // A row set to the text it shows stays as read; set to another, it holds its own cells
    // and keeps its lines, the file as read staying as it was.
    g.setCell(0, 1, "b");
    EXPECT_FALSE(g.changed(1));
    g.setCell(0, 1, "B");
    EXPECT_TRUE(g.changed(1));
    EXPECT_EQ(Column(g), (std::vector<std::string>{"new", "B", "c"}));
    // Checked directly, since expectSources looks rows up by text and would take "B" for a row
    // that was never read.
    EXPECT_EQ(g.source(1), read["b"]);
    EXPECT_EQ(file->lines[21], "b");

    // The last row deleted takes its lines with it.
    g.load(file, {{0, 1}});
    // The only row is blanked rather than removed, so row 0 still exists to be asked for its
    // source. A blank row that kept its old lines would still claim the text just deleted.
    EXPECT_TRUE(DeleteSelectedRow(g));
    EXPECT_FALSE(g.source(0).known());
}

TEST(GridEdit, AButtonWithNothingToDoLeavesNoEditAndNoRedraw) {
    struct Case {
        const char* button;
        const char* grid;
        Rows rows;
        int selected;
        bool twice = false;  // measure the second press: the first one did the work
    } cases[] = {
        {"CharUp", "StringGrid1", {{"A", "", "", "a"}, {"B", "", "", "b"}}, 0},
        {"CharDown", "StringGrid1", {{"A", "", "", "a"}, {"B", "", "", "b"}}, 1},
        {"SortChar", "StringGrid1", {{"B", "", "", "b"}, {"A", "", "", "a"}}, 0, true},
        {"SortChar", "StringGrid1", {{" A ", "", "", "a"}}, 0},
        {"DelChar", "StringGrid1", {{}}, 0},
        {"StageUp", "StringGrid2", {{"A", "A.DEF"}, {"B", "B.DEF"}}, 0},
        {"StageDown", "StringGrid2", {{"A", "A.DEF"}, {"B", "B.DEF"}}, 1},
        {"SortStage", "StringGrid2", {{"B", "B.DEF "}, {"A", "A.DEF"}}, 1, true},
        {"DelStage", "StringGrid2", {{"", ""}}, 0},
        {"Button2", "StringGrid3", {{""}}, 0},
    };
    for (const Case& c : cases) {
        // Some buttons appear in more than one case; the ending tells a second press from a first
        // one in the failure text.
        SCOPED_TRACE(std::string(c.button) + (c.twice ? " again" : " at ") +
                     std::to_string(c.selected));
        test::Harness h;
        // The rows are put in before the history is sampled, so this preparation is not counted as
        // the button's doing. With no fixed rows, row 0 is already part of the list, and StageUp
        // at 0 has nowhere to go.
        h.v().editGrid(ControlId(c.grid), [&](Grid& g) {
            g.setRows(c.rows);  // rows of no file
            g.fixedRows = 0;
        });
        h.v().setSelectedRow(ControlId(c.grid), c.selected);
        // The rows start as B, A, so the first press really sorts them. Only the second finds them
        // in order.
        if (c.twice) {
            ASSERT_TRUE(h.p().fire(ControlId(c.button), Event::Click));
        }
        const History& history = h.p().history();
        const size_t steps = history.stepCount();
        const bool modified = history.modified();
        // A copy, so it keeps the state from before the press, while history above is a reference
        // and shows the current state when read again.
        const Grid before = h.v().grid(ControlId(c.grid));
        int redraws = 0;
        // Added only after the preparation, so earlier changes are not counted. The comparison
        // adds 1 for the tested grid and 0 for any other control.
        h.v().addListener([&](ControlId name) { redraws += name == ControlId(c.grid); });

        ASSERT_TRUE(h.p().fire(ControlId(c.button), Event::Click));
        EXPECT_EQ(h.v().grid(ControlId(c.grid)), before);
        EXPECT_EQ(redraws, 0);
        EXPECT_EQ(history.stepCount(), steps);
        EXPECT_EQ(history.modified(), modified);
    }
}

}  // namespace
}  // namespace quarlen

namespace quarlen {
namespace {

// Each case starts from H, a, b, c, d with row 2, "b", selected. The functions get their rows as a
// list, apart from that selection, so a refused move shows up as a selection that is still {2}.
TEST(GridEdit, SeveralRowsMoveAndGoTogetherBelowTheHeaderRows) {
    struct Case {
        const char* what;
        std::function<bool(Grid&)> edit;
        std::vector<std::string> after;
        std::vector<int> selectedAfter;
    } cases[] = {
        {"dragged to the top, in their order",
         [](Grid& g) {
             // Rows 4 and 2 are "d" and "b". They arrive in grid order, not in the order listed,
             // so "b" takes row 1 and "d" row 2.
             return MoveRowsTo(g, {4, 2}, 1);
         },
         {"H", "b", "d", "a", "c"},
         {1, 2}},
        {"dragged past the last row",
         [](Grid& g) {
             // A target beyond the end counts as the end: "a" and "b" follow "d" and are selected
             // at rows 3 and 4.
             return MoveRowsTo(g, {1, 2}, 99);
         },
         {"H", "c", "d", "a", "b"},
         {3, 4}},
        {"dropped onto themselves",
         [](Grid& g) {
             // The target lies inside the moved block, so nothing changes and the selection does
             // not even grow to the two rows named.
             return MoveRowsTo(g, {2, 3}, 3);
         },
         {"H", "a", "b", "c", "d"},
         {2}},
        {"never above the header",
         [](Grid& g) { return MoveRowsTo(g, {3}, 0); },
         {"H", "c", "a", "b", "d"},
         {1}},
        {"a block at the top does not move up",
         [](Grid& g) {
             return MoveRows(g, {1, 2}, -1);
         },
         {"H", "a", "b", "c", "d"},
         {2}},
        {"two blocks move down as one",
         [](Grid& g) {
             // Rows 1 and 3 each trade places with the row below, "a" with "b" and "c" with "d",
             // so the gap between them is kept and the selection follows to 2 and 4.
             return MoveRows(g, {1, 3}, +1);
         },
         {"H", "b", "a", "d", "c"},
         {2, 4}},
        {"every row deleted leaves one blank row",
         [](Grid& g) {
             // The list names the header as well, yet row 0 survives; the blank row left below it
             // becomes the selection.
             return DeleteRows(g, {0, 1, 2, 3, 4});
         },
         {"H", ""},
         {1}},
        {"the selection takes the row that came up",
         [](Grid& g) {
             // With "b" and "c" gone, "d" moves up from row 4 to row 2 and is selected there.
             return DeleteRows(g, {2, 3});
         },
         {"H", "a", "d"},
         {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grid g = OneColumn({"H", "a", "b", "c", "d"}, 1, 2);
        c.edit(g);
        EXPECT_EQ(Column(g), c.after);
        EXPECT_EQ(g.selectedRows(), c.selectedAfter);
        EXPECT_EQ(g.fixedRows, 1);
    }
}

}  // namespace
}  // namespace quarlen
