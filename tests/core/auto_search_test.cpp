// The automatic character search: listing, marking and adding in list order.
#include "roster/auto_search.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/program.h"
#include "platform/files.h"
#include "roster/roster_insert.h"
#include "test_support.h"

namespace quarlen {
namespace {

namespace fs = std::filesystem;
using roster::ColPath;
using Row = std::vector<std::string>;

// The demo installation (chars kfm, ryo, zeta; roster kfm, zeta\zeta.def, RandomSelect)
// plus a folder with two files, one whose name sorts first only without regard to case,
// a file lying in the characters folder itself and a file that is not a ".def".
struct SearchHarness : test::Harness {
    SearchHarness() {
        fs::path chars = engine() / "chars";
        test::WriteBytes(chars / "Bros" / "luigi.def", test::Crlf({"[Info]", "name = \"Luigi\""}));
        test::WriteBytes(chars / "Bros" / "Mario.DEF", test::Crlf({"[Info]", "name = \"Mario\""}));
        test::WriteBytes(chars / "Bros" / "readme.txt", "x");
        test::WriteBytes(chars / "loose.def", test::Crlf({"[Info]", "name = \"Loose\""}));
    }
    std::string charsDir() { return p().state().MugenDir + "chars\\"; }
    std::vector<roster::FoundChar> items() { return roster::ListItems(v()); }
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (const Row& r : v().grid(ctl::RosterGrid).cellRows()) out.push_back(r[ColPath]);
        return out;
    }
    // Runs the dialog with `steps` (button names of TfAutoSearch, or a function).
    void run(std::function<void(Program&)> steps) {
        platform.modalScripts["TfAutoSearch"] = [steps](Program& p) {
            steps(p);
            return ModalResult::None;
        };
        ASSERT_TRUE(p().fire(ctl::AutoSearchButton, Event::Click));
    }
    // After the search, "Personagem" is the adding by hand again: it asks for a file and
    // shows the dialog (cancelled here).
    void expectAddingByHand() {
        const size_t asked = platform.dialogsShown.size();
        platform.fileAnswers = {ProgramPath((engine() / "chars" / "ryo" / "ryo.def").string())};
        bool shown = false;
        platform.modalScripts["TfAddChar"] = [&shown](Program&) {
            shown = true;
            return ModalResult::Cancel;
        };
        auto before = paths();
        ASSERT_TRUE(p().fire(ctl::AddChar, Event::Click));
        EXPECT_EQ(platform.dialogsShown.size(), asked + 1);
        EXPECT_TRUE(shown);
        EXPECT_EQ(paths(), before);
    }
};

void Press(Program& p, ControlId button) {
    p.fire(button, Event::Click);
}

TEST(SearchCharacters, ListsAllOrOnlyNewFilesWithTheFirstOfEachFolderMarked) {
    SearchHarness h;
    std::vector<roster::FoundChar> all, fresh;
    h.run([&](Program& p) {
        Press(p, ctl::AutoSearchFindAll);
        all = roster::ListItems(p.values());
        Press(p, ctl::AutoSearchFindNew);
        fresh = roster::ListItems(p.values());
        Press(p, ctl::AutoSearchCancel);
    });
    const std::string c = h.charsDir();
    // The roster's "kfm" is kfm\kfm.def, as the engine takes it, and zeta\zeta.def is listed
    // as it is: neither is new.
    EXPECT_EQ(all, (std::vector<roster::FoundChar>{{c + "Bros\\luigi.def", true},
                                                   {c + "Bros\\Mario.DEF", false},
                                                   {c + "kfm\\kfm.def", true},
                                                   {c + "ryo\\ryo.def", true},
                                                   {c + "zeta\\zeta.def", true}}));
    EXPECT_EQ(fresh, (std::vector<roster::FoundChar>{{c + "Bros\\luigi.def", true},
                                                     {c + "Bros\\Mario.DEF", false},
                                                     {c + "ryo\\ryo.def", true}}));
    EXPECT_EQ(h.platform.closeRequests["TfAutoSearch"], ModalResult::Cancel);
    EXPECT_EQ(h.paths(), (std::vector<std::string>{"kfm", "zeta\\zeta.def", "RandomSelect"}));

    // A skipped first file leaves the later files of its folder unmarked; the entry matches
    // it in another letter case and with "/".
    h.v().editGrid(ctl::RosterGrid, [](Grid& g) { g.setCell(ColPath, 0, "BROS/LUIGI.DEF"); });
    h.run([&](Program& p) {
        Press(p, ctl::AutoSearchFindNew);
        fresh = roster::ListItems(p.values());
    });
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(fresh[0].path, c + "Bros\\Mario.DEF");
    EXPECT_FALSE(fresh[0].marked);
}

TEST(SearchCharacters, WithoutACharactersFolderTheListStaysEmpty) {
    SearchHarness h;
    fs::rename(h.engine() / "chars", h.engine() / "fighters");
    h.run([](Program& p) {
        Press(p, ctl::AutoSearchFindAll);
        EXPECT_TRUE(roster::ListItems(p.values()).empty());
        EXPECT_TRUE(p.values().get(ctl::AutoSearchFound).enabled);
    });
}

TEST(AutoAdd, MarkedFilesLandInListOrderAtTheSelectionInOneRedraw) {
    SearchHarness h;
    h.v().setSelectedRow(ctl::RosterGrid, 1);
    int redraws = 0;
    h.v().addListener([&](ControlId n) { redraws += n == ctl::RosterGrid; });
    h.run([](Program& p) {
        Press(p,
              ctl::AutoSearchFindAll);  // luigi, Mario (unmarked), kfm, ryo, zeta (incompatible)
        Press(p, ctl::AutoSearchAddMarked);
    });
    EXPECT_EQ(h.platform.closeRequests["TfAutoSearch"], ModalResult::Ok);
    // zeta's warning was shown and the adding went on.
    EXPECT_EQ(h.platform.modalsShown, (std::vector<std::string>{"TfAutoSearch", "TfDlgErroChar"}));
    EXPECT_EQ(h.paths(),
              (std::vector<std::string>{"kfm", "Bros\\luigi.def", "kfm\\kfm.def", "ryo\\ryo.def",
                                        "zeta\\zeta.def", "RandomSelect"}));
    EXPECT_EQ(h.v().grid(ctl::RosterGrid).rowCells(3),
              (Row{"Ryo Sakazaki", "", "1", "ryo\\ryo.def", "", ""}));
    EXPECT_EQ(h.v().grid(ctl::RosterGrid).selected, 1);
    EXPECT_EQ(redraws, 1);

    // Right after, "Procurar Novos" lists only what was not added.
    std::vector<roster::FoundChar> fresh;
    h.run([&](Program& p) {
        Press(p, ctl::AutoSearchFindNew);
        fresh = roster::ListItems(p.values());
    });
    EXPECT_EQ(fresh, (std::vector<roster::FoundChar>{{h.charsDir() + "Bros\\Mario.DEF", false}}));
    h.expectAddingByHand();
}

TEST(AutoAdd, AWarningShowsOverWhatWasAddedBeforeIt) {
    SearchHarness h;
    test::WriteBytes(h.engine() / "chars" / "Bros" / "luigi.def",
                     test::Crlf({"[Info]", "name = Luigi"}));
    std::vector<std::vector<std::string>> behindWarnings;
    h.platform.modalScripts["TfDlgErroChar"] = [&](Program&) {
        behindWarnings.push_back(h.paths());
        return ModalResult::None;
    };
    h.run([](Program& p) {
        Press(p, ctl::AutoSearchFindAll);  // luigi (now incompatible), Mario (unmarked), kfm,
                                           // ryo, zeta
        Press(p, ctl::AutoSearchAddMarked);
    });
    const std::vector<std::string> before = {"kfm", "zeta\\zeta.def", "RandomSelect"};
    const std::vector<std::string> after = {"kfm\\kfm.def", "ryo\\ryo.def", "kfm", "zeta\\zeta.def",
                                            "RandomSelect"};
    EXPECT_EQ(behindWarnings, (std::vector<std::vector<std::string>>{before, after}));
    EXPECT_EQ(h.paths(), after);
}

TEST(AutoAdd, EmptyRosterMarkAllAndUnmarkAll) {
    SearchHarness h;
    h.v().editGrid(ctl::RosterGrid, [](Grid& g) { g.reset(1); });
    h.run([](Program& p) {
        Press(p, ctl::AutoSearchFindAll);
        Press(p, ctl::AutoSearchUnmarkAll);  // unmark all
        for (const auto& f : roster::ListItems(p.values())) EXPECT_FALSE(f.marked);
        Press(p, ctl::AutoSearchMarkAll);  // mark all
        p.values().editGrid(ctl::AutoSearchFound,
                            [](Grid& g) { g.setCell(0, 4, ""); });  // not zeta
        Press(p, ctl::AutoSearchAddMarked);
    });
    EXPECT_EQ(h.paths(), (std::vector<std::string>{"Bros\\luigi.def", "Bros\\Mario.DEF",
                                                   "kfm\\kfm.def", "ryo\\ryo.def"}));

    SearchHarness none;
    auto before = none.paths();
    none.run([](Program& p) {
        Press(p, ctl::AutoSearchFindAll);
        Press(p, ctl::AutoSearchUnmarkAll);
        Press(p, ctl::AutoSearchAddMarked);
    });
    EXPECT_EQ(none.platform.closeRequests["TfAutoSearch"], ModalResult::Ok);
    EXPECT_EQ(none.paths(), before);
}

TEST(AutoAdd, BeforeTheFirstLoadTheBatchFillsTheEmptyRowBelowTheHeader) {
    // A roster file that was never loaded: a header row over one empty row. The batch must
    // give what inserting one by one gives: the empty row filled, the header row left alone.
    SearchHarness h;
    h.v().editGrid(ctl::RosterGrid, [](Grid& g) {
        g.reset(2);
        g.fixedRows = 1;
        g.selected = 1;
    });
    h.run([](Program& p) {
        Press(p,
              ctl::AutoSearchFindAll);  // luigi, Mario (unmarked), kfm, ryo, zeta (incompatible)
        Press(p, ctl::AutoSearchAddMarked);
    });
    const Grid& g = h.v().grid(ctl::RosterGrid);
    EXPECT_EQ(h.paths(),
              (std::vector<std::string>{"", "Bros\\luigi.def", "kfm\\kfm.def", "ryo\\ryo.def"}));
    EXPECT_EQ(g.fixedRows, 1);
    EXPECT_EQ(g.selected, 1);
}

TEST(AutoAdd, AnUnreadableFileEndsTheAddingAndKeepsWhatWasAdded) {
    SearchHarness h;
    h.run([&](Program& p) {
        Press(p, ctl::AutoSearchFindAll);
        fs::remove(h.engine() / "chars" / "kfm" / "kfm.def");
        EXPECT_FALSE(p.fire(ctl::AutoSearchAddMarked, Event::Click));
        EXPECT_TRUE(p.values().get(ctl::AutoSearchFound).enabled);
    });
    ASSERT_EQ(h.platform.errors.size(), 1u);
    // Added from the last item: ryo (zeta was refused), then kfm failed; luigi never came.
    EXPECT_EQ(h.paths(),
              (std::vector<std::string>{"ryo\\ryo.def", "kfm", "zeta\\zeta.def", "RandomSelect"}));
    h.expectAddingByHand();
}

// The adding opens each file where the search saw it, and still reads what is there by
// then: a file rewritten, renamed in another letter case or replaced since the search.
TEST(AutoAdd, WhatChangedBetweenTheSearchAndTheAddingIsWhatIsAdded) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& ryo)> change;
        Row added;  // the entry ryo\ryo.def gives
    };
    const std::vector<Case> cases = {
        {"rewritten",
         [](const fs::path& ryo) {
             test::WriteBytes(ryo, test::Crlf({"[Info]", "name = \"Ryo Two\""}));
         },
         {"Ryo Two", "", "1", "ryo\\ryo.def", "", ""}},
        {"renamed in another letter case",
         [](const fs::path& ryo) { fs::rename(ryo, ryo.parent_path() / "RYO.DEF"); },
         {"Ryo Sakazaki", "", "1", "ryo\\ryo.def", "", ""}},
        {"replaced by a folder of the same name",
         [](const fs::path& ryo) {
             fs::remove(ryo);
             fs::create_directory(ryo);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SearchHarness h;
        h.run([&](Program& p) {
            Press(p, ctl::AutoSearchFindAll);
            p.values().editGrid(ctl::AutoSearchFound, [](Grid& g) {
                for (int r = 0; r < g.rowCount(); ++r)
                    g.setCell(roster::ListColMark, r,
                              g.cell(1, r).find("ryo.def") != std::string::npos ? "1" : "");
            });
            c.change(h.engine() / "chars" / "ryo" / "ryo.def");
            EXPECT_EQ(p.fire(ctl::AutoSearchAddMarked, Event::Click), !c.added.empty());
        });
        const Grid& g = h.v().grid(ctl::RosterGrid);
        if (c.added.empty()) {
            EXPECT_EQ(h.platform.errors.size(), 1u);
            EXPECT_EQ(h.paths(),
                      (std::vector<std::string>{"kfm", "zeta\\zeta.def", "RandomSelect"}));
        } else {
            EXPECT_TRUE(h.platform.errors.empty());
            ASSERT_EQ(g.rowCount(), 4);
            EXPECT_EQ(g.rowCells(0), c.added);
        }
    }
}

// The adding reads each found file below the engine folder: a folder linked out of it is
// refused with a message and adds nothing, one linked inside is followed.
TEST(AutoAdd, AFolderLinkedOutIsRefusedOneLinkedInsideIsAdded) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    struct Case {
        const char* link;
        bool inside;
        size_t added;  // rows: the linked-inside folder is Bros, with two characters
    };
    for (const Case& c : {Case{"far", false, 0}, Case{"near", true, 2}}) {
        SCOPED_TRACE(c.link);
        SearchHarness h;
        const fs::path outside = h.engine().parent_path() / "elsewhere" / "far";
        test::WriteBytes(outside / "far.def", test::Crlf({"[Info]", "name = \"Far\""}));
        const fs::path target = c.inside ? h.engine() / "chars" / "Bros" : outside;
        fs::create_directory_symlink(target, h.engine() / "chars" / c.link);
        const size_t rowsBefore = h.paths().size();
        h.run([&](Program& p) {
            Press(p, ctl::AutoSearchFindAll);
            p.values().editGrid(ctl::AutoSearchFound, [&](Grid& g) {
                for (int r = 0; r < g.rowCount(); ++r)
                    g.setCell(
                        roster::ListColMark, r,
                        g.cell(1, r).find(std::string("\\") + c.link + "\\") != std::string::npos
                            ? "1"
                            : "");
            });
            p.fire(ctl::AutoSearchAddMarked, Event::Click);
        });
        EXPECT_EQ(h.platform.errors.size(), c.inside ? 0u : 1u);
        EXPECT_EQ(h.paths().size(), rowsBefore + c.added);
    }
}

TEST(AutoAdd, ShowingEmptiesTheList) {
    SearchHarness h;
    h.run([](Program& p) { Press(p, ctl::AutoSearchFindAll); });
    h.run([](Program& p) { EXPECT_TRUE(roster::ListItems(p.values()).empty()); });
}

}  // namespace
}  // namespace quarlen

namespace quarlen {
namespace {

TEST(AutoSearchDrop, FoundFilesDroppedOnTheRosterStandAtTheDropRowInListOrder) {
    SearchHarness h;
    std::vector<size_t> steps;
    h.run([&](Program& p) {
        Press(p, ctl::AutoSearchFindAll);
        ASSERT_EQ(roster::ListItems(p.values()).size(), 5u);  // Bros x2, kfm, ryo, zeta
        steps.push_back(p.history().stepCount());
        roster::AddDroppedAt(p, {3, 1}, 1);  // ryo and Mario, above zeta
        steps.push_back(p.history().stepCount());
        roster::AddDroppedAt(p, {0}, 99);  // luigi, below the last row
        steps.push_back(p.history().stepCount());
    });
    EXPECT_EQ(h.paths(),
              (std::vector<std::string>{"kfm", "Bros\\Mario.DEF", "ryo\\ryo.def", "zeta\\zeta.def",
                                        "RandomSelect", "Bros\\luigi.def"}));
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[1], steps[0] + 1) << "one drop, one undo step";
    EXPECT_EQ(steps[2], steps[1] + 1);
}

}  // namespace
}  // namespace quarlen
