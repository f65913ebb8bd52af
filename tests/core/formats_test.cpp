// The INI-like engine files as documents: bytes back unchanged, value edits that touch only
// the value, carried lists that keep the lines still as read, encodings and typed values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "formats/engine_files.h"
#include "formats/ini_document.h"
#include "formats/value_type.h"

using namespace quarlen;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(IniDocument, PrintGivesEveryByteBack) {
    const char* const cases[] = {
        "",
        "\r\n",
        "[Options]\r\nLife = 100 ; percent\r\n",
        "[Options]\nLife=100",                        // LF, no last line end
        "\xEF\xBB\xBF; note\r\n[Options]\rLife=1\r",  // BOM, CR only
        "[Options]\r\nLife=1\r\n\x1A junk after the end\r\n",
        "Life=1 before any header\n[OPTIONS] trailing\n  motif = a/b.def;x\n\n",
        "[Video]\r\nWidth = 640\nHeight = 480\r\n  \t\r\n",  // mixed ends, blank with a tab
    };
    for (const char* bytes : cases) {
        EXPECT_EQ(ParseMugenCfg(bytes).Print(), bytes) << bytes;
        EXPECT_EQ(ParseSystemDef(bytes).Print(), bytes) << bytes;
        EXPECT_EQ(ParseFightDef(bytes).Print(), bytes) << bytes;
    }
}

TEST(IniDocument, EveryRealFileComesBackByteForByte) {
    const fs::path corpus = QUARLEN_CORPUS;
    if (!fs::exists(corpus)) GTEST_SKIP() << "no corpus";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        std::string name = entry.path().filename().string();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        IniDocument (*parse)(std::string) = nullptr;
        if (name == "mugen.cfg") parse = ParseMugenCfg;
        if (name == "system.def") parse = ParseSystemDef;
        if (name == "fight.def") parse = ParseFightDef;
        if (!parse) continue;
        std::string bytes = ReadAll(entry.path());
        EXPECT_EQ(parse(bytes).Print(), bytes) << entry.path();
        // Every value changed and set back: put together line by line, the bytes are the same.
        IniDocument doc = parse(bytes);
        for (size_t i = 0; i < doc.size(); ++i) {
            if (doc.lines()[i].kind != IniDocument::Kind::Key) continue;
            const std::string was(doc.value(i));
            ASSERT_TRUE(doc.setValue(i, "x" + was + "x"));
            doc.setValue(i, was);
        }
        EXPECT_EQ(doc.Print(), bytes) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 10);
}

// A value is the text after "=" up to a ";" outside quotes; setting it rewrites that text
// and nothing else, and a value equal to the one written writes nothing.
TEST(IniDocument, SetValueRewritesOnlyTheValue) {
    struct Case {
        const char* line;
        const char* value;
        const char* expected;  // the line after the edit
    };
    const Case cases[] = {
        {R"(wintext.text = "Congratulations; you won")", R"("You win")",
         R"(wintext.text = "You win")"},
        {R"(wintext.text = "a;b" ; note)", R"("c")", R"(wintext.text = "c" ; note)"},
        {"wintext.text = \"open ; note", "x", "wintext.text = x ; note"},
        {R"(wintext.text = "a;b" and "c;d" ; note "e;f")", "x", R"(wintext.text = x ; note "e;f")"},
        {"  Life  =   100   ; percent", "50", "  Life  =   50   ; percent"},
        {"LIFE=", "50", "LIFE=50"},
        {"LIFE = ;c", "50", "LIFE = 50;c"},
        {"p2.face.scale = -1,1", "-1.0,1.00", "p2.face.scale = -1,1"},  // the same numbers
        {"Life = 1", "1.00", "Life = 1"},
        {"Life = 1", "-1", "Life = -1"},
        {"pos = 5,1,,1", "5,1,,1", "pos = 5,1,,1"},
        {"pos = 4,1,1", "5,1,1", "pos = 5,1,1"},
        {"Life = abc", "ABC", "Life = ABC"},  // text compares as written
    };
    for (const Case& c : cases) {
        std::string bytes = std::string("[Win Screen]\r\n") + c.line + "\r\n; after\r\n";
        IniDocument doc = ParseSystemDef(bytes);
        size_t at = doc.find("WIN SCREEN", doc.key(1)).value();
        bool changed = doc.setValue(at, c.value);
        std::string expected = std::string("[Win Screen]\r\n") + c.expected + "\r\n; after\r\n";
        EXPECT_EQ(doc.Print(), expected) << c.line;
        EXPECT_EQ(changed, expected != bytes) << c.line;
    }
}

// A document settled on the bytes a save wrote prints them without putting lines together,
// and edits it afterwards exactly as the document before it would have; it takes no other
// bytes.
TEST(IniDocument, ASettledDocumentPrintsItsBytesAndEditsAsBefore) {
    const char* const files[] = {
        "[Options]\r\nLife = 100 ; percent\r\n\r\n[Rules]\r\nGameType = VS",  // no last end
        "\xEF\xBB\xBF[Options]\nLife=1\n\x1A tail kept\r\n",                  // BOM and tail
        "; only a comment\r",
    };
    for (const char* bytes : files) {
        SCOPED_TRACE(bytes);
        IniDocument doc = ParseMugenCfg(bytes);
        doc.setValue("OPTIONS", "LIFE", "55");
        doc.setValue("VIDEO", "WIDTH", "640");
        IniDocument before = doc;
        std::string printed = doc.Print();
        EXPECT_THROW(IniDocument(doc).Settle(printed + " "), std::logic_error);
        EXPECT_THROW(IniDocument(doc).Settle("x" + printed.substr(1)), std::logic_error);
        doc.Settle(printed);
        EXPECT_TRUE(doc.unchanged());
        std::string scratch;
        EXPECT_EQ(doc.Printed(scratch), printed);
        EXPECT_TRUE(scratch.empty());
        for (IniDocument* d : {&doc, &before}) {
            d->setValue("OPTIONS", "LIFE", "7");
            d->setValue("OPTIONS", "TIME", "60");
            d->removeKey("VIDEO", "WIDTH");
        }
        EXPECT_EQ(doc.Print(), before.Print());
    }
}

TEST(IniDocument, KeysAreFoundAsTheReadersFindThem) {
    IniDocument doc = ParseMugenCfg(
        "Life=1\r\n"             // before any header: no key
        "[options] ; basic\r\n"  // any case, text behind the header
        " life = 10 \r\n"        // any case, blanks
        ";Life = 20\r\n"         // a comment
        "Life ; = 30\r\n"        // ";" before "=": no key
        "[Unknown]\r\n"          // an unknown header opens nothing
        "LIFE = 40\r\n"          // so this is still [Options], and the last one wins
        "[Sound]\r\nWavVolume=7\r\n"
        "[P1 Keys]\r\nA=5\r\n");
    ASSERT_TRUE(doc.find("OPTIONS", "LIFE"));
    EXPECT_EQ(doc.value(*doc.find("OPTIONS", "LIFE")), "40");
    EXPECT_EQ(doc.findAll("OPTIONS", "LIFE").size(), 2u);
    EXPECT_EQ(doc.value(*doc.find("SOUND", "WAVVOLUME")), "7");
    EXPECT_FALSE(doc.find("OPTIONS", "WAVVOLUME"));
    EXPECT_EQ(doc.value(*doc.find("KEYS1", "A")), "5");
}

// Every header of each file opens its own section in any case, also among headers that
// start alike ("[P1 KEYS]", "[P1 JOYSTICK]"; "[SELECT INFO]", "[SELECTBGDEF]"), and its tag
// names the section's lines.
TEST(IniDocument, EachHeaderOpensItsSection) {
    for (const IniSyntax* syntax : {&MugenCfgSyntax(), &SystemDefSyntax(), &FightDefSyntax()}) {
        for (const IniHeader& h : syntax->headers) {
            std::string line = h.prefix;
            for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            line += " ; after";
            IniDocument doc = IniDocument::Parse(line + "\r\n[Unknown]\r\n", *syntax);
            SCOPED_TRACE(line);
            EXPECT_EQ(doc.lines()[0].kind, IniDocument::Kind::Header);
            EXPECT_EQ(doc.tag(0), h.tag);
            EXPECT_EQ(doc.tag(1), h.tag);  // an unknown header opens nothing
            EXPECT_EQ(doc.list(h.tag), (std::vector<std::string>{line, "[Unknown]"}));
        }
    }
}

TEST(IniDocument, KeysTheFileLacksAreAdded) {
    struct Case {
        const char* bytes;
        const char* tag;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        // After the last line of the section that holds something, above its comments.
        {"[Options]\r\nLife=1\r\n; about Sound\r\n\r\n[Sound]\r\n", "OPTIONS", "TIME",
         "[Options]\r\nLife=1\r\nTime=9\r\n; about Sound\r\n\r\n[Sound]\r\n"},
        // Under a header with nothing below it.
        {"[Options]\n\n[Sound]\n", "OPTIONS", "TIME", "[Options]\nTIME=9\n\n[Sound]\n"},
        // A new section at the end, after a blank line, in the file's own line end.
        {"[Options]\nLIFE=1", "SOUND", "WAVVOLUME", "[Options]\nLIFE=1\n\n[SOUND]\nWAVVOLUME=9\n"},
        {"", "OPTIONS", "TIME", "[OPTIONS]\r\nTIME=9\r\n"},
        // A new key is spelt as the section writes its keys, else as the file does, and as
        // the file writes the same key elsewhere.
        {"[Options]\nlife=1\n", "OPTIONS", "TIME", "[Options]\nlife=1\ntime=9\n"},
        {"[Options]\nLIFE=1\n", "OPTIONS", "TIME", "[Options]\nLIFE=1\nTIME=9\n"},
        {"[Options]\nLife=1\nTeam.1vs2Life=1\n", "OPTIONS", "TEAM.LOSEONKO",
         "[Options]\nLife=1\nTeam.1vs2Life=1\nTeam.Loseonko=9\n"},
        {"[Options]\nLife=1\n[Sound]\nsound=1\n", "SOUND", "WAVVOLUME",
         "[Options]\nLife=1\n[Sound]\nsound=1\nwavvolume=9\n"},
        {"[Options]\nlife=1\nTime=1\ngamespeed=0\n[Sound]\n", "SOUND", "WAVVOLUME",
         "[Options]\nlife=1\nTime=1\ngamespeed=0\n[Sound]\nwavvolume=9\n"},
        {"[Options]\nGameSpeed=1\n[Config]\n", "CONFIG", "GAMESPEED",
         "[Options]\nGameSpeed=1\n[Config]\nGameSpeed=9\n"},
        {"[Options]\nLife=1", "SOUND", "WAVVOLUME", "[Options]\nLife=1\n\n[SOUND]\nWavvolume=9\n"},
    };
    for (const Case& c : cases) {
        IniDocument doc = ParseMugenCfg(c.bytes);
        EXPECT_TRUE(doc.setValue(c.tag, c.key, "9"));
        EXPECT_EQ(doc.Print(), c.expected) << c.bytes;
        IniDocument again = ParseMugenCfg(doc.Print());
        EXPECT_EQ(again.value(*again.find(c.tag, c.key)), "9");
    }
}

TEST(IniDocument, RemovingAKeyKeepsComments) {
    IniDocument doc = ParseFightDef(
        "[Files]\r\nfont1 = a.fnt\r\nfont2 = b.fnt ; the big one\r\nfont1 = c.fnt\r\n[Lifebar]");
    EXPECT_TRUE(doc.removeKey("FILES", "FONT1"));
    EXPECT_TRUE(doc.removeKey("FILES", "FONT2"));
    EXPECT_EQ(doc.Print(), "[Files]\r\nfont2 =  ; the big one\r\n[Lifebar]");
    EXPECT_FALSE(doc.removeKey("FILES", "FONT3"));
}

TEST(IniDocument, CarriedListsKeepTheLinesStillAsRead) {
    const std::string bytes =
        "[Files]\r\nsff = a.sff\r\n\r\n"
        "[Lifebar] ; bars\r\n  p1.pos = 1,2 \r\n; keep me\r\n\r\n"
        "[Round]\r\nround.time = 3\n";
    struct Case {
        std::vector<std::string> lifebar;
        std::string expected;
    };
    const Case cases[] = {
        // One line changed: only it is new, the others keep their blanks and ends.
        {{"[Lifebar] ; bars", "p1.pos = 5,6", "; keep me", ""},
         "[Files]\r\nsff = a.sff\r\n\r\n[Lifebar] ; bars\r\np1.pos = 5,6\r\n; keep me\r\n\r\n"
         "[Round]\r\nround.time = 3\n"},
        // A line added in the middle.
        {{"[Lifebar] ; bars", "p1.pos = 1,2", "p2.pos = 3,4", "; keep me", ""},
         "[Files]\r\nsff = a.sff\r\n\r\n[Lifebar] ; bars\r\n  p1.pos = 1,2 \r\np2.pos = 3,4\r\n"
         "; keep me\r\n\r\n[Round]\r\nround.time = 3\n"},
        // Emptied: the section's lines go, the rest stays.
        {{}, "[Files]\r\nsff = a.sff\r\n\r\n[Round]\r\nround.time = 3\n"},
    };
    for (const Case& c : cases) {
        IniDocument doc = ParseFightDef(bytes);
        EXPECT_TRUE(doc.setList("LIFEBAR", c.lifebar));
        EXPECT_EQ(doc.Print(), c.expected);
        EXPECT_EQ(ParseFightDef(doc.Print()).list("LIFEBAR"), c.lifebar);
    }
    IniDocument doc = ParseFightDef(bytes);
    EXPECT_FALSE(doc.setList("LIFEBAR", doc.list("LIFEBAR")));
    EXPECT_TRUE(doc.setList("COMBO", {"[Combo]", "pos = 1"}));  // a section the file lacks
    EXPECT_EQ(doc.Print(), bytes + "[Combo]\r\npos = 1\r\n");   // the first line end
    // The readers' own spelling of a header stands for it in the list.
    IniDocument motif = ParseSystemDef("[titlebgdef];x\r\nbgclearcolor = 0,0,0\r\n");
    EXPECT_EQ(motif.list("TITLEBGDEF", "[TitleBGdef]"),
              (std::vector<std::string>{"[TitleBGdef]", "bgclearcolor = 0,0,0"}));
    EXPECT_FALSE(
        motif.setList("TITLEBGDEF", motif.list("TITLEBGDEF", "[TitleBGdef]"), "[TitleBGdef]"));
}

// The lines an edit touches are classified again where they stand: after any mix of list
// and value edits a document reads as a fresh read of what it prints.
TEST(IniDocument, EditedLinesReadAsTheFileTheyPrint) {
    const std::string bytes =
        "[Files]\r\nsff = a.sff\r\n"
        "[Lifebar]\r\np1.pos = 1\r\n; note\r\n[Round]\r\nround.time = 3\r\n"
        "[Lifebar]\r\np2.pos = 2\r\n[Files]\r\nfont1 = f.fnt";  // a section twice, no last end
    struct Step {
        std::vector<std::string> list;
        bool readsBack = true;  // false: a header set or dropped moves lines to another section
    };
    const std::vector<Step> edits[] = {
        // A line made a header: the lines after it are in its section.
        {{{"[Lifebar]", "[Files]", "; note", "[Lifebar]", "p2.pos = 2"}, false}},
        {{{"[Lifebar]", "[Files]", "font3 = x", "; note", "[Lifebar]", "p2.pos = 2"}, false}},
        {{{"[Lifebar]", "q = 1", "[Files]", "[Lifebar]", "p2.pos = 2"}, false}},
        // A part's header dropped: its lines join the section before it.
        {{{"[Lifebar]", "p1.pos = 1", "; note", "p2.pos = 2"}, false}},
        // Lines dropped at the end of the file's last part, then added back.
        {{{"[Lifebar]", "p1.pos = 1"}}, {{"[Lifebar]", "p1.pos = 1", "x = 1", "y = 2", "z = 3"}}},
        // Added in the middle and dropped in the middle.
        {{{"[Lifebar]", "p1.pos = 1", "a = 1", "b = 2", "; note", "[Lifebar]", "p2.pos = 2"}},
         {{"[Lifebar]", "; note", "[Lifebar]", "p2.pos = 2"}}},
        // Emptied, then a new section at the end.
        {{{}}, {{"[Lifebar]", "p = 1"}}},
    };
    auto lines = [](const IniDocument& d) {
        std::vector<std::tuple<IniDocument::Kind, int, std::string, std::string, std::string>> out;
        for (size_t i = 0; i < d.size(); ++i)
            out.emplace_back(d.lines()[i].kind, d.lines()[i].section, std::string(d.text(i)),
                             std::string(d.key(i)), std::string(d.value(i)));
        return out;
    };
    for (const std::vector<Step>& steps : edits) {
        IniDocument doc = ParseFightDef(bytes);
        for (const Step& step : steps) {
            EXPECT_TRUE(doc.setList("LIFEBAR", step.list));
            doc.setValue("FILES", "FONT2", "g.fnt");
            doc.setValue("ROUND", "ROUND.TIME", "4");
            SCOPED_TRACE(doc.Print());
            EXPECT_EQ(lines(doc), lines(ParseFightDef(doc.Print())));
            if (step.readsBack) {
                EXPECT_EQ(doc.list("LIFEBAR"), step.list);
            }
        }
    }
}

// Values given as views into the document itself: the text an edit makes may move the text
// they point into, and the edit still writes what they said.
TEST(IniDocument, AValueTakenFromTheDocumentIsWrittenAsItWas) {
    IniDocument doc = ParseMugenCfg("[Options]\nTeam.LoseOnKO=1\nLife=2\n");
    const std::string big(300, '7');
    ASSERT_TRUE(doc.setValue(*doc.find("OPTIONS", "LIFE"), big));
    const size_t life = *doc.find("OPTIONS", "LIFE");
    // Into the value's own line, into a new line of the section, a new section, and a key
    // whose spelling comes from an edited line.
    ASSERT_TRUE(doc.setValue(life, std::string(doc.value(life)) + "8"));
    EXPECT_TRUE(doc.setValue("OPTIONS", "TIME", doc.value(*doc.find("OPTIONS", "LIFE"))));
    EXPECT_TRUE(doc.setValue("SOUND", "WAVVOLUME", doc.value(*doc.find("OPTIONS", "TIME"))));
    ASSERT_TRUE(doc.setValue(*doc.find("OPTIONS", "TEAM.LOSEONKO"), big));
    EXPECT_TRUE(doc.setValue("RULES", "TEAM.LOSEONKO", doc.value(*doc.find("OPTIONS", "LIFE"))));
    EXPECT_EQ(doc.Print(), "[Options]\nTeam.LoseOnKO=" + big + "\nLife=" + big + "8\nTime=" + big +
                               "8\n\n[SOUND]\nWavvolume=" + big +
                               "8\n\n[RULES]\nTeam.LoseOnKO=" + big + "8\n");
}

// Values are the same as text, or field by field as numbers.
TEST(IniDocument, ValuesCompareAsTheirNumbers) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"1", "1.00", true},       {"0.50", ".5", true},       {"+3", "3", true},
        {"-0", "0", true},         {"-0.0", "+.0", true},      {"007", "7", true},
        {"-1", "1", false},        {"10", "1", false},         {"1.5", "1.05", false},
        {" 1 , 2", "1,2.0", true}, {"1,", "1.0,", true},       {"1,2", "1,2,", false},
        {"1,2", "1", false},       {"5,1,,1", "5,1,,1", true}, {"5,1,,1", "5,1,0,1", false},
        {"-", "+", false},         {".", "0", false},          {"1e3", "1000", false},
        {"abc", "ABC", false},     {"", "0", false},           {"", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameValue(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(SameValue(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

// Text is written in the file's own encoding; what it cannot hold is refused.
TEST(IniDocument, TextIsWrittenInTheFilesEncoding) {
    const std::string latin = "[Win Screen]\r\nwintext.text = \"Vit\xF3ria\"\r\n";     // 1252
    const std::string utf8 = "[Win Screen]\r\nwintext.text = \"Vit\xC3\xB3ria\"\r\n";  // UTF-8
    const std::string kanji = "\xE6\x97\xA5";                                          // 日
    struct Case {
        const std::string* bytes;
        FileEncoding encoding;
        std::string shown;  // the program's text of the value (Windows-1252)
    };
    for (const Case& c : {Case{&latin, FileEncoding::Windows1252, "\"Vit\xF3ria\""},
                          Case{&utf8, FileEncoding::Utf8, "\"Vit\xF3ria\""}}) {
        IniDocument doc = ParseSystemDef(*c.bytes);
        EXPECT_EQ(doc.encoding(), c.encoding);
        size_t at = *doc.find("WIN SCREEN", "WINTEXT.TEXT");
        EXPECT_EQ(doc.ToProgram(doc.value(at)), c.shown);
        // "Été" typed (Windows-1252 in the program) goes in as the file holds text.
        std::optional<std::string> typed = doc.FromProgram("\xC9t\xE9");
        ASSERT_TRUE(typed);
        doc.setValue(at, *typed);
        IniDocument again = ParseSystemDef(doc.Print());
        EXPECT_EQ(again.encoding(), c.encoding);
        EXPECT_EQ(again.ToProgram(again.value(at)), "\xC9t\xE9");
    }
    EXPECT_EQ(ParseSystemDef(utf8).FromProgram(kanji), kanji);
    EXPECT_FALSE(ParseSystemDef(latin).FromProgram(kanji));  // refused, never "?"
    EXPECT_EQ(ParseSystemDef("\xEF\xBB\xBF[Files]\r\n").encoding(), FileEncoding::Utf8);
    EXPECT_EQ(ParseSystemDef("[Files]\r\n").encoding(), FileEncoding::Windows1252);
}

TEST(ValueType, EachTypeRefusesWhatTheEngineDoesNotTake) {
    struct Case {
        ValueRule rule;
        const char* value;
        ValueFault fault;
    };
    const Case cases[] = {
        {Whole(0), "100", ValueFault::None},
        {Whole(0), "abc", ValueFault::NotWholeNumber},
        {Whole(0), "", ValueFault::None},  // the engine's default
        {Whole(0), "1.5", ValueFault::NotWholeNumber},
        {Whole(0), "-1", ValueFault::OutOfRange},
        {Whole(0, 100), "101", ValueFault::OutOfRange},
        {Whole(), "99999999999999999999999", ValueFault::None},
        {Whole(-9, 9), "99999999999999999999999", ValueFault::OutOfRange},
        {Decimal(), ".7", ValueFault::None},
        {Decimal(), "-1.25", ValueFault::None},
        {Decimal(), ".", ValueFault::NotNumber},
        {Decimal(2), "-1,1", ValueFault::None},
        {Decimal(2), "1,1,1", ValueFault::TooManyFields},
        {WholeList(2), "5,", ValueFault::None},
        {WholeList(2), ",5", ValueFault::NotWholeNumber},
        {FlagValue(), "1", ValueFault::None},
        {FlagValue(), "2", ValueFault::NotFlag},
        {ChoiceOf({"LINEAR", "BANKED"}), "Linear", ValueFault::None},
        {ChoiceOf({"LINEAR", "BANKED"}), "VESA", ValueFault::NotChoice},
        {TextValue(), "anything ; at all", ValueFault::None},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckValue(c.rule, c.value), c.fault) << c.value;
}

TEST(ValueType, KeyTablesNameEachKeyOnce) {
    for (const auto* keys : {&MugenCfgKeys(), &SystemDefKeys(), &FightDefKeys()}) {
        for (size_t i = 0; i < keys->size(); ++i)
            for (size_t j = i + 1; j < keys->size(); ++j)
                EXPECT_FALSE((*keys)[i].section == (*keys)[j].section &&
                             (*keys)[i].key == (*keys)[j].key)
                    << (*keys)[i].section << " " << (*keys)[i].key;
    }
}

}  // namespace
