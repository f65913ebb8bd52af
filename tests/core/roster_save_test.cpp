// Saving the roster over the file it was read from: each edit changes only its own lines,
// rows take their comment lines along, and text the fields rule skips stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/grid_edit.h"
#include "app/program.h"
#include "formats/select_def.h"
#include "roster/roster_insert.h"
#include "roster/select_document.h"
#include "roster/select_file.h"
#include "roster/select_page.h"
#include "test_support.h"
#include "text/document.h"
#include "text/text.h"

namespace quarlen {
namespace {

namespace fs = std::filesystem;
using Cells = std::vector<std::string>;

struct RosterFile : test::Harness {
    explicit RosterFile(const std::string& bytes) {
        test::WriteBytes(file(), bytes);
        p().files().load(p(), ctl::Select);
    }
    fs::path file() const { return engine() / "data" / "select.def"; }
    // Saves, and checks that the saved file reads back as what the page showed.
    std::string saveAndReload() {
        const Grid chars = v().grid(ctl::RosterGrid), stages = v().grid(ctl::StageGrid);
        p().files().write(p(), ctl::Select);
        std::string saved = test::ReadBytes(file());
        p().files().load(p(), ctl::Select);
        EXPECT_EQ(v().grid(ctl::RosterGrid).cellRows(), chars.cellRows()) << saved;
        EXPECT_EQ(v().grid(ctl::StageGrid).cellRows(), stages.cellRows()) << saved;
        return saved;
    }
    void select(int row) { v().setSelectedRow(ctl::RosterGrid, row); }
};

const std::string kRoster = test::Crlf({
    "; top of the file",
    "[Characters]",
    "; about a",
    "a, stages/a.def, order=1 ; Alpha",
    "",
    "; about b",
    "b, priority=5;Beta",
    "c;Abc",
    "; end of the roster",
    "[ExtraStages]",
    "; about s",
    "stages/s.def;S",
    "stages/t.def;T",
    "[Options]",
    "arcade.maxmatches = 6,1,1 ;three classes",
});

// kRoster with its lines [from, from + count) replaced by `lines`.
std::string Edited(size_t from, size_t count, const std::vector<std::string>& lines) {
    TextDocument doc = ParseDocument(kRoster);
    doc.EraseLines(from, count);
    for (size_t i = 0; i < lines.size(); ++i) doc.InsertLine(from + i, lines[i]);
    return SerializeDocument(doc);
}

TEST(RosterSave, EachEditChangesOnlyItsOwnLines) {
    struct Case {
        const char* what;
        std::function<void(RosterFile&)> edit;
        std::string expected;
    } cases[] = {
        {"deleting a row leaves the comment under the header",
         [](RosterFile& h) { h.p().fire(ctl::DelChar, Event::Click); }, Edited(3, 1, {})},
        {"moving a row down swaps it with the next row and that row's comment",
         [](RosterFile& h) { h.p().fire(ctl::CharDown, Event::Click); },
         Edited(3, 4, {"; about b", "b, priority=5;Beta", "", "a, stages/a.def, order=1 ; Alpha"})},
        {"moving it back up gives the file back",
         [](RosterFile& h) {
             h.p().fire(ctl::CharDown, Event::Click);
             h.p().fire(ctl::CharUp, Event::Click);
         },
         kRoster},
        {"sorting moves rows with their own comments, the blank line stays",
         [](RosterFile& h) { h.p().fire(ctl::SortChar, Event::Click); },
         Edited(
             3, 5,
             {"c;Abc", "", "a, stages/a.def, order=1 ; Alpha", "; about b", "b, priority=5;Beta"})},
        {"a random slot is one new line above the selected row's comments",
         [](RosterFile& h) {
             h.select(1);
             h.p().fire(ctl::AddRandom, Event::Click);
         },
         Edited(5, 0, {"RandomSelect;RandomSelect"})},
        {"a modified row keeps the text the fields rule skips, new keys spelt as the file's",
         [](RosterFile& h) {
             h.select(1);
             roster::SetSelectedCells(h.v(), ctl::RosterGrid,
                                      {"Bee", "stages\\x.def", "2", "b", "", ""});
         },
         Edited(6, 1, {"b,stages\\x.def, priority=5,order=2;Bee"})},
        {"a deleted stage leaves the comment under the header",
         [](RosterFile& h) { h.p().fire(ctl::DelStage, Event::Click); }, Edited(11, 1, {})},
        {"a changed count rewrites only its field",
         [](RosterFile& h) { h.v().setText(roster::MatchEdit(true, 1), "7"); },
         Edited(14, 1, {"arcade.maxmatches = 7,1,1 ;three classes"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RosterFile h(kRoster);
        c.edit(h);
        EXPECT_EQ(h.saveAndReload(), c.expected);
    }
}

TEST(RosterSave, WhatTheFileLacksIsAddedOnlyWhenChanged) {
    {  // No stage list and no team count: added at the end once the player sets them.
        RosterFile h(test::Crlf({"[Characters]", "kfm;KFM"}));
        EXPECT_EQ(h.saveAndReload(), test::Crlf({"[Characters]", "kfm;KFM"}));
        roster::InsertEntry(h.v(), ctl::StageGrid, {"X", "STAGES\\X.DEF"});
        h.v().setText(roster::MatchEdit(false, 2), "5");
        std::string team = "TEAM.MAXMATCHES=";
        for (int k = 1; k <= 10; ++k)
            team += (k > 1 ? "," : "") + h.v().text(roster::MatchEdit(false, k));
        EXPECT_EQ(h.saveAndReload(), test::Crlf({"[Characters]", "kfm;KFM", "", "[ExtraStages]",
                                                 "STAGES\\X.DEF;X", "", "[Options]", team}));
    }
    {  // No roster section: a new one goes at the end, in the file's line ends.
        RosterFile h("; notes\n[Options]\narcade.maxmatches=1\n");
        h.p().fire(ctl::AddSpace, Event::Click);
        EXPECT_EQ(h.saveAndReload(),
                  "; notes\n[Options]\narcade.maxmatches=1\n\n[Characters]\nESPACO;ESPACO\n");
    }
    {  // The unended last row moved up gets a line end; new rows get the file's own.
        RosterFile h("[Characters]\r\na\r\nb");
        h.select(1);
        h.p().fire(ctl::CharUp, Event::Click);
        EXPECT_EQ(h.saveAndReload(), "[Characters]\r\nb\r\na\r\n");
        h.p().fire(ctl::AddRandom, Event::Click);
        h.p().fire(ctl::CharDown, Event::Click);
        h.p().files().write(h.p(), ctl::Select);
        EXPECT_EQ(test::ReadBytes(h.file()),
                  "[Characters]\r\nb\r\nRandomSelect;RandomSelect\r\na\r\n");
    }
}

TEST(RosterSave, NamesAreWrittenInTheFilesEncoding) {
    const std::string lodz = "\xC5\x81\xC3\xB3\x64\xC5\xBA";  // "Łódź", beyond Windows-1252
    struct Case {
        const char* what;
        std::string file, saved;  // the second row renamed `typed` (as the window hands it)
        std::string typed = "No\xEBl";
    } cases[] = {
        {"UTF-8 stays UTF-8", "[Characters]\r\nkfm;Caf\xC3\xA9\r\nryu;Ryu\r\n",
         "[Characters]\r\nkfm;Caf\xC3\xA9\r\nryu;No\xC3\xABl\r\n"},
        {"Windows-1252 stays Windows-1252", "[Characters]\r\nkfm;Caf\xE9\r\nryu;Ryu\r\n",
         "[Characters]\r\nkfm;Caf\xE9\r\nryu;No\xEBl\r\n"},
        // A name beyond Windows-1252 in a UTF-8 file is kept as its bytes.
        {"UTF-8 beyond the code page", "[Characters]\nkfm;\xC5\x81\xC3\xB3\x64\xC5\xBA\nryu;Ryu\n",
         "[Characters]\nkfm;\xC5\x81\xC3\xB3\x64\xC5\xBA\nryu;No\xC3\xABl\n"},
        // Typed into the grid beyond the code page: a UTF-8 file takes it as UTF-8.
        {"typed beyond the code page", "[Characters]\r\nkfm;Caf\xC3\xA9\r\nryu;Ryu\r\n",
         "[Characters]\r\nkfm;Caf\xC3\xA9\r\nryu;" + lodz + "\r\n", lodz},
        // A file of ASCII alone has no encoding yet: it becomes UTF-8.
        {"ASCII takes it as UTF-8", "[Characters]\nkfm;Kfm\nryu;Ryu\n",
         "[Characters]\nkfm;Kfm\nryu;" + lodz + "\n", lodz},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RosterFile h(c.file);
        if (c.file.find("Caf") != std::string::npos) {
            EXPECT_EQ(h.v().cell(ctl::RosterGrid, roster::ColName, 0), "Caf\xE9");
        }
        EXPECT_EQ(h.saveAndReload(), c.file);
        h.select(1);
        roster::SetSelectedCells(h.v(), ctl::RosterGrid, {c.typed, "", "", "ryu", "", ""});
        EXPECT_EQ(h.saveAndReload(), c.saved);
    }
}

// A Windows-1252 file cannot hold a text beyond it: the save writes nothing and names the
// field as the page shows it (the grid column's header, the count's label) in the chosen
// language, with the file; the text stays on the page.
TEST(RosterSave, ATextTheFileCannotHoldIsNamedByItsField) {
    const std::string lodz = "\xC5\x81\xC3\xB3\x64\xC5\xBA";  // "Łódź", beyond Windows-1252
    const std::string latin =
        "[Characters]\r\nkfm;Caf\xE9\r\nryu;Ryu\r\n[ExtraStages]\r\nstages/a.def;A\r\n"
        "[Options]\r\narcade.maxmatches = 6,1\r\n";
    enum Where { RosterName, RosterInclude, NewRoster, StageName, ArcadeCount };
    struct Case {
        int set;  // LanguageChoice: French, English
        Where where;
        std::string named;  // in the message, UTF-8 as it is shown
    };
    const Case cases[] = {
        {0, RosterName, "(Nom : \xC2\xAB " + lodz + " \xC2\xBB contient un caract\xC3\xA8re"},
        {1, RosterName, "(Name: \"" + lodz + "\" holds a character"},
        {1, RosterInclude, "(Include Stage: \"" + lodz + "\""},
        {0, NewRoster, "(Nom : \xC2\xAB " + lodz + " \xC2\xBB"},
        {1, StageName, "(Name: \"" + lodz + "\""},
        {0, ArcadeCount, "(Type 1 : \xC2\xAB " + lodz + " \xC2\xBB"},
        {1, ArcadeCount, "(Order 1: \"" + lodz + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        RosterFile h(latin);
        h.v().setIndex(ctl::LanguageChoice, c.set, Origin::User);
        switch (c.where) {
            case RosterName:
                h.select(1);
                roster::SetSelectedCells(h.v(), ctl::RosterGrid, {lodz, "", "", "ryu", "", ""});
                break;
            case RosterInclude:
                h.select(1);
                roster::SetSelectedCells(h.v(), ctl::RosterGrid, {"Ryu", "", "", "ryu", "", lodz});
                break;
            case NewRoster:
                h.v().editGrid(ctl::RosterGrid, [&](Grid& g) {
                    g.insertRows(2, {{lodz, "", "", "new", "", ""}});
                });
                break;
            case StageName:
                h.v().setSelectedRow(ctl::StageGrid, 0);
                roster::SetSelectedCells(h.v(), ctl::StageGrid, {lodz, "STAGES\\A.DEF"});
                break;
            case ArcadeCount:
                h.v().setText(ControlId(roster::MatchCounts(true)[0].edit), lodz, Origin::User);
                break;
        }
        h.platform.errors.clear();
        h.p().guard([&h] { h.p().files().write(h.p(), ctl::Select); });
        EXPECT_EQ(test::ReadBytes(h.file()), latin);
        ASSERT_EQ(h.platform.errors.size(), 1u);
        const std::string& said = h.platform.errors[0];
        EXPECT_NE(said.find(c.named), std::string::npos) << said;
        EXPECT_NE(said.find("select.def"), std::string::npos) << said;
        if (c.where == RosterName) {
            EXPECT_EQ(h.v().cell(ctl::RosterGrid, roster::ColName, 1), lodz);  // still shown
        }
    }
}

TEST(RosterSave, DialogsAndSortsThatChangeNothingWriteNothing) {
    const std::string file = test::Crlf({
        "[Characters]",
        "goku normal,,order=1,music=,includestage=1;Goku Normal",
        "kfm, stages/kfm.def, order = 1 ; Kung Fu Man",
    });
    {  // The modify dialog's OK with every field as it showed it.
        RosterFile h(file);
        for (int row : {0, 1}) {
            h.select(row);
            h.platform.modalScripts["TfAltChar"] = [](Program& p) {
                p.fire(ctl::ModifyCharOk, Event::Click);
                return ModalResult::None;
            };
            ASSERT_TRUE(h.p().fire(ctl::RosterGrid, Event::DblClick));
        }
        EXPECT_EQ(h.saveAndReload(), file);
    }
    {  // Sorting trims the cells, but a line's own spacing is not the player's change.
        const std::string stages = test::Crlf(
            {"[ExtraStages]", "stages/other.def ; Other stage", "stages/a.def ; A stage", ""});
        RosterFile h(file + stages);
        h.p().fire(ctl::SortStage, Event::Click);
        h.p().fire(ctl::SortChar, Event::Click);
        EXPECT_EQ(h.v().cell(ctl::StageGrid, roster::StageColName, 0), "A stage");
        h.p().files().write(h.p(), ctl::Select);
        EXPECT_EQ(test::ReadBytes(h.file()),
                  file + test::Crlf({"[ExtraStages]", "stages/a.def ; A stage",
                                     "stages/other.def ; Other stage", ""}));
    }
}

TEST(RosterSave, ACopyOfTheGridCarriesTheLinesOfItsRows) {
    RosterFile h(kRoster);
    const Grid before = h.v().grid(ctl::RosterGrid);
    h.p().fire(ctl::DelChar, Event::Click);
    h.p().fire(ctl::AddRandom, Event::Click);
    h.p().fire(ctl::SortChar, Event::Click);
    h.v().editGrid(ctl::RosterGrid, [&before](Grid& g) { g = before; });
    EXPECT_EQ(h.saveAndReload(), kRoster);
}

// Each row knows whether the player changed it since the load: moves, sorts and deletes carry
// the marks along, a change to the same text marks nothing, and undo and redo bring the
// marks back with the rows.
TEST(RosterSave, RowsAreMarkedByTheirOwnChangesOnly) {
    auto marked = [](const Grid& g) {
        std::vector<std::string> out;
        for (int r = 0; r < g.rowCount(); ++r)
            if (g.changed(r)) out.push_back(g.cell(roster::ColPath, r));
        return out;
    };
    using Paths = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void(RosterFile&)> edit;
        Paths marked;
    } cases[] = {
        {"a delete", [](RosterFile& h) { h.p().fire(ctl::DelChar, Event::Click); }, {}},
        {"a move", [](RosterFile& h) { h.p().fire(ctl::CharDown, Event::Click); }, {}},
        {"a sort", [](RosterFile& h) { h.p().fire(ctl::SortChar, Event::Click); }, {}},
        {"an insert",
         [](RosterFile& h) {
             h.select(1);
             h.p().fire(ctl::AddRandom, Event::Click);
         },
         {"RandomSelect"}},
        {"a modified row",
         [](RosterFile& h) {
             h.select(1);
             roster::SetSelectedCells(h.v(), ctl::RosterGrid, {"Bee", "", "", "b", "", ""});
         },
         {"b"}},
        {"the same cells set again",
         [](RosterFile& h) {
             h.select(1);
             roster::SetSelectedCells(h.v(), ctl::RosterGrid,
                                      roster::SelectedCells(h.v(), ctl::RosterGrid));
             SetCells(h.v(), ctl::RosterGrid, {0}, {{roster::ColPath, "a"}});
         },
         {}},
        {"several rows set, then sorted",
         [](RosterFile& h) {
             SetCells(h.v(), ctl::RosterGrid, {0, 2}, {{roster::ColOrder, "3"}});
             h.p().fire(ctl::SortChar, Event::Click);
         },
         {"c", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RosterFile h(kRoster);
        const Grid loaded = h.v().grid(ctl::RosterGrid);
        EXPECT_EQ(marked(loaded), Paths{});
        const size_t steps = h.p().history().stepCount();
        h.p().history().begin();  // one step, as a player's action is
        c.edit(h);
        h.p().history().end();
        const Grid edited = h.v().grid(ctl::RosterGrid);
        EXPECT_EQ(marked(edited), c.marked);
        const size_t made = h.p().history().stepCount() - steps;
        for (size_t k = 0; k < made; ++k) ASSERT_TRUE(h.p().fire(ctl::UndoButton, Event::Click));
        EXPECT_EQ(h.v().grid(ctl::RosterGrid).cellRows(), loaded.cellRows());
        EXPECT_EQ(marked(h.v().grid(ctl::RosterGrid)), Paths{});
        for (size_t k = 0; k < made; ++k) ASSERT_TRUE(h.p().fire(ctl::RedoButton, Event::Click));
        EXPECT_EQ(h.v().grid(ctl::RosterGrid).cellRows(), edited.cellRows());
        EXPECT_EQ(marked(h.v().grid(ctl::RosterGrid)), c.marked);
    }
}

// The real installations: one addition is one line, a moved row takes its comments along.
TEST(RosterSave, RealRostersChangeByTheEditOnly) {
    auto corpus = test::CorpusDir();
    if (!corpus) GTEST_SKIP() << "no corpus";
    int seen = 0;
    for (const auto& e : fs::recursive_directory_iterator(*corpus)) {
        if (!e.is_regular_file() || e.path().filename() != "select.def") continue;
        SCOPED_TRACE(e.path().string());
        ++seen;
        const std::string original = test::ReadBytes(e.path());
        RosterFile h(original);
        const int rows = h.v().grid(ctl::RosterGrid).rowCount();
        h.select(rows / 2);
        h.p().fire(ctl::AddRandom, Event::Click);
        TextDocument before = ParseDocument(original), after = ParseDocument(h.saveAndReload());
        ASSERT_EQ(after.lines.size(), before.lines.size() + 1);
        size_t added = 0;
        while (added < before.lines.size() && after.lines[added].text == before.lines[added].text)
            ++added;
        EXPECT_EQ(after.lines[added].text, "RandomSelect;RandomSelect");
        after.lines.erase(after.lines.begin() + static_cast<std::ptrdiff_t>(added));
        EXPECT_EQ(SerializeDocument(after), original);
    }
    EXPECT_GT(seen, 5);

    // j-dar-2 explains the format in sixty comment lines above its first character: moving
    // that character swaps it with the next one and leaves the explanation where it is.
    fs::path jdar = *corpus / "donswelt__j-dar-2" / "data" / "select.def";
    if (!fs::exists(jdar)) return;
    const std::string original = test::ReadBytes(jdar);
    const std::string casey = "casey,stages/ice.def, order = 1\r\n";
    const std::string ray = "ray,stages/ocean.def, order = 1\r\n";
    const std::string moved = *test::WithReplaced(original, casey + ray, ray + casey);
    for (const char* button : {"CharDown", "CharUp"}) {
        RosterFile h(original);
        h.select(button == std::string("CharUp") ? 1 : 0);
        h.p().fire(ControlId(button), Event::Click);
        EXPECT_EQ(h.saveAndReload(), moved) << button;
    }
}

// The comment lines of a file, trimmed, in order; and those above its first row.
std::vector<std::string> CommentLines(const std::string& bytes, std::string_view firstRow = {}) {
    std::vector<std::string> out;
    for (const TextLine& l : ParseDocument(bytes).lines) {
        std::string t = TrimAll(l.text);
        if (!firstRow.empty() && t == firstRow) break;
        if (!t.empty() && t[0] == ';') out.push_back(t);
    }
    return out;
}

// The comment lines above the first character.
std::vector<std::string> Above(const std::string& bytes) {
    formats::SelectDef d = formats::SelectDef::Parse(bytes);
    const auto& rows = d.rows(formats::SelectList::Characters);
    if (rows.empty()) return CommentLines(bytes);
    return CommentLines(bytes, TrimAll(d.rowText(rows[0])));
}

// Every real installation, edited as a player would: each comment line stays, the block
// above the first character stays above the first row, and the file reads back as the grid.
TEST(RosterSave, RealRostersKeepTheirComments) {
    auto corpus = test::CorpusDir();
    if (!corpus) GTEST_SKIP() << "no corpus";
    struct Edit {
        const char* what;
        std::function<void(RosterFile&)> run;
        bool reorders;
    } edits[] = {
        {"delete the first character",
         [](RosterFile& h) { h.p().fire(ctl::DelChar, Event::Click); }, false},
        {"sort", [](RosterFile& h) { h.p().fire(ctl::SortChar, Event::Click); }, true},
        {"move the first row down", [](RosterFile& h) { h.p().fire(ctl::CharDown, Event::Click); },
         false},
        {"add a random slot at the top",
         [](RosterFile& h) { h.p().fire(ctl::AddRandom, Event::Click); }, false},
    };
    int seen = 0;
    for (const auto& e : fs::recursive_directory_iterator(*corpus)) {
        if (!e.is_regular_file() || e.path().filename() != "select.def") continue;
        ++seen;
        const std::string original = test::ReadBytes(e.path());
        for (const Edit& edit : edits) {
            SCOPED_TRACE(e.path().string() + ": " + edit.what);
            RosterFile h(original);
            const std::string saved = h.saveAndReload();  // the file reads back as the grid
            EXPECT_EQ(saved, original);
            edit.run(h);
            const std::string after = h.saveAndReload();
            const std::vector<std::string> above = Above(original), aboveNow = Above(after);
            ASSERT_GE(aboveNow.size(), above.size());
            EXPECT_TRUE(std::equal(above.begin(), above.end(), aboveNow.begin()));
            std::vector<std::string> was = CommentLines(original), now = CommentLines(after);
            if (edit.reorders) {
                std::sort(was.begin(), was.end());
                std::sort(now.begin(), now.end());
            }
            EXPECT_EQ(now, was);
        }
    }
    EXPECT_GT(seen, 5);
}

}  // namespace
}  // namespace quarlen
