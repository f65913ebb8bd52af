// The Setup, System and Fight pages over their documents: what the player changes goes into
// the file and nothing else does; values of the wrong type are refused when typed and kept
// when read; text keeps the file's own encoding.
#include <gtest/gtest.h>

#include <functional>

#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/motif.h"
#include "app/controls/preview.h"
#include "app/controls/setup.h"
#include "app/editing.h"
#include "fight/fight_table.h"
#include "formats/engine_files.h"
#include "motif/system_table.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "setup/cfg_table.h"
#include "test_support.h"

using namespace quarlen;
using namespace quarlen::test;
namespace fs = std::filesystem;

namespace {

struct Edit {
    const char* file;  // below data/
    const char* page;
    std::string bytes;
    std::function<void(Program&)> edit;
    std::string expected;  // the file after a save
};

void Save(Harness& h, const char* page) {
    h.p().files().write(h.p(), ControlId(page));
}

// The player's edit, and the file a save gives; a save without it gives the bytes back.
TEST(Documents, ASaveWritesWhatThePlayerChangedAndNothingElse) {
    const std::string scales =
        "[Select Info]\r\nportrait.scale = 1,1 ; as drawn\r\np1.face.scale = 1,1\r\n"
        "p2.face.scale = -1,1\r\np1.face.offset = 18,13\r\np2.face.offset = 301,13\r\n"
        "pos = 90,170\r\ncell.size = 27,27\r\ncell.spacing = 2\r\ncolumns = 5\r\nrows = 2\r\n";
    const std::vector<Edit> cases = {
        // A ";" inside quotes is part of the value.
        {"system.def", "System",
         "[Win Screen]\r\nwintext.text = \"Congratulations; you won\" ; shown at the end\r\n",
         [](Program& p) { p.values().setText(ctl::SysEditWinText, "\"You win\"", Origin::User); },
         "[Win Screen]\r\nwintext.text = \"You win\" ; shown at the end\r\n"},
        // The same number in another spelling writes nothing.
        {"system.def", "System", "[Select Info]\r\nrows = 2\r\n",
         [](Program& p) { p.values().setText(ctl::SysSelEditRows, "2.00", Origin::User); },
         "[Select Info]\r\nrows = 2\r\n"},
        // Apply on the preview with nothing changed: the mirrored portrait stays mirrored and
        // "1,1" is not respelt "1.00,1.00".
        {"system.def", "System", scales,
         [](Program& p) {
             p.fire(ctl::PreviewLoad, Event::Click);
             p.fire(ctl::PreviewApply, Event::Click);
         },
         scales},
        // A changed size on the preview keeps the mirror.
        {"system.def", "System", scales,
         [](Program& p) {
             p.fire(ctl::PreviewLoad, Event::Click);
             p.values().setText(ctl::PrevP2ScaleX, "50", Origin::User);
             p.fire(ctl::PreviewApply, Event::Click);
         },
         "[Select Info]\r\nportrait.scale = 1,1 ; as drawn\r\np1.face.scale = 1,1\r\n"
         "p2.face.scale = -.50,1\r\np1.face.offset = 18,13\r\np2.face.offset = 301,13\r\n"
         "pos = 90,170\r\ncell.size = 27,27\r\ncell.spacing = 2\r\ncolumns = 5\r\nrows = 2\r\n"},
        // A key the file lacks goes under its section's last key, above the comments.
        {"mugen.cfg", "Setup", "[Options]\nLife = 100\n; Team options\n\n[Rules]\nGameType = VS\n",
         [](Program& p) { p.values().setText(ctl::EditOptTime, "60", Origin::User); },
         "[Options]\nLife = 100\nTime=60\n; Team options\n\n[Rules]\nGameType = VS\n"},
        // A blank font loses its line, but not the comment behind it.
        {"fight.def", "Fight",
         "[Files]\r\nsff = fight.sff\r\nfont1 = f.fnt ; big\r\nfont2 = g.fnt\r\n",
         [](Program& p) {
             p.values().setText(ctl::FgtEditFont1, "");
             p.values().setText(ctl::FgtEditFont2, "");
         },
         "[Files]\r\nsff = fight.sff\r\nfont1 =  ; big\r\n"},
    };
    for (const Edit& c : cases) {
        SCOPED_TRACE(c.bytes);
        Harness h;
        fs::path target = h.engine() / "data" / c.file;
        WriteBytes(target, c.bytes);
        h.p().files().load(h.p(), ControlId(c.page));
        Save(h, c.page);
        EXPECT_EQ(ReadBytes(target), c.bytes);
        c.edit(h.p());
        Save(h, c.page);
        EXPECT_EQ(ReadBytes(target), c.expected);
        EXPECT_TRUE(h.platform.errors.empty()) << h.platform.errors.front();
    }
}

// Saves in a row: each writes its edit over what the last save wrote, and a save whose write
// failed leaves the program's account of the file as the disk has it, so a value set back to
// the file's before the next save writes nothing of the failed one.
TEST(Documents, SavesInARowBuildOnTheLastWriteAndAFailedOneLeavesNoTrace) {
    struct Case {
        const char* file;
        const char* page;
        std::string bytes;
        std::function<void(Program&, const std::string&)> set;
        std::string values[3];    // saved, saved again, then a save that fails
        std::string expected[2];  // the file after each of the first two saves
    };
    auto text = [](ControlId field) {
        return [field](Program& p, const std::string& value) {
            p.values().setText(field, value, Origin::User);
        };
    };
    const std::string cfg = "[Options]\r\nLife = 100 ; percent\r\n\r\n[Rules]\r\nGameType = VS\r\n";
    auto cfgWith = [](const std::string& time) {
        return "[Options]\r\nLife = 100 ; percent\r\nTime=" + time +
               "\r\n\r\n[Rules]\r\nGameType = VS\r\n";
    };
    const std::string fight = "[Files]\r\nsff = fight.sff\r\n\r\n[Lifebar]\r\np1.pos = 1,1\r\n";
    const std::vector<Case> cases = {
        // A key the file lacks is added, then changed on the line the first save added.
        {"mugen.cfg",
         "Setup",
         cfg,
         text(ctl::EditOptTime),
         {"10", "20", "30"},
         {cfgWith("10"), cfgWith("20")}},
        {"system.def",
         "System",
         "[Select Info]\r\nrows = 2 ; down\r\ncolumns = 5\r\n",
         text(ctl::SysSelEditRows),
         {"3", "4", "5"},
         {"[Select Info]\r\nrows = 3 ; down\r\ncolumns = 5\r\n",
          "[Select Info]\r\nrows = 4 ; down\r\ncolumns = 5\r\n"}},
        // A carried list grows by a line, then that line changes.
        {"fight.def",
         "Fight",
         fight,
         [](Program& p, const std::string& value) {
             std::vector<std::string> lines = {"[Lifebar]", "p1.pos = 1,1", value};
             p.values().setLines(ctl::MemoLifeBar, lines, Origin::User);
         },
         {"; one", "; two", "; three"},
         {fight + "; one\r\n", fight + "; two\r\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Harness h;
        fs::path target = h.engine() / "data" / c.file;
        WriteBytes(target, c.bytes);
        h.p().files().load(h.p(), ControlId(c.page));
        for (int i = 0; i < 2; ++i) {
            c.set(h.p(), c.values[i]);
            Save(h, c.page);
            ASSERT_EQ(ReadBytes(target), c.expected[i]);
        }
        c.set(h.p(), c.values[2]);
        SetWriteFailureHook([](const std::string&) { return true; });
        EXPECT_THROW(Save(h, c.page), IoError);
        SetWriteFailureHook(nullptr);
        EXPECT_EQ(ReadBytes(target), c.expected[1]);
        c.set(h.p(), c.values[1]);
        Save(h, c.page);
        EXPECT_EQ(ReadBytes(target), c.expected[1]);
        EXPECT_TRUE(h.platform.errors.empty()) << h.platform.errors.front();
    }
}

// A field refuses what its type refuses: the save says which field (by the caption the
// player sees, in the chosen set, with the file and section) and does not write it; the
// field keeps showing it and the next save tries again.
TEST(Documents, AValueNotOfItsTypeIsRefusedWhenTyped) {
    struct Case {
        ControlId field;
        const char* typed;
        int set;  // LanguageChoice: French, English, Portuguese
        const char* label;
    };
    const Case cases[] = {
        {ctl::EditOptLife, "abc", 0, "Vie : "},
        {ctl::EditOptSpeed, "1.5", 0, "Vitesse du jeu : "},
        {ctl::EditOptTime, "-", 0, "Temps : "},
        {ctl::EditOptLife, "abc", 1, "Life: "},
    };
    for (const Case& c : cases) {
        Harness h;
        h.v().setIndex(ctl::LanguageChoice, c.set, Origin::User);
        fs::path cfg = h.engine() / "data" / "mugen.cfg";
        WriteBytes(cfg,
                   "[Options]\r\nLife = 100\r\nTime = 99\r\nGameSpeed = 0\r\n"
                   "Team.1VS2Life = 150\r\n");
        h.p().files().load(h.p(), ctl::Setup);
        h.v().setText(c.field, c.typed, Origin::User);
        // A good value beside it is written.
        bool time = c.field == ctl::EditOptTime;
        h.v().setText(time ? ctl::EditOptLife : ctl::EditOptTime, "60", Origin::User);
        Save(h, "Setup");
        std::string after = ReadBytes(cfg);
        EXPECT_NE(after.find(time ? "Life = 60\r\n" : "Time = 60\r\n"), std::string::npos)
            << c.typed;
        EXPECT_EQ(after.find(std::string("= ") + c.typed), std::string::npos) << c.typed;
        ASSERT_EQ(h.platform.errors.size(), 1u) << c.typed;
        EXPECT_EQ(h.platform.errors[0].rfind(c.label, 0), 0u) << h.platform.errors[0];
        EXPECT_NE(h.platform.errors[0].find(c.typed), std::string::npos) << h.platform.errors[0];
        EXPECT_NE(h.platform.errors[0].find("mugen.cfg [Options]"), std::string::npos)
            << h.platform.errors[0];
        EXPECT_EQ(h.v().text(c.field), c.typed);
        Save(h, "Setup");
        EXPECT_EQ(h.platform.errors.size(), 2u) << "tried again";
    }
}

// A value in the file that is not of its type is shown, kept byte for byte and said with
// its file, section and key.
TEST(Documents, AValueNotOfItsTypeInTheFileIsShownKeptAndSaid) {
    Harness h;
    fs::path cfg = h.engine() / "data" / "mugen.cfg";
    const std::string bytes = "[Options]\r\nLife = abc ; odd\r\n[Video]\r\nDepth = 16\r\n";
    WriteBytes(cfg, bytes);
    h.p().files().load(h.p(), ctl::Setup);
    EXPECT_EQ(h.v().text(ctl::EditOptLife), "ABC");
    EXPECT_NE(h.v().text(ctl::StatusLine).find("mugen.cfg [Options] Life = abc"), std::string::npos)
        << h.v().text(ctl::StatusLine);
    h.v().setIndex(ctl::ComboVidDepth, 3, Origin::User);
    Save(h, "Setup");
    EXPECT_EQ(ReadBytes(cfg), "[Options]\r\nLife = abc ; odd\r\n[Video]\r\nDepth = 32\r\n");
    EXPECT_TRUE(h.platform.errors.empty());
}

// Text goes into the file in the file's own encoding; a character it cannot hold is refused.
TEST(Documents, TextKeepsTheFilesEncoding) {
    struct Case {
        std::string bytes;     // wintext.text's line as the file has it
        std::string typed;     // in the program's form (Windows-1252, or UTF-8 beyond it)
        std::string expected;  // the line after a save; empty: as it was, refused
    };
    const std::string kanji = "\xE6\x97\xA5";
    const Case cases[] = {
        {"wintext.text = \"Vit\xC3\xB3ria\"", "\"Cora\xE7\xE3o\"",
         "wintext.text = \"Cora\xC3\xA7\xC3\xA3o\""},  // UTF-8 stays
        {"wintext.text = \"Vit\xF3ria\"", "\"Cora\xE7\xE3o\"", "wintext.text = \"Cora\xE7\xE3o\""},
        {"wintext.text = \"Vit\xC3\xB3ria\"", kanji, "wintext.text = " + kanji},  // UTF-8 holds it
        {"wintext.text = \"Vit\xF3ria\"", kanji, ""},                             // 1252 does not
    };
    for (const Case& c : cases) {
        Harness h;
        fs::path motif = h.engine() / "data" / "system.def";
        std::string before = "[Win Screen]\r\n" + c.bytes + "\r\n";
        WriteBytes(motif, before);
        h.p().files().load(h.p(), ctl::System);
        EXPECT_EQ(h.v().text(ctl::SysEditWinText), "\"VIT\xF3RIA\"");  // A to Z upper-cased
        h.v().setText(ctl::SysEditWinText, c.typed, Origin::User);
        Save(h, "System");
        if (c.expected.empty()) {
            EXPECT_EQ(ReadBytes(motif), before);
            ASSERT_EQ(h.platform.errors.size(), 1u);
            EXPECT_EQ(h.platform.errors[0].rfind("wintext.text", 0), 0u) << h.platform.errors[0];
            EXPECT_NE(h.platform.errors[0].find("system.def [Win Screen]"), std::string::npos)
                << h.platform.errors[0];
        } else {
            EXPECT_EQ(ReadBytes(motif), "[Win Screen]\r\n" + c.expected + "\r\n");
            EXPECT_TRUE(h.platform.errors.empty());
        }
    }
}

// Every key a page binds is a key of its file's format, in a section its syntax knows, and
// every carried list a page shows is a carried section there.
TEST(Documents, EveryBindingNamesAKeyOfItsFormat) {
    auto carried = [](const IniSyntax& syntax, std::string_view tag) {
        for (const IniHeader& h : syntax.headers)
            if (h.tag == tag) return h.carried;
        return false;
    };
    for (const CfgRow& r : CfgRows()) {
        if (r.section.empty()) continue;  // the resolution presets: no key
        EXPECT_TRUE(FindFormatKey(MugenCfgKeys(), r.section, r.key)) << r.section << " " << r.key;
    }
    for (const SysSection& s : SystemSections()) {
        EXPECT_EQ(carried(SystemDefSyntax(), s.tag), s.carried()) << s.tag;
        if (!s.carried()) {
            EXPECT_EQ(SectionHeader(SystemDefSyntax(), s.tag), s.header) << s.tag;
        }
        for (const SysKey& k : s.keys)
            EXPECT_TRUE(FindFormatKey(SystemDefKeys(), s.tag, k.key)) << s.tag << " " << k.key;
    }
    for (const FightKey& k : FightKeys())
        EXPECT_TRUE(FindFormatKey(FightDefKeys(), "FILES", k.key)) << k.key;
    for (const FightSection& s : FightSections()) EXPECT_TRUE(carried(FightDefSyntax(), s.tag));
}

}  // namespace
