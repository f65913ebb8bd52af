// Saving the roster over the file it was read from: each edit changes only its own lines,
// rows take their comment lines along, and text the fields rule skips stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/program.h"
#include "roster/roster_insert.h"
#include "roster/select_document.h"
#include "roster/select_file.h"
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
        const Grid chars = v().grid(roster::kRosterGrid), stages = v().grid(roster::kStageGrid);
        p().files().write(p(), ctl::Select);
        std::string saved = test::ReadBytes(file());
        p().files().load(p(), ctl::Select);
        EXPECT_EQ(v().grid(roster::kRosterGrid).rows, chars.rows) << saved;
        EXPECT_EQ(v().grid(roster::kStageGrid).rows, stages.rows) << saved;
        return saved;
    }
    void select(int row) { v().setSelectedRow(roster::kRosterGrid, row); }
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
        {"deleting a row takes its comment along",
         [](RosterFile& h) { h.p().fire(ctl::DelChar, Event::Click); }, Edited(2, 2, {})},
        {"moving a row down takes its comment along",
         [](RosterFile& h) { h.p().fire(ctl::CharDown, Event::Click); },
         Edited(2, 5,
                {"", "; about b", "b, priority=5;Beta", "; about a",
                 "a, stages/a.def, order=1 ; Alpha"})},
        {"moving it back up gives the file back",
         [](RosterFile& h) {
             h.p().fire(ctl::CharDown, Event::Click);
             h.p().fire(ctl::CharUp, Event::Click);
         },
         kRoster},
        {"sorting moves whole blocks",
         [](RosterFile& h) { h.p().fire(ctl::SortChar, Event::Click); },
         Edited(2, 6,
                {"c;Abc", "; about a", "a, stages/a.def, order=1 ; Alpha", "", "; about b",
                 "b, priority=5;Beta"})},
        {"a random slot is one new line above the selected row's comments",
         [](RosterFile& h) {
             h.select(1);
             h.p().fire(ctl::AddRandom, Event::Click);
         },
         Edited(4, 0, {"RandomSelect;RandomSelect"})},
        {"a modified row keeps the text the fields rule skips",
         [](RosterFile& h) {
             h.select(1);
             roster::SetSelectedCells(h.v(), roster::kRosterGrid,
                                      {"Bee", "stages\\x.def", "2", "b", "", ""});
         },
         Edited(6, 1, {"b,stages\\x.def, priority=5,ORDER=2;Bee"})},
        {"a deleted stage takes its comment along",
         [](RosterFile& h) { h.p().fire(ctl::DelStage, Event::Click); }, Edited(10, 2, {})},
        {"a changed count rewrites only the value",
         [](RosterFile& h) { h.v().setText(roster::MatchEdit(true, 1), "7"); },
         Edited(14, 1, {"arcade.maxmatches = 7,1,,,,,,,,1 ;three classes"})},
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
        roster::InsertEntry(h.v(), roster::kStageGrid, {"X", "STAGES\\X.DEF"});
        h.v().setText(roster::MatchEdit(false, 2), "5");
        std::string team = "TEAM.MAXMATCHES=";
        for (int k = 1; k <= 10; ++k)
            team += (k > 1 ? "," : "") + h.v().text(roster::MatchEdit(false, k));
        EXPECT_EQ(h.saveAndReload(), test::Crlf({"[Characters]", "kfm;KFM", "", "[EXTRASTAGES]",
                                                 "STAGES\\X.DEF;X", "", "[OPTIONS]", team}));
    }
    {  // No roster section: a new one goes before the first section, in the file's line ends.
        RosterFile h("; notes\n[Options]\narcade.maxmatches=1\n");
        h.p().fire(ctl::AddEspaco, Event::Click);
        EXPECT_EQ(h.saveAndReload(),
                  "; notes\n[CHARACTERS]\nESPACO;ESPACO\n\n[Options]\narcade.maxmatches=1\n");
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

TEST(RosterSave, ACopyOfTheGridCarriesTheLinesOfItsRows) {
    RosterFile h(kRoster);
    const Grid before = h.v().grid(roster::kRosterGrid);
    h.p().fire(ctl::DelChar, Event::Click);
    h.p().fire(ctl::AddRandom, Event::Click);
    h.p().fire(ctl::SortChar, Event::Click);
    h.v().editGrid(roster::kRosterGrid, [&before](Grid& g) { g = before; });
    EXPECT_EQ(h.saveAndReload(), kRoster);
}

TEST(RosterSave, ChangedFieldsAreRewrittenInTheirLine) {
    struct Case {
        const char* line;
        Cells row;  // name, stage, order, path, music, include-stage
        const char* expected;
    } cases[] = {
        // A missing comma: the whole rest is an unknown option, kept when a stage is set.
        {"DNaruto, stages/kfm.def priority=5",
         {"Naruto", "stages\\n.def", "", "DNaruto", "", ""},
         "DNaruto,stages\\n.def, stages/kfm.def priority=5;Naruto"},
        {" kfm , stages/kfm.def\t, order=1 ;Kung Fu Man ",
         {"KFM", "stages\\kfm.def", "3", "kfm", "", ""},
         " kfm , stages/kfm.def\t, order=3 ;KFM "},
        // The last of repeated keys is the one read; clearing a key removes every one.
        {"zeta, random ,order=2, order = 3\t;  Zeta",
         {"Zeta", "random", "", "zeta", "", ""},
         "zeta, random ;  Zeta"},
        {"zeta,order=2, order = 3", {"", "", "4", "zeta", "", ""}, "zeta,order=2, order = 4"},
        // A field right after the entry stays, empty, so the next one is not read as a stage.
        {"kfm,ORDER=1, extra", {"", "", "", "kfm", "", ""}, "kfm,, extra"},
        {"kfm, stages/a.def, junk", {"", "", "", "kfm", "", ""}, "kfm, , junk"},
        {"kfm, stages/a.def ;K", {"K", "", "", "kfm", "", ""}, "kfm;K"},
        {"kfm ;K", {"K", "", "", "kfm", "m.mp3", "0"}, "kfm,MUSIC=m.mp3,INCLUDESTAGE=0 ;K"},
        {"kfm, stages/kfm.def",
         {"Kung Fu Man", "stages\\kfm.def", "", "kfm2", "", ""},
         "kfm2, stages/kfm.def;Kung Fu Man"},
    };
    for (const Case& c : cases) {
        std::string patched = roster::PatchCharLine(c.line, c.row);
        EXPECT_EQ(patched, c.expected) << c.line;
        EXPECT_EQ(roster::GetChar(TrimAll(patched)), c.row) << patched;
    }
    struct StageCase {
        const char* line;
        Cells row;  // name, path
        const char* expected;
    } stageCases[] = {
        {"stages/kfm.def ; KFM stage",
         {"KFM stage", "STAGES\\KFM.DEF"},
         "stages/kfm.def ;KFM stage"},
        {"stages/bg.def", {"Bg", "STAGES\\BG.DEF"}, "stages/bg.def;Bg"},
        {"stages/bg.def;B", {"B", "STAGES\\NEW.DEF"}, "STAGES\\NEW.DEF;B"},
    };
    for (const StageCase& c : stageCases) {
        std::string patched = roster::PatchStageLine(c.line, c.row);
        EXPECT_EQ(patched, c.expected) << c.line;
        EXPECT_EQ(roster::GetStages(TrimAll(patched)), c.row) << patched;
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
        const int rows = h.v().grid(roster::kRosterGrid).rowCount();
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

    // j-dar-2 explains the format in sixty comment lines above its first character.
    fs::path jdar = *corpus / "donswelt__j-dar-2" / "data" / "select.def";
    if (!fs::exists(jdar)) return;
    const std::string original = test::ReadBytes(jdar);
    const std::string notes = " ;How to add characters";
    const std::string casey = "casey,stages/ice.def, order = 1\r\n";
    const std::string ray = "ray,stages/ocean.def, order = 1\r\n";
    size_t from = original.find(notes), to = original.find(casey);
    ASSERT_NE(from, std::string::npos);
    ASSERT_EQ(original.compare(to + casey.size(), ray.size(), ray), 0);
    const std::string moved = original.substr(0, from) + ray + original.substr(from, to - from) +
                              casey + original.substr(to + casey.size() + ray.size());
    for (const char* button : {"CharDown", "CharUp"}) {
        RosterFile h(original);
        h.select(button == std::string("CharUp") ? 1 : 0);
        h.p().fire(ControlId(button), Event::Click);
        EXPECT_EQ(h.saveAndReload(), moved) << button;
    }
}

}  // namespace
}  // namespace quarlen
