// Finding rows in a long roster and acting on several of them: the filter hides rows without
// removing them, and delete, move and modify change exactly the rows shown and selected,
// each as one undo step, with every row keeping the lines it was read from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/grid_edit.h"
#include "app/grid_filter.h"
#include "app/history.h"
#include "app/program.h"
#include "roster/roster_insert.h"
#include "test_support.h"
#include "text/encoding.h"

namespace quarlen {
namespace {

namespace fs = std::filesystem;
using ctl::RosterGrid;

struct Roster : test::Harness {
    explicit Roster(const std::string& bytes) {
        test::WriteBytes(file(), bytes);
        p().files().load(p(), ctl::Select);
        p().history().clear();
    }
    fs::path file() const { return engine() / "data" / "select.def"; }
    void filter(const std::string& text) { v().setText(ctl::EditRosterFilter, text, Origin::User); }
    std::vector<std::string> names(const std::vector<int>& rows) {
        std::vector<std::string> out;
        for (int r : rows) out.push_back(v().cell(ctl::RosterGrid, roster::ColName, r));
        return out;
    }
    std::vector<std::string> shown() { return names(ShownRows(p(), ctl::RosterGrid)); }
    std::vector<std::string> all() {
        std::vector<std::string> out;
        for (int r = 0; r < v().grid(ctl::RosterGrid).rowCount(); ++r)
            out.push_back(v().cell(ctl::RosterGrid, roster::ColName, r));
        return out;
    }
    std::string saved() {
        p().files().write(p(), ctl::Select);
        return test::ReadBytes(file());
    }
};

// Names in Windows-1252, folders and files in any letter case; only kfm is installed.
const std::string kRoster = test::Crlf({
    "[Characters]",
    "; the fighters of the first game",
    "kfm/kfm.def;Kung Fu Man",
    W("; Ébène's notes"),
    W("ebene/EBENE.def;Ébène"),
    "chunli;Chun-Li",
    "RyuSF2/ryu.def;Ryu",
    "; guests",
    "guest/KEN.def;Ken",
    "[ExtraStages]",
    "stages/a.def;Arena",
    "[Options]",
    "arcade.maxmatches=6,1,1",
});
const std::vector<std::string> kNames = {"Kung Fu Man", W("Ébène"), "Chun-Li", "Ryu", "Ken"};

std::vector<std::string> CommentLines(const std::string& file) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < file.size()) {
        size_t end = file.find('\n', at);
        if (end == std::string::npos) end = file.size();
        std::string line = file.substr(at, end - at);
        if (!line.empty() && line[0] == ';') out.push_back(line);
        at = end + 1;
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(RosterFilter, KeepsRowsWhoseNameFolderOrFileHoldsTheText) {
    struct Case {
        std::string typed;
        std::vector<std::string> shown;
    } cases[] = {
        {"", kNames},
        {"ken", {"Ken"}},              // the file, in another letter case
        {"RYUSF", {"Ryu"}},            // the folder
        {"kung fu", {"Kung Fu Man"}},  // the name
        {"ebene", {W("Ébène")}},       // accents folded in the row
        {W("ÉBÈNE"), {W("Ébène")}},    // and in the text typed
        {"\xc3\x89"
         "b\xc3\xa8ne",
         {W("Ébène")}},       // typed as UTF-8
        {"  ryu ", {"Ryu"}},  // blanks around the text
        {".def", {"Kung Fu Man", W("Ébène"), "Ryu", "Ken"}},
        {"zzz", {}},
    };
    Roster h(kRoster);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        h.filter(c.typed);
        EXPECT_EQ(h.shown(), c.shown);
        EXPECT_EQ(h.all(), kNames) << "hidden, not removed";
    }
    EXPECT_FALSE(h.p().history().modified()) << "finding rows is no edit";

    h.filter(".def");
    EXPECT_EQ(h.v().text(ctl::LabelRosterCount), "4 sur 5 lignes");
    h.v().setIndex(ctl::LanguageChoice, 1, Origin::User);
    EXPECT_EQ(h.v().text(ctl::LabelRosterCount), "4 of 5 rows");
    h.filter("");
    EXPECT_EQ(h.v().text(ctl::LabelRosterCount), "5 rows");

    // A row added while a filter is on is looked at too.
    h.filter("zangief");
    roster::InsertEntry(h.v(), ctl::RosterGrid, {"Zangief", "", "1", "zangief/zangief.def"});
    EXPECT_EQ(h.shown(), (std::vector<std::string>{"Zangief"}));
    EXPECT_EQ(h.v().text(ctl::LabelRosterCount), "1 of 6 rows");
}

TEST(RosterFilter, OnlyMarkedKeepsTheRowsTheCheckFound) {
    Roster h(kRoster);
    h.v().setChecked(ctl::CheckRosterMarked, true, Origin::User);
    EXPECT_TRUE(h.shown().empty()) << "nothing is marked before a check";
    h.p().fire(ctl::RosterCheckButton, Event::Click);
    EXPECT_EQ(h.shown(), (std::vector<std::string>{W("Ébène"), "Chun-Li", "Ryu", "Ken"}));
    h.filter("ryu");
    EXPECT_EQ(h.shown(), (std::vector<std::string>{"Ryu"}));
    h.v().setChecked(ctl::CheckRosterMarked, false, Origin::User);
    h.filter("");
    EXPECT_EQ(h.shown(), kNames);
    EXPECT_FALSE(h.p().history().modified());
}

TEST(RosterFilter, OperationsChangeExactlyTheRowsShownAndSelectedInOneStep) {
    // ".def" hides Chun-Li (row 2); each case selects rows with Ctrl, Chun-Li among them
    // before the filter was typed, so the operation must leave it alone.
    struct Case {
        const char* what;
        std::vector<int> selected;
        std::function<void(Roster&)> act;
        std::vector<std::string> after;
        std::function<void(Roster&)> oneByOne;  // the same edit a row at a time, unfiltered
    } cases[] = {
        {"delete",
         {1, 2, 3, 4},
         [](Roster& h) { h.p().fire(ctl::DelChar, Event::Click); },
         {"Kung Fu Man", "Chun-Li"},
         [](Roster& h) {
             for (int row : {4, 3, 1}) {
                 h.v().setSelectedRow(ctl::RosterGrid, row);
                 h.p().fire(ctl::DelChar, Event::Click);
             }
         }},
        {"move up passes the next shown row; the hidden row keeps its place",
         {1, 2, 3, 4},
         [](Roster& h) { h.p().fire(ctl::CharUp, Event::Click); },
         {W("Ébène"), "Ryu", "Chun-Li", "Ken", "Kung Fu Man"},
         nullptr},
        {"move down",
         {0, 1, 2},
         [](Roster& h) { h.p().fire(ctl::CharDown, Event::Click); },
         {"Ryu", "Kung Fu Man", "Chun-Li", W("Ébène"), "Ken"},
         nullptr},
        {"modify sets the order of every selected row",
         {1, 2, 3, 4},
         [](Roster& h) {
             h.platform.modalScripts["TfAltChar"] = [](Program& p) {
                 p.values().setText(ctl::ModifyCharOrder, "3", Origin::User);
                 p.fire(ctl::ModifyCharOk, Event::Click);
                 return ModalResult::None;
             };
             h.p().fire(ctl::ModifyChar, Event::Click);
         },
         kNames,
         [](Roster& h) {
             h.platform.modalScripts["TfAltChar"] = [](Program& p) {
                 p.values().setText(ctl::ModifyCharOrder, "3", Origin::User);
                 p.fire(ctl::ModifyCharOk, Event::Click);
                 return ModalResult::None;
             };
             for (int row : {1, 3, 4}) {
                 h.v().setSelectedRow(ctl::RosterGrid, row);
                 h.p().fire(ctl::ModifyChar, Event::Click);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Roster h(kRoster);
        h.v().setSelection(ctl::RosterGrid, c.selected, c.selected.front());
        h.filter(".def");
        const size_t steps = h.p().history().stepCount();
        c.act(h);
        EXPECT_EQ(h.all(), c.after);
        EXPECT_EQ(h.p().history().stepCount(), steps + 1) << "one undo step";
        const std::string saved = h.saved();
        if (c.oneByOne) {
            Roster each(kRoster);
            c.oneByOne(each);
            EXPECT_EQ(each.all(), h.all());
            EXPECT_EQ(saved, each.saved()) << "the same lines as one row at a time";
        } else {
            EXPECT_EQ(CommentLines(saved), CommentLines(kRoster)) << saved;
        }
        ASSERT_TRUE(h.p().history().undo());
        EXPECT_EQ(h.all(), kNames);
        EXPECT_EQ(h.saved(), kRoster);
    }
}

TEST(RosterFilter, WithEverySelectedRowHiddenTheButtonsDoNothing) {
    Roster h(kRoster);
    h.v().setSelectedRow(ctl::RosterGrid, 2);  // Chun-Li
    h.filter(".def");
    bool shown = false;
    h.platform.modalScripts["TfAltChar"] = [&shown](Program&) {
        shown = true;
        return ModalResult::Cancel;
    };
    for (ControlId button : {ctl::DelChar, ctl::CharUp, ctl::CharDown, ctl::ModifyChar})
        h.p().fire(button, Event::Click);
    EXPECT_FALSE(shown);
    EXPECT_EQ(h.all(), kNames);
    EXPECT_EQ(h.p().history().stepCount(), 0u);
}

}  // namespace
}  // namespace quarlen
