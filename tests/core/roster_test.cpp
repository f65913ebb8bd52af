// The roster: insertion rule, editing buttons, select.def reading and writing.
#include <gtest/gtest.h>

#include "app/program.h"
#include "roster/roster_insert.h"
#include "test_support.h"

namespace quarlen {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Grid MakeGrid(int cols, const Rows& rows, int selected) {
    Grid g;
    g.cols = cols;
    g.rows = rows;
    for (auto& r : g.rows) r.resize(static_cast<size_t>(cols));
    g.selected = selected;
    return g;
}

std::vector<std::string> Paths(const Grid& g) {
    std::vector<std::string> out;
    for (const auto& r : g.rows) out.push_back(r[roster::ColPath]);
    return out;
}

TEST(RosterInsert, PlacesEntryAtSelectionAndMovesTheRestDown) {
    struct Case {
        const char* what;
        Rows rows;
        int selected;
        std::vector<std::string> expected;
    } cases[] = {
        {"empty roster is filled, not grown", {{"", "", "", " ", "", ""}}, 0, {"new"}},
        {"first row selected", {{"A", "", "", "a", "", ""}, {"B", "", "", "b", "", ""}}, 0,
         {"new", "a", "b"}},
        {"middle", {{"A", "", "", "a"}, {"B", "", "", "b"}, {"C", "", "", "c"}}, 1,
         {"a", "new", "b", "c"}},
        {"last row selected", {{"A", "", "", "a"}, {"B", "", "", "b"}}, 1, {"a", "new", "b"}},
        // A nameless first row still counts as an entry.
        {"blank name but a path", {{"", "", "", "kfm"}}, 0, {"new", "kfm"}},
    };
    for (const Case& c : cases) {
        Grid g = MakeGrid(6, c.rows, c.selected);
        roster::InsertEntry(g, {"New", "", "", "new", "", ""});
        EXPECT_EQ(Paths(g), c.expected) << c.what;
        EXPECT_EQ(g.selected, c.selected) << c.what;
        EXPECT_EQ(g.cell(roster::ColName, g.selected), "New") << c.what;
    }
}

TEST(RosterInsert, FitsCellsToTheGridAndBatchesKeepTheRule) {
    FormValues v;
    v.defineGrid("G", 2);
    int redraws = 0;
    v.addListener([&](const std::string& n) { redraws += n == "G"; });
    roster::InsertEntries(v, "G", {{"one", "ONE.DEF", "extra"}, {"two"}, {"three", "3"}});
    EXPECT_EQ(redraws, 1);
    const Grid& g = v.grid("G");
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.rows[0], (std::vector<std::string>{"three", "3"}));
    EXPECT_EQ(g.rows[1], (std::vector<std::string>{"two", ""}));
    EXPECT_EQ(g.rows[2], (std::vector<std::string>{"one", "ONE.DEF"}));

    v.setSelectedRow("G", 1);
    EXPECT_EQ(roster::SelectedCells(v, "G"), (std::vector<std::string>{"two", ""}));
    roster::SetSelectedCells(v, "G", {"deux", "2.DEF"});
    EXPECT_EQ(v.grid("G").rows[1], (std::vector<std::string>{"deux", "2.DEF"}));
}

}  // namespace
}  // namespace quarlen
