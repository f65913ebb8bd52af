// system.def: the reader, the writer's exact form, the change hooks and the file pickers.
#include "app/controls/motif.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "app/program.h"
#include "motif/file_picker.h"
#include "motif/system_file.h"
#include "motif/system_table.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "test_support.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace fs = std::filesystem;
using namespace quarlen;
using namespace quarlen::test;

namespace {

fs::path SystemDef(Harness& h) {
    return h.engine() / "data" / "system.def";
}

// Replaces the motif on disk and loads it again. The harness has already loaded the demo motif by
// then, so a field that the new bytes do not mention can still show the demo's value or whatever
// the test put there before the call.
void LoadSystem(Harness& h, const std::string& bytes) {
    WriteBytes(SystemDef(h), bytes);
    h.p().files().load(h.p(), ctl::System);
}

// Returns what is on disk after the save, not what the writer meant to write. When the writer
// declines to save, this gives back the old bytes, which is how the tests below detect a skipped
// save by comparing with the bytes read earlier.
std::string SaveSystem(Harness& h) {
    h.p().files().write(h.p(), ctl::System);
    return ReadBytes(SystemDef(h));
}

std::string EmptySystem() {
    return Crlf({"[Files]", "spr=a.sff"});
}

}  // namespace

// Memos and key fields go into one set, so a control used twice fails whether it is shared by two
// keys, by two carried sections, or by a key and a carried section.
TEST(SystemTable, EveryControlOnceAndFortyOneSelectFields) {
    std::set<std::string> controls;
    size_t selectKeys = 0;
    for (const SysSection& s : SystemSections()) {
        if (s.carried()) {
            EXPECT_TRUE(controls.insert(s.memo).second) << s.memo;
        }
        for (const SysKey& k : s.keys) {
            EXPECT_TRUE(controls.insert(k.control).second) << k.control;
        }
        // The count stays 0 if the table has no section with this tag, so the check for 41 also
        // proves that the section exists.
        if (std::string(s.tag) == "SELECT INFO") selectKeys = s.keys.size();
    }
    EXPECT_EQ(selectKeys, 41u);
    // The comparison is between vectors, so the order of the preview fields is fixed here along
    // with their names.
    EXPECT_EQ(PreviewFields(),
              (std::vector<std::string>{"SysSelEditRows", "SysSelEditColumns", "SysSelEditPos",
                                        "SysEditCellSize", "SysEditCellSpacing", "SysEditPortScale",
                                        "SysEditP1FaceOffset", "SysEditP1FaceScale",
                                        "SysEditP2FaceOffset", "SysEditP2FaceScale"}));
}

TEST(SystemFile, DemoFileIsInTheWritersFormAndStaysSoOverSaves) {
    Harness h;
    std::string before = ReadBytes(SystemDef(h));
    EXPECT_EQ(h.v().text(ctl::SysEditFont2), "FONT\\F-6X9.FNT");
    EXPECT_EQ(h.p().state().completeLoad[ctl::System],
              (h.engine() / "data" / "system.def").string());
    // Nothing was edited, so a save must give back the same bytes. The load and save that follow
    // repeat this from a file the writer has handled itself.
    EXPECT_EQ(SaveSystem(h), before);
    h.p().files().load(h.p(), ctl::System);
    EXPECT_EQ(SaveSystem(h), before);
}

// Checks the lines built from the form values alone, without going through the disk. Text keys are
// blanked first, so the expected output depends on the values set below and not on what the
// harness loaded.
TEST(SystemFile, WriterForm) {
    Harness h;
    LoadSystem(h, EmptySystem());
    FormValues& v = h.v();
    for (const SysSection& s : SystemSections())
        for (const SysKey& k : s.keys)
            if (k.value != SysValue::Switch) v.setText(ControlId(k.control), "");
    v.setText(ctl::SysEditFont1, "FONT\\A.FNT");
    // One empty and one spaces-only font stand between two real ones. Both must vanish from the
    // output, which puts FONT4 on the line right after FONT1.
    v.setText(ctl::SysEditFont2, "");
    v.setText(ctl::SysEditFont3, "   ");
    v.setText(ctl::SysEditFont4, "FONT\\B.FNT");
    v.setText(ctl::SysEditTitleMusic, "");
    v.setText(ctl::SysEditWinText, " \"A\" ");  // written unchanged
    // Index 0 is written as 1 and index 1 as 0. An index of -1, with nothing chosen, is written as
    // 0, the same as index 1.
    v.setIndex(ctl::SysComboWrapping, -1);
    v.setIndex(ctl::SysComboShowEmpty, 0);
    v.setIndex(ctl::SysComboMoveEmpty, 1);
    // The empty last line is dropped and the separator then adds one blank line, so one blank
    // remains before the next header. The spaces around "a = 1" must survive.
    v.setLines(ctl::MemoTitleBG, {"[TitleBGdef]", "  a = 1  ", ""});
    v.setLines(ctl::MemoSelectBG, {});
    // Of the two blank last lines one is dropped and one stays. With the separator that makes two
    // blank lines before [WIN SCREEN].
    v.setLines(ctl::MemoVersusBG, {"[VersusBGdef]", "", ""});
    // A last line of spaces counts as blank too. Nothing follows the option background, so the
    // output must end in "x" with no separator after it.
    v.setLines(ctl::MemoOptionBG, {"x", " "});
    std::vector<std::string> lines = SystemLines(v);
    std::string text = Crlf(lines);

    // Gives the position of the first line equal to the argument. A missing line is reported as a
    // failure but does not stop the test; the position is then the number of lines.
    auto at = [&](const std::string& line) {
        auto it = std::find(lines.begin(), lines.end(), line);
        EXPECT_NE(it, lines.end()) << line;
        return it - lines.begin();
    };
    EXPECT_EQ(lines[0], "[FILES]");
    EXPECT_EQ(at("FONT4=FONT\\B.FNT"), at("FONT1=FONT\\A.FNT") + 1);  // blank fonts left out
    // Unlike a blank font, an empty music value keeps its key, written with nothing after the
    // equals sign.
    EXPECT_NE(text.find("[MUSIC]\r\nTITLE.BGM=\r\n"), std::string::npos);
    EXPECT_NE(text.find("WINTEXT.TEXT= \"A\" \r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nWRAPPING=0\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nSHOWEMPTYBOXES=1\r\nMOVEOVEREMPTYBOXES=0\r\n"), std::string::npos);
    // A carried section loses only a blank last line; the separator still follows.
    EXPECT_NE(text.find("CANCEL.SND=\r\n\r\n[TitleBGdef]\r\n  a = 1  \r\n\r\n[SELECT INFO]\r\n"),
              std::string::npos);
    // An empty select background: the last key, one blank, the next header.
    EXPECT_NE(text.find("STAGE.DONE.FONT=\r\n\r\n[VS SCREEN]\r\n"), std::string::npos);
    // The versus background follows its keys at once.
    EXPECT_NE(text.find("P2.NAME.FONT=\r\n[VersusBGdef]\r\n\r\n\r\n[WIN SCREEN]\r\n"),
              std::string::npos);
    EXPECT_EQ(lines.back(), "x");
    // The expected tail is 18 characters long: 11 for "CANCEL.SND=", 2 for its line end, 2 for the
    // blank separator, 1 for "x" and 2 for the last line end. Change the number together with the
    // text.
    EXPECT_EQ(text.substr(text.size() - 18), "CANCEL.SND=\r\n\r\nx\r\n");
    // The title background list is written just before this header, so a second copy would mean
    // the section was started twice.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[SELECT INFO]"), 1);
}

// One change on the page, one change in the file: the value part of the line it came from,
// a line added where its section ends, or the lines of an edited list, whose unchanged
// lines keep their bytes.
TEST(SystemFile, AnEditChangesOnlyItsOwnLines) {
    using Lines = std::vector<std::string>;
    // Each case makes one edit on the form and names the one piece of text that may differ in the
    // file afterwards. The rest of the file must match the original byte for byte.
    struct Case {
        const char* what;
        std::function<void(FormValues&)> edit;
        std::string from, to;  // the text replaced in the file; from empty: `to` is appended
    };
    const std::vector<Case> cases = {
        {"comment kept", [](FormValues& v) { v.setText(ctl::SysEditSpr, "NEW.SFF"); },
         "spr = sprites/system.sff ;the sprites", "spr = NEW.SFF ;the sprites"},
        {"cleared font", [](FormValues& v) { v.setText(ctl::SysEditFont3, ""); },
         "font3=font/jg.fnt\r\n", ""},
        {"font the file lacks, in its last [Files]",
         [](FormValues& v) { v.setText(ctl::SysEditFont2, "FONT\\B.FNT"); }, "",
         "font2=FONT\\B.FNT\r\n"},
        {"switch whose value was no choice (the demo's OFF stayed)",
         [](FormValues& v) { v.setIndex(ctl::SysComboWrapping, 0, Origin::User); }, "wrapping = 2",
         "wrapping = 1"},
        {"key the section lacks, before the list that follows",
         [](FormValues& v) { v.setText(ctl::SysEditTitleOffset, "1,1"); }, "cell.size = 25,25\r\n",
         "cell.size = 25,25\r\ntitle.offset=1,1\r\n"},
        {"one list line",
         [](FormValues& v) {
             // Index 1 is the line after the header. The page shows it without its outer spaces,
             // but the edited line replaces the whole line in the file, so the old leading and
             // trailing spaces go with it.
             Lines l = v.lines(ctl::MemoTitleBG);
             l[1] = "bgclearcolor = 9,9,9";
             v.setLines(ctl::MemoTitleBG, l);
         },
         "   bgclearcolor = 0,0,0   \r\n", "bgclearcolor = 9,9,9\r\n"},
        {"a line added to the last list",
         [](FormValues& v) {
             // The list already ends in a blank line that belongs to it, so the added line comes
             // after that blank and does not take its place.
             Lines l = v.lines(ctl::MemoOptionBG);
             l.push_back("x = 1");
             v.setLines(ctl::MemoOptionBG, l);
         },
         "type = normal\r\n\r\n", "type = normal\r\n\r\nx = 1\r\n"},
        {"a list the file lacks",
         [](FormValues& v) {
             // The file has no versus section to put this in, so the header and its line are
             // expected at the very end of the file.
             v.setLines(ctl::MemoVersusBG, {"[VersusBGdef]", "a = 1"});
         },
         "", "[VersusBGdef]\r\na = 1\r\n"},
        {"a list emptied", [](FormValues& v) { v.setLines(ctl::MemoSelectBG, {}); },
         "[SelectBGdef]\r\n; kept here\r\nbgclearcolor = 1,2,3\r\n", ""},
    };
    const std::string original = ReadBytes(TestDataDir() / "motif" / "system_edges.def");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        LoadSystem(h, original);
        // Saving before the edit must change nothing. Without this check a difference found later
        // could come from the load and save themselves and not from the edit.
        ASSERT_EQ(SaveSystem(h), original);
        c.edit(h.v());
        // An empty result means the expected text could not be built, so it is checked before it
        // is dereferenced.
        const std::optional<std::string> replaced = WithReplaced(original, c.from, c.to);
        ASSERT_TRUE(replaced) << c.from;
        const std::string& expected = *replaced;
        EXPECT_EQ(SaveSystem(h), expected);
        EXPECT_EQ(SaveSystem(h), expected);  // a second save follows the page too
        // Records every control as it stands after the save, then loads the saved file and
        // compares. This catches a save that puts the right bytes in the file but reads back as a
        // different page, or one that disturbs a control the edit had nothing to do with.
        std::map<std::string, Control> shown;
        for (const std::string& name : h.v().names()) shown[name] = h.v().get(ControlId(name));
        h.p().files().load(h.p(), ctl::System);
        for (const auto& [name, was] : shown) {
            const Control& now = h.v().get(ControlId(name));
            EXPECT_TRUE(now.text == was.text && now.index == was.index && now.lines == was.lines)
                << name;
        }
    }
}

TEST(SystemFile, ReaderEdgeCases) {
    Harness h;
    FormValues& v = h.v();
    // These three values are set before the load to show what the reader leaves alone. The file
    // gives wrapping a value that is no choice, misspells the second key and lacks the third, so
    // all three must come through unchanged.
    v.setIndex(ctl::SysComboWrapping, 0);
    v.setIndex(ctl::SysComboMoveEmpty, 1);
    v.setText(ctl::SysEditTitleOffset, "1,2");  // not in the file: stays
    LoadSystem(h, ReadBytes(TestDataDir() / "motif" / "system_edges.def"));

    // Keys before any header are ignored; a second [FILES] after the option background
    // ends it and its keys overwrite.
    EXPECT_EQ(v.text(ctl::SysEditSpr), "SPRITES\\SYSTEM.SFF");
    EXPECT_EQ(v.text(ctl::SysEditSnd), "SECOND.SND");
    EXPECT_EQ(v.text(ctl::SysEditFont1), "FONT\\F-4X6.FNT");
    EXPECT_EQ(v.text(ctl::SysEditFont2), "");
    EXPECT_EQ(v.text(ctl::SysEditFont3), "FONT\\JG.FNT");
    EXPECT_EQ(v.text(ctl::SysEditTitleMusic), "SOUND\\TITLE.MP3");
    EXPECT_EQ(v.text(ctl::SysEditTitleOffset), "1,2");
    // Lines of a carried list arrive without their outer spaces: the file has "   bgclearcolor =
    // 0,0,0   ". Blank lines and comments inside the list are kept.
    EXPECT_EQ(
        v.lines(ctl::MemoTitleBG),
        (std::vector<std::string>{"[TitleBGdef]", "bgclearcolor = 0,0,0", "",
                                  "; kept: a comment inside a carried section", "[TitleBG 1]"}));
    // An unknown header in a key section: its keys count for the section above.
    EXPECT_EQ(v.text(ctl::SysSelEditRows), "4");
    EXPECT_EQ(v.text(ctl::SysSelEditColumns), "7");
    EXPECT_EQ(v.text(ctl::SysEditCellSize), "25,25");
    EXPECT_EQ(v.index(ctl::SysComboWrapping), 0);   // "2" leaves it
    EXPECT_EQ(v.index(ctl::SysComboShowEmpty), 0);  // "1" is ON
    EXPECT_EQ(v.index(ctl::SysComboMoveEmpty), 1);  // misspelt key
    EXPECT_EQ(v.index(ctl::SysComboP2Blink), 1);    // "0" is OFF
    // The same key in three sections: the section decides the field.
    EXPECT_EQ(v.text(ctl::SysEditCancelSnd), "100,2");
    EXPECT_EQ(v.text(ctl::SysOptEditCancelSnd), "100,9");
    EXPECT_EQ(v.text(ctl::SysEditVsP1NameFont), "3,0,0");
    EXPECT_EQ(v.lines(ctl::MemoSelectBG),
              (std::vector<std::string>{"[SelectBGdef]", "; kept here", "bgclearcolor = 1,2,3"}));
    EXPECT_EQ(v.text(ctl::SysEditWinText), "\"CONGRATS; YOU WIN\"");  // a ";" in quotes is text
    EXPECT_EQ(v.lines(ctl::MemoOptionBG),
              (std::vector<std::string>{"[OptionBGdef]", "[OptionBG 0]", "type = normal", ""}));
    // The file mixes repeated sections, unknown headers and misspelt keys, yet an unedited save
    // returns it unchanged. The writer must therefore keep the lines it read and not rebuild the
    // file from the fields.
    EXPECT_EQ(SaveSystem(h), ReadBytes(TestDataDir() / "motif" / "system_edges.def"));
}

TEST(SystemFile, SecondMotifStartsItsFontsMusicAndListsEmptyButKeepsOtherFields) {
    Harness h;
    FormValues& v = h.v();
    // Makes sure the field holds the demo's value first, since the later check that it is kept
    // would otherwise prove little.
    EXPECT_EQ(v.text(ctl::SysEditTitleOffset), "159,13");
    fs::create_directories(h.engine() / "data" / "kof");
    WriteBytes(h.engine() / "data" / "kof" / "system.def",
               Crlf({"[Files]", "spr = kof.sff", "[Select Info]", "rows = 9"}));
    // Changing the motif path is enough to load the new file; there is no load call here. The test
    // covers the change hook as well as the reader.
    v.setText(ctl::EditOptMotif, "DATA\\KOF\\SYSTEM.DEF");
    EXPECT_EQ(v.text(ctl::SysEditSpr), "KOF.SFF");
    EXPECT_EQ(v.text(ctl::SysSelEditRows), "9");
    // The new file has no title offset, so the value of the previous motif remains. Fonts, music
    // and lists are emptied instead, so that nothing of the old motif is left in them.
    EXPECT_EQ(v.text(ctl::SysEditTitleOffset), "159,13");
    EXPECT_EQ(v.text(ctl::SysEditFont1), "");
    EXPECT_EQ(v.text(ctl::SysEditTitleMusic), "");
    EXPECT_TRUE(v.lines(ctl::MemoTitleBG).empty());
    EXPECT_EQ(v.text(ctl::MotifPathLabel), "DATA\\KOF\\SYSTEM.DEF");
}

TEST(SystemFile, MissingOrOutsideMotifLoadsNothingAndIsNeverWritten) {
    for (std::string motif : {"DATA\\NONE.DEF", "..\\SYSTEM.DEF", "DATA\\..\\..\\X.DEF"}) {
        Harness h;
        // Both decoy files really exist outside the engine folder. If a path with ".." were
        // followed, the sprite field would show EVIL.SFF, so the checks below do not pass merely
        // because the file is absent.
        WriteBytes(h.dir.path() / "system.def", Crlf({"[Files]", "spr=evil.sff"}));
        WriteBytes(h.dir.path() / "x.def", Crlf({"[Files]", "spr=evil.sff"}));
        std::string outside = ReadBytes(h.dir.path() / "system.def");
        h.v().setText(ctl::EditOptMotif, motif);
        EXPECT_EQ(h.v().text(ctl::SysEditSpr), "SYSTEM.SFF") << motif;  // kept
        EXPECT_EQ(h.v().text(ctl::SysEditFont1), "") << motif;          // cleared
        EXPECT_TRUE(h.v().lines(ctl::MemoSelectBG).empty());
        // With no entry for a completely loaded motif, the write that follows must leave the
        // outside file as it was and must not create the missing one.
        EXPECT_EQ(h.p().state().completeLoad.count(ctl::System), 0u);
        h.p().files().write(h.p(), ctl::System);
        EXPECT_EQ(ReadBytes(h.dir.path() / "system.def"), outside);
        EXPECT_FALSE(fs::exists(h.engine() / "data" / "none.def"));
    }
}

// Saving needs two things: the page switched on, and a record that the file now named is the one
// that was completely loaded. The test takes each away in turn and then restores both.
TEST(SystemFile, WriterSkipsSwitchedOffPageAndFilesItDidNotCompletelyLoad) {
    Harness h;
    std::string before = ReadBytes(SystemDef(h));
    h.v().setText(ctl::SysEditSpr, "CHANGED.SFF");
    h.v().setChecked(ctl::CheckSystem, false);
    EXPECT_EQ(SaveSystem(h), before);

    // A page loaded from another motif is not saved over this one.
    h.v().setChecked(ctl::CheckSystem, true);
    // The page is switched on again and still differs from the file, so the mismatched path is the
    // one thing left to hold back the save.
    h.p().state().completeLoad[ctl::System] = h.p().state().MugenDir + "DATA\\OTHER.DEF";
    EXPECT_EQ(SaveSystem(h), before);

    // The load sets the record back to this motif, but it also puts the file's value back in the
    // sprite field. The edit therefore has to be made again before the save.
    h.p().files().load(h.p(), ctl::System);
    h.v().setText(ctl::SysEditSpr, "CHANGED.SFF");
    EXPECT_NE(SaveSystem(h).find("SPR=CHANGED.SFF\r\n"), std::string::npos);
}

TEST(SystemFile, ReadOnlyFileStopsWithAnErrorAndStaysWhole) {
    Harness h;
    std::string before = ReadBytes(SystemDef(h));
    fs::permissions(SystemDef(h),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Without an edit a save would give the same bytes, and the last check could not tell a file
    // left alone from one written again.
    h.v().setText(ctl::SysEditSpr, "CHANGED.SFF");
    EXPECT_THROW(h.p().files().write(h.p(), ctl::System), IoError);
    EXPECT_EQ(ReadBytes(SystemDef(h)), before);
}

TEST(SystemFile, UnreadableMotifOrNestedFightFileStopsTheLoadAndIsNotSavedOver) {
    // The file that cannot be read: the motif itself, or the fight file its FIGHT line
    // names, which loads in the middle of the motif load.
    for (const char* unreadable : {"SYSTEM.DEF", "OTHER.DEF"}) {
        Harness h;
        WriteBytes(h.engine() / "data" / "other.def", Crlf({"[Files]", "[Lifebar]", "x = 1"}));
        // The lines are ordered around the nested load: sprites and the title list come before the
        // fight line, the music after it. The checks can then tell what was read before the error
        // from what was not.
        WriteBytes(SystemDef(h),
                   Crlf({"[Files]", "spr = new.sff", "[TitleBGdef]", "t = 1", "[Files]",
                         "fight = other.def", "[Music]", "title.bgm = late.mp3"}));
        std::string motif = ReadBytes(SystemDef(h));
        std::string fight = ReadBytes(h.engine() / "data" / "other.def");
        std::string name = unreadable;
        // The hook fails a read when the upper-cased path contains the name. The name is captured
        // by value, so the hook does not depend on the loop's variables.
        SetReadFailureHook([name](const std::string& path) {
            return UpperCase(path).find(name) != std::string::npos;
        });
        EXPECT_THROW(h.p().files().load(h.p(), ctl::System), IoError) << name;
        // The hook has to go before the save below; otherwise a read during the save could fail
        // and hide whether the writer itself held back.
        SetReadFailureHook(nullptr);
        if (name == "OTHER.DEF") {
            // What was read before the error stays; the lines after it were not read.
            EXPECT_EQ(h.v().text(ctl::SysEditSpr), "NEW.SFF");
            EXPECT_EQ(h.v().lines(ctl::MemoTitleBG),
                      (std::vector<std::string>{"[TitleBGdef]", "t = 1"}));
            EXPECT_EQ(h.v().text(ctl::SysEditTitleMusic), "");
        }
        // The harness had loaded the demo motif completely, so a record existed. A failed load
        // must remove it, even when the failure was in the nested fight file.
        EXPECT_EQ(h.p().state().completeLoad.count(ctl::System), 0u) << name;
        // Goes through the whole save command, which would normally write both the motif and the
        // fight file. Neither was completely loaded, so both must keep their bytes.
        ASSERT_TRUE(h.p().fire(ctl::SaveButton, Event::Click));
        EXPECT_EQ(ReadBytes(SystemDef(h)), motif) << name;
        EXPECT_EQ(ReadBytes(h.engine() / "data" / "other.def"), fight) << name;
    }
}

TEST(SystemFile, NewRosterAndFightNamesReloadThoseFilesInTheMiddleOfTheLoad) {
    Harness h;
    FormValues& v = h.v();
    int selects = 0;
    // A counter takes the place of the roster load, so roster.def need not exist and the test can
    // count how often the step is asked for.
    StandIn(h.p(), Step::LoadSelect, [&] { ++selects; });
    WriteBytes(h.engine() / "data" / "other.def",
               Crlf({"[Files]", "font1 = fight.fnt", "[Lifebar]", "x = 1"}));
    v.setChecked(ctl::CheckFight, false);  // nested loads ignore the switches

    // Same names as now: nothing reloads.
    LoadSystem(h, Crlf({"[Files]", "fight = fight.def", "select = select.def"}));
    // The names in the file are in lower case and those in the fields in upper case, so the
    // comparison has to ignore case or both files would reload here.
    EXPECT_EQ(selects, 0);
    EXPECT_EQ(v.lines(ctl::MemoLifeBar).at(0), "[Lifebar]");

    // The fight file loads at its line; the motif load then goes on in its own section.
    LoadSystem(h, Crlf({"[Files]", "fight = other.def", "select = roster.def", "font1 = system.fnt",
                        "[TitleBGdef]", "t = 1"}));
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(v.text(ctl::SysEditFight), "OTHER.DEF");
    EXPECT_EQ(v.lines(ctl::MemoLifeBar), (std::vector<std::string>{"[Lifebar]", "x = 1"}));
    EXPECT_EQ(v.text(ctl::FgtEditFont1), "FIGHT.FNT");
    // Both files have a font1 key. The nested load must not disturb the place or section of the
    // motif load, or this value would land in the fight page's field.
    EXPECT_EQ(v.text(ctl::SysEditFont1), "SYSTEM.FNT");
    EXPECT_EQ(v.lines(ctl::MemoTitleBG), (std::vector<std::string>{"[TitleBGdef]", "t = 1"}));
    // A nested load counts as a complete load of its own, which allows the fight page to be saved
    // to the new file.
    EXPECT_EQ(h.p().state().completeLoad[ctl::Fight], (h.engine() / "data" / "other.def").string());
}

TEST(SystemFile, AnyBytesLoadWithoutACrash) {
    // The seed is fixed, so a failing round fails again with the same bytes.
    std::mt19937 rng(6);
    // One harness serves all rounds, so each load starts from the state the round before left
    // behind.
    Harness h;
    for (int round = 0; round < 40; ++round) {
        std::string bytes;
        std::vector<std::string> parts = {
            "[OptionBGdef]", "[Files]",       "=",    ";", "\r", "\n", "fight=",
            "select=",       "[SelectBGdef]", "\x1a", "\0"};
        size_t n = rng() % 300;
        for (size_t i = 0; i < n; ++i) {
            // About one piece in three is a token that means something to the reader. Purely
            // random bytes would rarely form a header or a key and would leave most of the reader
            // untried.
            if (rng() % 3 == 0)
                bytes += parts[rng() % parts.size()];
            else
                bytes += static_cast<char>(rng() % 256);
        }
        LoadSystem(h, bytes);
        // The first save is not compared with the random bytes. What must hold is that loading the
        // saved file and saving again changes nothing more.
        std::string once = SaveSystem(h);
        h.p().files().load(h.p(), ctl::System);
        EXPECT_EQ(SaveSystem(h), once) << round;
    }
}

TEST(SystemFile, CorpusMotifsComeBackByteForByteAndOneEditChangesOneLine) {
    auto corpus = CorpusDir();
    if (!corpus) GTEST_SKIP() << "no corpus";
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(*corpus)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        // The name is compared exactly, so a file spelt SYSTEM.DEF is passed over and does not add
        // to the count.
        if (name != "system.def") continue;
        SCOPED_TRACE(entry.path().string());
        Harness h;
        std::string original = ReadBytes(entry.path());
        LoadSystem(h, original);
        EXPECT_TRUE(SaveSystem(h) == original);
        // A new cell size and one changed line of the select background.
        h.v().setText(ctl::SysEditCellSize, "31,31", Origin::User);
        std::vector<std::string> bg = h.v().lines(ctl::MemoSelectBG);
        ASSERT_GT(bg.size(), 1u);
        bg[1] = "; changed";
        h.v().setLines(ctl::MemoSelectBG, bg);
        std::vector<std::string> before = SplitLines(original), after = SplitLines(SaveSystem(h));
        // Equal line counts are required before the loop, which uses one index for both files.
        ASSERT_EQ(after.size(), before.size());
        int changed = 0;
        for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
        // One changed line for the cell size and one for the select background; any other
        // difference raises the count.
        EXPECT_EQ(changed, 2);
        h.p().files().load(h.p(), ctl::System);
        EXPECT_EQ(h.v().text(ctl::SysEditCellSize), "31,31");
        EXPECT_EQ(h.v().lines(ctl::MemoSelectBG), bg);
        ++seen;
    }
    // Requires at least four motifs, so a corpus folder without usable files cannot pass by
    // testing nothing.
    EXPECT_GT(seen, 3);
}

TEST(FilePickers, StoredPathIsBelowTheBaseFolderOrNothing) {
    // The stored path is upper case and relative to the base. The data base drops the DATA folder,
    // so "C:\mugen\data\kof\a.sff" becomes "KOF\A.SFF", while the engine base keeps it, as in
    // "DATA\F.FNT". Comparing the start of the text is not enough: "C:\MUGENX" begins like the
    // engine folder, and a path with ".." can begin below the base and end outside it.
    struct Case {
        std::string mugenDir;
        PickBase base;
        std::string chosen;
        std::optional<std::string> stored;  // nothing: refused when picked
    } cases[] = {
        {"C:\\MUGEN\\", PickBase::Data, "C:\\MUGEN\\DATA\\system.sff", "SYSTEM.SFF"},
        {"C:\\MUGEN\\", PickBase::Data, "C:\\mugen\\data\\kof\\a.sff", "KOF\\A.SFF"},
        {"C:\\MUGEN\\", PickBase::Data, "D:\\other\\a.sff", std::nullopt},
        {"C:\\MUGEN\\", PickBase::Data, "C:\\MUGEN\\a.sff", std::nullopt},
        {"C:\\MUGEN\\", PickBase::Data, "C:\\MUGEN\\DATA\\..\\..\\x.sff", std::nullopt},
        {"C:\\MUGEN\\", PickBase::Data, "C:\\MUGENX\\DATA\\a.sff", std::nullopt},
        {"C:\\MUGEN\\", PickBase::Engine, "C:\\MUGEN\\DATA\\f.fnt", "DATA\\F.FNT"},
        {"C:\\MUGEN\\", PickBase::Engine, "C:\\MUGEN\\font\\f.fnt", "FONT\\F.FNT"},
        // Letter case does not matter, whichever way the engine folder was spelt.
        {"C:\\Mugen\\", PickBase::Engine, "C:\\MUGEN\\font\\f.fnt", "FONT\\F.FNT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickedPath(c.mugenDir, c.base, c.chosen), c.stored) << c.chosen;
}

TEST(FilePickers, DialogOpensInTheFieldsFolderAndCancelChangesNothing) {
    Harness h;
    const std::string dir = h.p().state().MugenDir;
    h.v().setText(ctl::SysEditSpr, "KOF\\SYSTEM.SFF");
    // An empty answer stands for a cancelled dialog. The field must then keep its text, which is
    // checked after the dialog's settings.
    h.platform.fileAnswers.push_back(std::nullopt);
    EXPECT_TRUE(h.p().fire(ctl::SpritesBrowse, Event::Click));
    ASSERT_EQ(h.platform.dialogsShown.size(), 1u);
    // The folder is the base plus the folder part of the field's value, so "KOF\SYSTEM.SFF" below
    // DATA opens in DATA\KOF.
    EXPECT_EQ(h.platform.dialogsShown[0].initialDir, dir + "DATA\\KOF\\");
    EXPECT_EQ(h.platform.dialogsShown[0].filter, "*.sff|*.sff");
    EXPECT_EQ(h.platform.dialogsShown[0].fileName, "");
    EXPECT_EQ(h.v().text(ctl::SysEditSpr), "KOF\\SYSTEM.SFF");

    // Each row gives a button, the folder below the engine folder and the filter. An empty folder
    // means the dialog opens in the engine folder itself.
    struct Case {
        const char* button;
        const char* initialDir;
        const char* filter;
    } cases[] = {
        {"BitBtn5", "SOUND\\", "Music (*.mid;*.mp3;*.mod)|*.mid;*.mp3;*.mod"},
        {"BitBtn7", "", "Music (*.mid;*.mp3;*.mod)|*.mid;*.mp3;*.mod"},  // empty field
        {"BitBtn10", "FONT\\", "*.fnt|*.fnt"},
        {"BitBtn3", "DATA\\", "*.def|*.def"},
        {"BitBtn20", "DATA\\", "*.air|*.air"},
        {"BitBtn30", "DATA\\", "*.snd|*.snd"},
        {"BitBtn29", "", "*.fnt|*.fnt"},
    };
    for (const Case& c : cases) {
        // Each click uses up one queued answer, so a new one is queued for each button.
        h.platform.fileAnswers.push_back(std::nullopt);
        h.p().fire(ControlId(c.button), Event::Click);
        EXPECT_EQ(h.platform.dialogsShown.back().initialDir, dir + c.initialDir) << c.button;
        EXPECT_EQ(h.platform.dialogsShown.back().filter, c.filter) << c.button;
    }

    h.platform.fileAnswers.push_back(dir + "font\\new.fnt");
    h.p().fire(ctl::SystemFont9Browse, Event::Click);
    EXPECT_EQ(h.v().text(ctl::SysEditFont9), "FONT\\NEW.FNT");
    h.p().fire(ctl::SystemFont9Clear, Event::Click);
    EXPECT_EQ(h.v().text(ctl::SysEditFont9), "");
    h.p().fire(ctl::TitleMusicClear, Event::Click);
    EXPECT_EQ(h.v().text(ctl::SysEditTitleMusic), "");
    // The field is filled first so that the clear button has something to remove.
    h.v().setText(ctl::FgtEditFont9, "X.FNT");
    h.p().fire(ctl::FightFont9Clear, Event::Click);
    EXPECT_EQ(h.v().text(ctl::FgtEditFont9), "");
}

TEST(FilePickers, AnotherFightFileReloadsTheFightPageEvenWhenSwitchedOff) {
    Harness h;
    const std::string dir = h.p().state().MugenDir;
    WriteBytes(h.engine() / "data" / "kof" / "fight.def", Crlf({"[Files]", "[Round]", "r = 1"}));
    h.v().setChecked(ctl::CheckFight, false);

    h.v().setLines(ctl::MemoRound, {"marker"});                 // a reload would replace it
    h.platform.fileAnswers.push_back(dir + "DATA\\FIGHT.DEF");  // the file already named
    h.p().fire(ctl::FightFileBrowse, Event::Click);
    // The pick comes down to "FIGHT.DEF", the name the field already holds. That is no change, so
    // no reload runs and the marker stays.
    EXPECT_EQ(h.v().text(ctl::SysEditFight), "FIGHT.DEF");
    EXPECT_EQ(h.v().lines(ctl::MemoRound), std::vector<std::string>{"marker"});

    h.platform.fileAnswers.push_back(dir + "DATA\\kof\\fight.def");
    h.p().fire(ctl::FightFileBrowse, Event::Click);
    EXPECT_EQ(h.v().text(ctl::SysEditFight), "KOF\\FIGHT.DEF");
    EXPECT_EQ(h.v().lines(ctl::MemoRound), (std::vector<std::string>{"[Round]", "r = 1"}));
    // The new fight file has no life bar section, so the list of the previous file must be emptied
    // and not carried over.
    EXPECT_TRUE(h.v().lines(ctl::MemoLifeBar).empty());
}

TEST(SystemFile, SaveCommandWritesTheMotifAndTheFightFile) {
    Harness h;
    h.v().setText(ctl::SysEditWinText, "\"WELL DONE\"");
    h.v().setText(ctl::FgtEditSnd, "OTHER.SND");
    ASSERT_TRUE(h.p().fire(ctl::SaveButton, Event::Click));
    // The line end at the front of the searched text ties the match to a whole line, so a longer
    // key ending in the same words does not count.
    EXPECT_NE(ReadBytes(SystemDef(h)).find("\r\nWINTEXT.TEXT=\"WELL DONE\"\r\n"),
              std::string::npos);
    EXPECT_NE(ReadBytes(h.engine() / "data" / "fight.def").find("\r\nSND=OTHER.SND\r\n"),
              std::string::npos);
}
