// The extra stages: adding with the compatibility test and the repair, delete, move, sort.
#include "roster/stage_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/controls/roster.h"
#include "app/program.h"
#include "platform/files.h"
#include "roster/roster_insert.h"
#include "test_support.h"
#include "text/encoding.h"

namespace quarlen {
namespace {

namespace fs = std::filesystem;
using Row = std::vector<std::string>;

// Rows are read back from the grid control itself as name and path cells, so the checks below
// compare what the stage list holds after each click.
struct StageHarness : test::Harness {
    std::string file(const std::string& rel) { return ProgramPath((engine() / rel).string()); }
    std::vector<Row> rows() { return v().grid(ctl::StageGrid).cellRows(); }
    // The repair dialog's answers, one per showing: true presses "Atualizar".
    void repairAnswers(std::vector<bool> answers) {
        // The counter lives inside the stored lambda, so it carries over from one showing to the
        // next. Answers {true, false} press the repair button first and cancel the second time. A
        // showing past the end of the list also cancels, so a dialog that keeps returning cannot
        // loop forever.
        platform.modalScripts["TfDlgErroStage"] = [answers, n = size_t(0)](Program& p) mutable {
            bool fix = n < answers.size() && answers[n];
            ++n;
            p.fire(fix ? ctl::StageRepairFix : ctl::StageRepairCancel, Event::Click);
            return ModalResult::None;
        };
    }
};

// The chosen file is already in the list and is added again: a duplicate is not refused, and the
// selection stays at row 1.
TEST(AddStage, QuotedNameIsAddedAtTheSelectionWithItsPathInCapitals) {
    StageHarness h;  // stages: Training Room, Old Dojo
    h.v().setSelectedRow(ctl::StageGrid, 1);
    h.platform.fileAnswers = {h.file("stages/dojo.def")};
    ASSERT_TRUE(h.p().fire(ctl::AddStage, Event::Click));
    ASSERT_EQ(h.platform.dialogsShown.size(), 1u);
    EXPECT_EQ(h.platform.dialogsShown[0].title, W("Ajouter une scène"));
    EXPECT_EQ(h.platform.dialogsShown[0].initialDir, h.p().state().MugenDir + "Stages");
    // The name in this file is quoted, so it passes the compatibility test without the repair
    // dialog.
    EXPECT_TRUE(h.platform.modalsShown.empty());
    EXPECT_EQ(h.rows(), (std::vector<Row>{{"Training Room", "STAGES\\KFM.DEF"},
                                          {"Old Dojo", "STAGES\\DOJO.DEF"},
                                          {"Old Dojo", "STAGES\\DOJO.DEF"}}));
    EXPECT_EQ(h.v().grid(ctl::StageGrid).selected, 1);

    // A cancelled dialog does nothing.
    ASSERT_TRUE(h.p().fire(ctl::AddStage, Event::Click));
    // The first click used up the single file answer, which makes this second click the cancelled
    // one. The list keeps its three rows.
    EXPECT_EQ(h.rows().size(), 3u);
}

// A missing name is not an incompatible one: the stage is still added, with an empty name cell and
// no repair dialog. In the last case the unquoted second name would need repair if it were tested,
// but only the first counts.
TEST(AddStage, NameOnlyFromTheFirstNameKeyOfTheInfoPart) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* name;
    } cases[] = {
        {"no info part", test::Crlf({"[Camera]", "name = x"}), ""},
        {"no name key", test::Crlf({"[Info]", "author = \"me\""}), ""},
        {"a second name key does not matter",
         test::Crlf({"[Info]", "name = \"First\"", "name = Second"}), "First"},
    };
    for (const Case& c : cases) {
        StageHarness h;
        test::WriteBytes(h.engine() / "stages" / "x.def", c.bytes);
        h.platform.fileAnswers = {h.file("stages/x.def")};
        ASSERT_TRUE(h.p().fire(ctl::AddStage, Event::Click)) << c.what;
        EXPECT_TRUE(h.platform.modalsShown.empty()) << c.what;
        EXPECT_EQ(h.rows()[0], (Row{c.name, "STAGES\\X.DEF"})) << c.what;
    }
}

// The expected bytes differ from the source on the name line alone. Comparing raw bytes also
// proves that the LF ends stay LF and that no final line end is added.
TEST(AddStage, RepairQuotesTheNameDropsItsCommentAndKeepsTheRestOfTheFile) {
    StageHarness h;
    fs::path f = h.engine() / "stages" / "street.def";
    fs::copy_file(test::TestDataDir() / "roster_add" / "street_lf.def", f,
                  fs::copy_options::overwrite_existing);
    // One answer is enough because the repaired file passes when it is tested again; a second
    // showing would be cancelled and the stage would not be added.
    h.repairAnswers({true});
    h.platform.fileAnswers = {h.file("stages/street.def")};
    ASSERT_TRUE(h.p().fire(ctl::AddStage, Event::Click));

    EXPECT_EQ(h.platform.modalsShown, std::vector<std::string>{"TfDlgErroStage"});
    // The repair state outlives the dialog, so it can still be inspected here. The failing name is
    // recorded without its trailing comment.
    const auto& r = h.p().ext<roster::StageRepair>();
    EXPECT_EQ(r.failingName, "Night Street");
    EXPECT_EQ(r.stagePath, "STAGES\\STREET.DEF");
    EXPECT_TRUE(r.repaired);
    EXPECT_EQ(test::ReadBytes(f),
              "; Demo stage, LF ends, comment on the name line, no final line end.\n[Info]\n"
              "NAME = \"Night Street\"\nauthor = someone\n\n[Camera]\nstartx = 0");
    EXPECT_EQ(h.rows()[0], (Row{"Night Street", "STAGES\\STREET.DEF"}));
    EXPECT_EQ(h.rows().size(), 3u);
}

// The number of showings tells the failures apart. A rewrite that leaves the name unquoted brings
// the dialog back, giving two showings, while a failed write reports one error and stops after the
// first, leaving the second answer unused.
TEST(AddStage, DecliningOrAFailedRepairAddsNothing) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<bool> answers;
        size_t showings;
        bool readOnly;
    } cases[] = {
        {"declined", test::Crlf({"[Info]", "name = Night Street"}), {false}, 1, false},
        // An indented name line is not rewritten: the dialog comes back and can be declined.
        {"indented name line",
         test::Crlf({"[Info]", "  name = Night Street"}),
         {true, false},
         2,
         false},
        {"read-only file", test::Crlf({"[Info]", "name = Night Street"}), {true, false}, 1, true},
    };
    for (const Case& c : cases) {
        StageHarness h;
        fs::path f = h.engine() / "stages" / "street.def";
        test::WriteBytes(f, c.bytes);
        // This replaces the whole permission set, leaving no write bit, so the file can be tested
        // but not rewritten.
        if (c.readOnly) fs::permissions(f, fs::perms::owner_read);
        auto before = h.rows();
        h.repairAnswers(c.answers);
        h.platform.fileAnswers = {h.file("stages/street.def")};
        h.p().fire(ctl::AddStage, Event::Click);
        EXPECT_EQ(h.platform.modalsShown.size(), c.showings) << c.what;
        EXPECT_EQ(h.platform.errors.size(), c.readOnly ? 1u : 0u) << c.what;
        EXPECT_EQ(h.rows(), before) << c.what;
        // Untouched (the indented one is rewritten to the same bytes).
        EXPECT_EQ(test::ReadBytes(f), c.bytes) << c.what;
    }
}

// The key matches in any letter case, even without an equals sign, but it must start the line and
// be the whole word. NAMES, displayname and the indented line therefore pass through unchanged.
TEST(RepairedStageLines, EveryNameLineIsReplacedWhole) {
    std::vector<std::string> in = {"[Info]",     "name = x ; c",    "NAMES=1",
                                   "  name = y", "displayname = z", "Name"};
    EXPECT_EQ(roster::RepairedStageLines(in, "N"),
              (std::vector<std::string>{"[Info]", "NAME = \"N\"", "NAMES=1", "  name = y",
                                        "displayname = z", "NAME = \"N\""}));
}

struct ListCase {
    const char* what;
    const char* button;
    std::vector<Row> rows;
    int selected;
    std::vector<Row> expected;
    int selectedAfter;
};

// Deleting keeps the selected index unless it falls off the end: removing row 2 of three selects
// row 1. Deleting the only stage leaves one blank row rather than an empty grid. A moved row takes
// the selection with it, and moves past either end change nothing.
TEST(StageList, DeleteMoveAndSort) {
    const std::vector<Row> abc = {{"A", "A.DEF"}, {"B", "B.DEF"}, {"C", "C.DEF"}};
    // Sorting leaves the selection at its index instead of following the row: "a" goes from row 3
    // to row 0, yet row 3 stays selected. Trimming happens only as part of a real sort, so a
    // single row keeps its spaces.
    const ListCase cases[] = {
        {"delete the middle", "DelStage", abc, 1, {{"A", "A.DEF"}, {"C", "C.DEF"}}, 1},
        {"delete the last", "DelStage", abc, 2, {{"A", "A.DEF"}, {"B", "B.DEF"}}, 1},
        {"delete the only stage", "DelStage", {{"A", "A.DEF"}}, 0, {{"", ""}}, 0},
        {"up", "StageUp", abc, 1, {{"B", "B.DEF"}, {"A", "A.DEF"}, {"C", "C.DEF"}}, 0},
        {"up on the first", "StageUp", abc, 0, abc, 0},
        {"down", "StageDown", abc, 1, {{"A", "A.DEF"}, {"C", "C.DEF"}, {"B", "B.DEF"}}, 2},
        {"down on the last", "StageDown", abc, 2, abc, 2},
        {"sort by name ignoring case, trimmed, '|' kept",
         "SortStage",
         {{"c|x ", " Z.DEF"}, {"b", "B.DEF"}, {"A", "A.DEF"}, {"a", "0.DEF"}},
         3,
         {{"a", "0.DEF"}, {"A", "A.DEF"}, {"b", "B.DEF"}, {"c|x", "Z.DEF"}},
         3},
        {"sort one row", "SortStage", {{" x ", " X.DEF "}}, 0, {{" x ", " X.DEF "}}, 0},
    };
    for (const ListCase& c : cases) {
        StageHarness h;
        h.v().editGrid(ctl::StageGrid, [&](Grid& g) {
            g.setRows(c.rows);
            g.selected = c.selected;
        });
        ASSERT_TRUE(h.p().fire(ControlId(c.button), Event::Click)) << c.what;
        EXPECT_EQ(h.rows(), c.expected) << c.what;
        EXPECT_EQ(h.v().grid(ctl::StageGrid).selected, c.selectedAfter) << c.what;
    }

    // After deleting the only stage, the next addition fills the blank row.
    StageHarness h;
    h.v().editGrid(ctl::StageGrid, [](Grid& g) { g.setRows({{"A", "A.DEF"}}); });
    h.p().fire(ctl::DelStage, Event::Click);
    h.platform.fileAnswers = {h.file("stages/kfm.def")};
    h.p().fire(ctl::AddStage, Event::Click);
    // A single row shows that the new stage replaced the blank one instead of being inserted ahead
    // of it.
    EXPECT_EQ(h.rows(), (std::vector<Row>{{"Training Room", "STAGES\\KFM.DEF"}}));
}

}  // namespace
}  // namespace quarlen
