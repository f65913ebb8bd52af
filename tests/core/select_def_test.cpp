// The roster file's document: printing gives the bytes back, and each edit changes only
// what it names, keeping the file's comments where a careful hand edit would.
#include "formats/select_def.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "formats/scan.h"
#include "test_support.h"
#include "text/document.h"

namespace quarlen {
namespace {

using formats::CharField;
using formats::MatchMode;
using formats::SelectDef;
using formats::SelectList;
using formats::StageField;

TEST(SelectDef, PrintGivesTheBytesBack) {
    const std::string inputs[] = {
        "",
        "[Characters]\r\nkfm;K",                                      // no final line end
        "\xEF\xBB\xBF[Characters]\nkfm\n",                            // byte-order mark, LF
        "[Characters]\rkfm\r\n\n[Options]\r",                         // mixed line ends
        "[Characters]\r\nkfm\r\n\x1A garbage\r\n",                    // text after Ctrl-Z
        "[Characters]\r\nyagami,\x83\x65\x83\x58\x83g;\x93\xfa\r\n",  // Shift-JIS bytes
        " ; only \t\r\n\r\n[ExtraStages] x\r\nstages/a.def ;A ;B\r\n",
    };
    for (const std::string& in : inputs) {
        SelectDef d = SelectDef::Parse(in);
        EXPECT_EQ(d.Print(), in);
        // Setting what is there already writes nothing.
        for (formats::RowId id : d.rows(SelectList::Characters)) {
            formats::CharacterFields f = d.character(id);
            const std::pair<CharField, std::string_view> fields[] = {
                {CharField::Entry, f.entry},          {CharField::Stage, f.stage},
                {CharField::Order, f.order},          {CharField::Music, f.music},
                {CharField::IncludeStage, f.include}, {CharField::Name, f.name}};
            for (auto [field, value] : fields) EXPECT_FALSE(d.set(id, field, d.decode(value)));
        }
        for (formats::RowId id : d.rows(SelectList::Stages))
            EXPECT_FALSE(d.set(id, StageField::Name, d.decode(d.stage(id).name)));
        EXPECT_EQ(d.Print(), in);
    }
}

// The comment rules, on a small roster laid out like the stock file.
const std::string kFile = test::Crlf({
    "; top",                                       // 0
    "[Characters]",                                // 1
    "; how to add characters",                     // 2
    "; insert them below",                         // 3
    "",                                            // 4
    "; about a",                                   // 5
    "a, stages/a.def, order=1 ; Alpha",            // 6
    "; about b",                                   // 7
    "b;Beta",                                      // 8
    "c;Gamma",                                     // 9
    ";-----",                                      // 10
    "[ExtraStages]",                               // 11
    "; put extra stages here",                     // 12
    "",                                            // 13
    "[Options]",                                   // 14
    "arcade.maxmatches = 6,1,1,0,0,0,0,0,0,0 ;c",  // 15
});

// kFile with its lines [from, from + count) replaced by `lines`.
std::string Edited(size_t from, size_t count, const std::vector<std::string>& lines) {
    TextDocument doc = ParseDocument(kFile);
    doc.EraseLines(from, count);
    for (size_t i = 0; i < lines.size(); ++i) doc.InsertLine(from + i, lines[i]);
    return SerializeDocument(doc);
}

TEST(SelectDef, EditsKeepTheCommentsWhereTheyBelong) {
    auto chars = [](SelectDef& d) { return d.rows(SelectList::Characters); };
    struct Case {
        const char* what;
        std::function<void(SelectDef&)> edit;
        std::string expected;
    } cases[] = {
        {"deleting A leaves its comment", [&](SelectDef& d) { d.erase(chars(d)[0]); },
         Edited(6, 1, {})},
        {"deleting A and C at once leaves every comment",
         [&](SelectDef& d) {
             d.erase({chars(d)[2], chars(d)[0], chars(d)[2]});
         },
         test::Crlf({"; top", "[Characters]", "; how to add characters", "; insert them below", "",
                     "; about a", "; about b", "b;Beta", ";-----", "[ExtraStages]",
                     "; put extra stages here", "", "[Options]",
                     "arcade.maxmatches = 6,1,1,0,0,0,0,0,0,0 ;c"})},
        {"moving B up takes the comment right above it",
         [&](SelectDef& d) {
             auto r = chars(d);
             d.reorder(SelectList::Characters, {r[1], r[0], r[2]});
         },
         Edited(5, 4, {"; about b", "b;Beta", "; about a", "a, stages/a.def, order=1 ; Alpha"})},
        {"a slot at row 0 goes below the block under the header",
         [](SelectDef& d) {
             d.insert(0, formats::NewCharacter{"RandomSelect", "", "", "", "", "RandomSelect"});
         },
         Edited(5, 0, {"RandomSelect;RandomSelect"})},
        {"a row at the end goes right after the last row",
         [&](SelectDef& d) {
             d.insert(chars(d).size(), formats::NewCharacter{"z", "", "2", "", "", "Z"});
         },
         Edited(10, 0, {"z,,order=2;Z"})},
        {"sorting moves rows with their own comments; the separator stays",
         [&](SelectDef& d) {
             auto r = chars(d);
             d.reorder(SelectList::Characters, {r[2], r[1], r[0]});
         },
         Edited(
             5, 5,
             {"c;Gamma", "; about b", "b;Beta", "; about a", "a, stages/a.def, order=1 ; Alpha"})},
        {"a stage into the empty section goes under its comments",
         [](SelectDef& d) {
             d.insert(0, formats::NewStage{"stages/x.def", "X"});
         },
         Edited(13, 0, {"stages/x.def;X"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectDef d = SelectDef::Parse(kFile);
        c.edit(d);
        EXPECT_EQ(d.Print(), c.expected);
    }
    // A delete naming a row that is not there changes nothing.
    SelectDef d = SelectDef::Parse(kFile);
    EXPECT_THROW(d.erase({chars(d)[0], 999}), std::out_of_range);
    EXPECT_TRUE(d.unchanged());
    EXPECT_EQ(d.Print(), kFile);
}

// What the document knows of its rows and counts after edits is what reading its printed
// file gives: the same rows in the same order, each with its text, and the same counts.
TEST(SelectDef, EditsKeepTheIndexAsReadingBackGivesIt) {
    auto expectSameAsReadBack = [](const SelectDef& d) {
        const SelectDef back = SelectDef::Parse(d.Print());
        for (SelectList list : {SelectList::Characters, SelectList::Stages}) {
            const std::vector<formats::RowId>& got = d.rows(list);
            const std::vector<formats::RowId>& want = back.rows(list);
            ASSERT_EQ(got.size(), want.size());
            for (size_t k = 0; k < got.size(); ++k) {
                EXPECT_EQ(d.rowText(got[k]), back.rowText(want[k])) << k;
                EXPECT_EQ(d.listOf(got[k]), list);
            }
        }
        for (MatchMode m : {MatchMode::Arcade, MatchMode::Team})
            EXPECT_EQ(d.matchList(m), back.matchList(m));
        ASSERT_EQ(d.lineCount(), back.lineCount());
        for (size_t i = 0; i < d.lineCount(); ++i) EXPECT_EQ(d.lineText(i), back.lineText(i));
    };
    // Sections split in two, so rows of one list lie on both sides of the other's and of the
    // counts: every edit shifts lines the other lists index.
    const std::string file = test::Crlf({
        "[Characters]",
        "; about a",
        "a;A",
        "b;B",
        "[Options]",
        "arcade.maxmatches=1,2",
        "[ExtraStages]",
        "stages/s.def",
        "; about t",
        "stages/t.def;T",
        "[Characters]",
        "; about c",
        "c;C",
        "[Options]",
        "arcade.maxmatches=3",
        "[ExtraStages]",
        "stages/u.def",
    });
    auto chars = [](const SelectDef& d) { return d.rows(SelectList::Characters); };
    auto stages = [](const SelectDef& d) { return d.rows(SelectList::Stages); };
    const std::function<void(SelectDef&)> edits[] = {
        [](SelectDef& d) {
            d.insert(0, formats::NewCharacter{"n0", "", "", "", "", "N0"});
        },
        [&](SelectDef& d) {
            d.insert(chars(d).size(), formats::NewCharacter{"n1", "", "", "", "", ""});
        },
        [](SelectDef& d) {
            d.insert(2, formats::NewStage{"stages/n.def", "N"});
        },
        [&](SelectDef& d) { d.erase(chars(d)[1]); },
        [&](SelectDef& d) {
            d.erase({stages(d)[0], chars(d).back(), stages(d)[0]});
        },
        [&](SelectDef& d) {
            auto r = chars(d);
            std::reverse(r.begin(), r.end());
            d.reorder(SelectList::Characters, r);
        },
        [&](SelectDef& d) {
            auto r = stages(d);
            std::rotate(r.begin(), r.begin() + 1, r.end());
            d.reorder(SelectList::Stages, r);
        },
        [](SelectDef& d) { d.setMatch(MatchMode::Team, 1, "4"); },
        [](SelectDef& d) { d.setMatch(MatchMode::Arcade, 2, "5"); },
        [&](SelectDef& d) { d.set(chars(d)[0], CharField::Order, "2"); },
        [&](SelectDef& d) { d.set(stages(d).back(), StageField::Name, "Renamed"); },
        [](SelectDef& d) {
            d.insert(1, formats::NewCharacter{"n2", "stages/x.def", "", "", "", ""});
        },
    };
    SelectDef d = SelectDef::Parse(file);
    std::string scratch;
    for (size_t k = 0; k < std::size(edits); ++k) {
        SCOPED_TRACE(k);
        edits[k](d);
        expectSameAsReadBack(d);
        // A scratch string reused from a longer print holds only this one.
        EXPECT_EQ(d.Printed(scratch), d.Print());
    }
    // Lists emptied and filled again, sections missing: rows and counts that start a section.
    SelectDef e = SelectDef::Parse("; nothing\n");
    EXPECT_NE(&e.Printed(scratch), &scratch);  // the bytes read, not a copy
    EXPECT_EQ(e.Printed(scratch), "; nothing\n");
    e.insert(0, formats::NewStage{"stages/a.def", "A"});
    e.setMatch(MatchMode::Arcade, 0, "2");
    e.insert(0, formats::NewCharacter{"kfm", "", "", "", "", ""});
    e.insert(0, formats::NewStage{"stages/b.def", "B"});
    expectSameAsReadBack(e);
    e.erase(e.rows(SelectList::Stages));
    e.insert(0, formats::NewStage{"stages/c.def", ""});
    expectSameAsReadBack(e);
}

TEST(SelectDef, NewLinesFollowTheFile) {
    // LF line ends, capital headers and keys: the new section and row say so too.
    SelectDef d = SelectDef::Parse("[CHARACTERS]\nkfm,,ORDER=1;K\n");
    d.insert(1, formats::NewCharacter{"x", "", "", "m.mp3", "0", "X"});
    d.insert(0, formats::NewStage{"STAGES\\A.DEF", "A"});
    d.setMatch(MatchMode::Team, 1, "3");
    EXPECT_EQ(d.Print(),
              "[CHARACTERS]\nkfm,,ORDER=1;K\nx,MUSIC=m.mp3,INCLUDESTAGE=0;X\n\n[EXTRASTAGES]\n"
              "STAGES\\A.DEF;A\n\n[OPTIONS]\nTEAM.MAXMATCHES=,3\n");
    // Small-letter keys in the file as read are what new keys take, even once the rows
    // that showed them are gone.
    SelectDef small = SelectDef::Parse("[Characters]\r\nkfm,,order=1;K\r\nb;B\r\n");
    small.erase(small.rows(SelectList::Characters)[0]);
    small.set(small.rows(SelectList::Characters)[0], CharField::Music, "m.mp3");
    small.insert(0, formats::NewCharacter{"x", "", "2", "", "", "X"});
    EXPECT_EQ(small.Print(), "[Characters]\r\nx,,order=2;X\r\nb,music=m.mp3;B\r\n");
    // A last row without a line end that moves up gets one.
    SelectDef e = SelectDef::Parse("[Characters]\r\na\r\nb");
    auto r = e.rows(SelectList::Characters);
    e.reorder(SelectList::Characters, {r[1], r[0]});
    EXPECT_EQ(e.Print(), "[Characters]\r\nb\r\na\r\n");
}

TEST(SelectDef, SettingAFieldRewritesOnlyThatField) {
    struct Case {
        const char* line;
        CharField field;
        const char* value;
        const char* expected;  // nullptr: nothing written
    } cases[] = {
        {" kfm , stages/kfm.def\t, order=1 ;Kung Fu Man ", CharField::Order, "3",
         " kfm , stages/kfm.def\t, order=3 ;Kung Fu Man "},
        {"kfm, stages/kfm.def, order=1", CharField::Order, "1.00", nullptr},
        {"kfm, stages/kfm.def, ORDER=a", CharField::Order, "A", nullptr},
        {"kfm, stages/kfm.def", CharField::Stage, "stages\\kfm.def", nullptr},
        {"goku,,order=1,includestage=1;Goku", CharField::IncludeStage, "1", nullptr},
        {"goku,,order=1,includestage=1;Goku", CharField::IncludeStage, "", "goku,,order=1;Goku"},
        {"kfm ;K", CharField::Music, "m.mp3", "kfm,MUSIC=m.mp3 ;K"},
        // The last of repeated keys is the one read; clearing a key removes every one.
        {"zeta, random ,order=2, order = 3\t;  Zeta", CharField::Order, "", "zeta, random ;  Zeta"},
        {"zeta,order=2, order = 3", CharField::Order, "4", "zeta,order=2, order = 4"},
        // A field right after the entry stays, empty, so the next one is not read as a stage.
        {"kfm,ORDER=1, extra", CharField::Order, "", "kfm,, extra"},
        {"kfm, stages/a.def ;K", CharField::Stage, "", "kfm ;K"},
        {"kfm, stages/a.def, junk", CharField::Stage, "", "kfm, , junk"},
        // A missing comma: the rest is an unknown field, kept when a stage is set.
        {"DNaruto, stages/kfm.def priority=5", CharField::Stage, "stages/n.def",
         "DNaruto,stages/n.def, stages/kfm.def priority=5"},
        {"kfm, stages/kfm.def", CharField::Entry, "kfm2", "kfm2, stages/kfm.def"},
        {"kfm, stages/kfm.def", CharField::Name, "Kung Fu Man", "kfm, stages/kfm.def;Kung Fu Man"},
        {"kfm;  Old  ", CharField::Name, "New", "kfm;  New  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string file = std::string("[Characters]\r\n") + c.line + "\r\n";
        SelectDef d = SelectDef::Parse(file);
        const formats::RowId id = d.rows(SelectList::Characters).at(0);
        EXPECT_EQ(d.set(id, c.field, c.value), c.expected != nullptr);
        EXPECT_EQ(d.rowText(id), c.expected ? c.expected : c.line);
        if (c.expected) {
            SelectDef back = SelectDef::Parse(d.Print());
            formats::CharacterFields f = back.character(back.rows(SelectList::Characters).at(0));
            std::string_view got[] = {f.entry, f.stage, f.order, f.music, f.include, f.name};
            EXPECT_EQ(got[static_cast<int>(c.field)], std::string_view(c.value));
        }
    }
    struct StageCase {
        const char* line;
        StageField field;
        const char* value;
        const char* expected;
    } stageCases[] = {
        {"stages/other.def ; Other stage", StageField::Name, "Other stage", nullptr},
        {"stages/other.def ; Other stage", StageField::Name, "Renamed",
         "stages/other.def ; Renamed"},
        {"stages/bg.def", StageField::Name, "Bg", "stages/bg.def;Bg"},
        {"stages/bg.def;B", StageField::Path, "STAGES\\BG.DEF", nullptr},
        {"stages/bg.def", StageField::Path, "STAGES\\NEW.DEF", "STAGES\\NEW.DEF;stages/bg.def"},
    };
    for (const StageCase& c : stageCases) {
        SCOPED_TRACE(c.line);
        SelectDef d = SelectDef::Parse(std::string("[ExtraStages]\n") + c.line + "\n");
        const formats::RowId id = d.rows(SelectList::Stages).at(0);
        EXPECT_EQ(d.set(id, c.field, c.value), c.expected != nullptr);
        EXPECT_EQ(d.rowText(id), c.expected ? c.expected : c.line);
    }
}

TEST(SelectDef, AMatchCountChangesOnlyItsField) {
    struct Case {
        const char* line;
        MatchMode mode;
        size_t index;
        const char* value;
        bool toEnd;
        const char* expected;  // nullptr: nothing written
    } cases[] = {
        {"team.maxmatches = 4,1,1", MatchMode::Team, 0, "5", false, "team.maxmatches = 5,1,1"},
        {"arcade.maxmatches = 6,1,1,0,0,0,0,0,0,0 ;c", MatchMode::Arcade, 1, "3", false,
         "arcade.maxmatches = 6,3,1,0,0,0,0,0,0,0 ;c"},
        {"ARCADE.MAXMATCHES=5,1,1,1,2,1,,,,0", MatchMode::Arcade, 4, "3", false,
         "ARCADE.MAXMATCHES=5,1,1,1,3,1,,,,0"},
        {"ARCADE.MAXMATCHES=5,1,1,1,2,1,,,,0", MatchMode::Arcade, 7, "", false, nullptr},
        {"arcade.maxmatches = 1,0", MatchMode::Arcade, 1, "2", false, "arcade.maxmatches = 1,2"},
        {"arcade.maxmatches = 1,0", MatchMode::Arcade, 3, "2", false, "arcade.maxmatches = 1,0,,2"},
        {"arcade.maxmatches = 1,0", MatchMode::Arcade, 5, "", false, nullptr},
        {"arcade.maxmatches = 1,0", MatchMode::Arcade, 0, "1.00", false, nullptr},
        // The value ends at the first ";", a quote or not.
        {"ARCADE.MAXMATCHES=,,,\",;x", MatchMode::Arcade, 3, "2", false,
         "ARCADE.MAXMATCHES=,,,2,;x"},
        {"team.maxmatches=1,2,3,4,5,6,7,8,9,10,11", MatchMode::Team, 9, "10,11", true, nullptr},
        {"team.maxmatches=1,2,3,4,5,6,7,8,9,10,11", MatchMode::Team, 9, "7", true,
         "team.maxmatches=1,2,3,4,5,6,7,8,9,7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string file = std::string("[Options]\r\n") + c.line + "\r\n";
        SelectDef d = SelectDef::Parse(file);
        EXPECT_EQ(d.setMatch(c.mode, c.index, c.value, c.toEnd), c.expected != nullptr);
        if (c.expected) {
            EXPECT_EQ(d.Print(), std::string("[Options]\r\n") + c.expected + "\r\n");
        }
    }
    // A count the file lacks: a line of its own after the other count, spelt like it.
    SelectDef d = SelectDef::Parse("[Options]\r\narcade.maxmatches = 6 ;c\r\n\r\n");
    EXPECT_TRUE(d.setMatch(MatchMode::Team, 2, "2"));
    EXPECT_EQ(d.Print(), "[Options]\r\narcade.maxmatches = 6 ;c\r\nteam.maxmatches=,,2\r\n\r\n");
}

// A value read from the document's own edited text is written whole, though making room for
// the edit moves that text.
TEST(SelectDef, AValueReadFromTheDocumentItselfIsWrittenWhole) {
    SelectDef d = SelectDef::Parse("[Characters]\r\na;A\r\nb;B\r\n");
    const std::vector<formats::RowId> r = d.rows(SelectList::Characters);
    const std::string name(200, 'n');
    ASSERT_TRUE(d.set(r[0], CharField::Name, name));
    ASSERT_TRUE(d.set(r[1], CharField::Name, d.character(r[0]).name));
    EXPECT_EQ(d.character(r[1]).name, name);
    ASSERT_TRUE(d.setMatch(MatchMode::Team, 0, d.character(r[1]).name));
    EXPECT_EQ(d.matchList(MatchMode::Team), name);
    d.insert(0, formats::NewCharacter{"c", "", "", "", "", std::string(d.character(r[1]).name)});
    EXPECT_EQ(d.character(d.rows(SelectList::Characters)[0]).name, name);
}

// The first byte above 127 is found a word at a time: wherever it lies, in a full word or in
// the few bytes after the last, it is the first one.
TEST(SelectDef, TheFirstByteAbove127IsFoundWhereverItLies) {
    EXPECT_EQ(formats::FirstHighByte(""), 0u);
    for (size_t size : {1u, 7u, 8u, 9u, 16u, 23u}) {
        std::string text(size, 'a');
        EXPECT_EQ(formats::FirstHighByte(text), size);
        for (size_t at = 0; at < size; ++at) {
            std::string high = text;
            high[at] = '\x80';
            if (at + 2 < size) high[at + 2] = '\xFF';  // a later one does not count
            EXPECT_EQ(formats::FirstHighByte(high), at) << size << " " << at;
        }
    }
}

TEST(SelectDef, TextIsWrittenInTheFilesEncoding) {
    EXPECT_EQ(formats::DetectEncoding("kfm;Caf\xC3\xA9\r\n"), formats::TextEncoding::Utf8);
    EXPECT_EQ(formats::DetectEncoding("kfm;Caf\xE9\r\n"), formats::TextEncoding::Windows1252);
    EXPECT_EQ(formats::DetectEncoding("kfm;K\r\n"), formats::TextEncoding::Windows1252);
    EXPECT_EQ(formats::DetectEncoding("\xEF\xBB\xBFkfm;K"), formats::TextEncoding::Utf8);

    struct Case {
        const char* file;
        const char* name;      // UTF-8
        const char* expected;  // nullptr: refused
    } cases[] = {
        {"[Characters]\r\nkfm;Caf\xC3\xA9\r\n", "No\xC3\xABl",
         "[Characters]\r\nkfm;No\xC3\xABl\r\n"},
        {"[Characters]\r\nkfm;Caf\xE9\r\n", "No\xC3\xABl", "[Characters]\r\nkfm;No\xEBl\r\n"},
        {"[Characters]\r\nkfm;Caf\xE9\r\n",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SelectDef d = SelectDef::Parse(c.file);
        const formats::RowId id = d.rows(SelectList::Characters).at(0);
        EXPECT_EQ(d.decode(d.character(id).name), "Caf\xC3\xA9");
        if (c.expected) {
            EXPECT_TRUE(d.set(id, CharField::Name, c.name));
            EXPECT_EQ(d.Print(), c.expected);
        } else {
            try {
                d.set(id, CharField::Name, c.name);
                ADD_FAILURE() << "written";
            } catch (const formats::UnencodableText& e) {
                EXPECT_EQ(e.field(), "name");
            }
            EXPECT_EQ(d.Print(), c.file);
            EXPECT_THROW(d.insert(0, formats::NewCharacter{"x", "", "", "", "", c.name}),
                         formats::UnencodableText);
            EXPECT_EQ(d.Print(), c.file);
        }
    }
}

}  // namespace
}  // namespace quarlen
