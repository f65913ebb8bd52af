// mugen.cfg: the writer's form, the reader's kinds, joystick capture and the page helpers.
#include "app/controls/setup.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <cstring>
#include <random>
#include <set>

#include "app/controls/app.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/joystick.h"
#include "platform/places.h"
#include "setup/cfg_reader.h"
#include "setup/cfg_table.h"
#include "setup/cfg_writer.h"
#include "setup/joystick_capture.h"
#include "test_support.h"
#include "text/encoding.h"
#include "text/errors.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace fs = std::filesystem;
using namespace quarlen;
using namespace quarlen::test;

namespace {

// A program over an engine folder of its own that holds only data/mugen.cfg.
struct CfgHarness {
    // Declared before the constructor body runs, so the temporary folder and the program already
    // exist when the body writes the file and sets the engine path.
    Harness h{false, false};
    explicit CfgHarness(const std::string& cfg = "") {
        // An empty argument leaves the folder with no mugen.cfg at all, which differs from an
        // empty file. Tests of the design values and of the absent file depend on that.
        if (!cfg.empty()) WriteBytes(cfgFile(), cfg);
        fs::create_directories(h.dir.path() / "data");
        // Only the path is set here and nothing is loaded. Each test calls load() itself, so it
        // can first put values on the page or replace a hook.
        h.p().state().MugenDir = h.dir.programDir();
    }
    fs::path cfgFile() const { return h.dir.path() / "data" / "mugen.cfg"; }
    Program& p() { return h.p(); }
    FormValues& v() { return h.v(); }
    void load() { p().files().load(p(), ctl::Setup); }
    // Goes through the guarded save, which may decide to leave the file alone. saved() below only
    // builds the text and touches no disk, so it shows the page's values whether or not a load was
    // complete.
    void write() { p().files().write(p(), ctl::Setup); }
    // What a save writes, as one text.
    std::string saved() { return JoinLines(SetupLines(p())); }
};

std::string Fixture(const std::string& name) {
    return ReadBytes(TestDataDir() / "setup" / name);
}

std::vector<std::string> Lines(const std::string& bytes) {
    return SplitLines(bytes);
}

// Compares whole lines exactly, blanks and case included, so "LIFE= 100 " and "LIFE=100" count as
// different lines. The trimming tests need that.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

// ---------------------------------------------------------------- the table

TEST(SetupTable, KeysAndControlsAreUniqueAndEveryPageHasRows) {
    std::set<std::pair<std::string, std::string>> keys;
    std::set<std::string> controls;
    std::set<std::string> pages;
    for (const CfgRow& r : CfgRows()) {
        // Uniqueness is checked on the pair of section and key, because the same key may stand in
        // two sections, as GAMESPEED does in [OPTIONS] and [CONFIG]. Rows without a section have
        // no key to compare and are passed over.
        if (!r.section.empty()) {
            EXPECT_TRUE(keys.insert({r.section, r.key}).second) << r.section << " " << r.key;
        }
        if (!r.control.empty()) {
            EXPECT_TRUE(controls.insert(r.control).second) << r.control;
        }
        pages.insert(r.page);
    }
    // A page that no table row names would be an empty page, so each one must have turned up among
    // the rows collected above.
    for (const SubPage& page : SetupSubPages()) EXPECT_TRUE(pages.count(page.name)) << page.name;
    EXPECT_EQ(SetupSubPages().size(), 10u);
    EXPECT_EQ(CfgSections().size(), 13u);
}

// ---------------------------------------------------------------- writing

TEST(SetupWriter, DesignValuesWriteTheFixedFormWithNothingSelected) {
    // With no file and no load the page still holds its design values, so the fixture pins the
    // full text the writer gives for an untouched page, line order included.
    CfgHarness t;
    EXPECT_EQ(t.saved(), Fixture("design_saved.cfg"));
}

// Every code of every coded list, in item order; read back, each selects its item.
struct CodeCase {
    // The position in codes is the item index in the list, which need not equal the code: joystick
    // type "20" is item 4. The section is needed because a key is only recognised under its own
    // header.
    const char* control;
    const char* key;
    std::vector<std::string> codes;
    const char* section;  // header to read it back under
};

const std::vector<CodeCase>& CodeCases() {
    // Built once, on the first call. The lambda lets the many on/off lists and the two count lists
    // share one definition each.
    static const std::vector<CodeCase> kCases = [] {
        // "1" comes first, so item 0 means on and item 1 means off. A file line "FirstRun = 0"
        // therefore selects item 1.
        std::vector<std::string> onOff = {"1", "0"};
        std::vector<std::string> count;
        // Item i stands for the count i + 1, so the code "12" is item 11.
        for (int n = 1; n <= 16; ++n) count.push_back(std::to_string(n));
        return std::vector<CodeCase>{
            {"ComboCfgShadows", "DRAWSHADOWS", onOff, "[CONFIG]"},
            {"ComboCfgHelper", "HELPERFRAMEEFFECTS", onOff, "[CONFIG]"},
            {"ComboCfgFirstRun", "FIRSTRUN", onOff, "[CONFIG]"},
            {"ComboDbgDebug", "DEBUG", onOff, "[DEBUG]"},
            {"ComboVidDepth", "DEPTH", {"8", "16", "24", "32"}, "[VIDEO]"},
            {"ComboVidStretch", "STRETCH", onOff, "[VIDEO]"},
            {"ComboVidDouble", "DOUBLERES", {"0", "1", "2", "3"}, "[VIDEO]"},
            {"ComboVidVesa", "VESAMODE", {"LINEAR", "BANKED"}, "[VIDEO]"},
            {"ComboVidVert", "VRETRACE", onOff, "[VIDEO]"},
            {"ComboSndSound", "SOUND", onOff, "[SOUND]"},
            {"ComboSndWavDevice",
             "WAVDEVICE",
             {"NONE", "AUTO", "SB", "SB10", "SB15", "SB20", "SBPRO", "SB16", "AUDIODRIVE"},
             "[SOUND]"},
            {"ComboSndWavChannels", "WAVCHANNELS", count, "[SOUND]"},
            {"ComboSndStereo", "STEREOEFFECTS", onOff, "[SOUND]"},
            {"ComboSndMidiDevice",
             "MIDIDEVICE",
             {"NONE", "AUTO", "ADLIB", "OPL2", "2XOPL2", "OPL3", "SB", "MPU", "DIGMID", "AWE32"},
             "[SOUND]"},
            {"ComboSndModVoices", "MODVOICES", count, "[SOUND]"},
            {"ComboSndReverse", "REVERSESTEREO", onOff, "[SOUND]"},
            {"ComboSndPlayMidi", "PLAYMIDI", onOff, "[SOUND]"},
            {"ComboSndPlayMP3", "PLAYMP3", onOff, "[SOUND]"},
            {"ComboSndPlayMod", "PLAYMOD", onOff, "[SOUND]"},
            {"ComboSndPlayCDA", "PLAYCDA", onOff, "[SOUND]"},
            {"ComboMiscBuff", "BUFFEREDREAD", onOff, "[MISC]"},
            {"ComboArcAIColor", "AI.RANDOMCOLOR", onOff, "[ARCADE]"},
            {"ComboArcAICheat", "AI.CHEAT", onOff, "[ARCADE]"},
            {"ComboImpJoyType1",
             "P1.JOYSTICK.TYPE",
             {"1", "4", "6", "8", "20", "21", "22", "23"},
             "[INPUT]"},
            {"ComboImpJoyType2",
             "P2.JOYSTICK.TYPE",
             {"1", "4", "6", "8", "20", "21", "22", "23"},
             "[INPUT]"},
            {"ComboImpFeedBack", "FORCEFEEDBACK", onOff, "[INPUT]"},
        };
    }();
    return kCases;
}

TEST(SetupWriter, EveryCodeIsWrittenAndReadBack) {
    CfgHarness t;
    for (const CodeCase& c : CodeCases()) {
        // An item added to a list without a code here, or the reverse, stops the test at this
        // point, before mismatched positions produce a string of misleading failures.
        ASSERT_EQ(t.v().get(ControlId(c.control)).items.size(), c.codes.size()) << c.control;
        for (size_t i = 0; i < c.codes.size(); ++i) {
            t.v().setIndex(ControlId(c.control), static_cast<int>(i));
            std::string line = std::string(c.key) + "=" + c.codes[i];
            EXPECT_TRUE(HasLine(SetupLines(t.p()), line)) << line;

            // Clears the selection before the reload. Otherwise the index set a few lines up would
            // still be there, and the check would pass even if the reader ignored the line.
            t.v().setIndex(ControlId(c.control), -1);
            WriteBytes(t.cfgFile(), Crlf({c.section, line}));
            t.load();
            EXPECT_EQ(t.v().index(ControlId(c.control)), static_cast<int>(i)) << line;
        }
    }
}

TEST(SetupWriter, TrimsOnlyWidthAndHeightAndKeepsOtherTextAsHeld) {
    CfgHarness t;
    // Three kinds of text go in: blanks around the two sizes, which the writer strips, blanks
    // around another number, which it keeps, and texts that are no numbers at all, which it writes
    // as they stand.
    t.v().setText(ctl::EditVidResW, " 640 ");
    t.v().setText(ctl::EditVidResH, "\t480 ");
    t.v().setText(ctl::EditOptLife, " 100 ");
    t.v().setText(ctl::EditOptTime, "99;x");
    t.v().setText(ctl::EditSndWavVol, "low");
    auto lines = SetupLines(t.p());
    EXPECT_TRUE(HasLine(lines, "WIDTH=640"));
    EXPECT_TRUE(HasLine(lines, "HEIGHT=480"));
    EXPECT_TRUE(HasLine(lines, "LIFE= 100 "));
    EXPECT_TRUE(HasLine(lines, "TIME=99;x"));
    EXPECT_TRUE(HasLine(lines, "WAVVOLUME=low"));

    // The ";" is taken for a comment on the next load.
    WriteBytes(t.cfgFile(), JoinLines(lines));
    t.load();
    EXPECT_EQ(t.v().text(ctl::EditOptTime), "99");
    // The writer put out "low" as typed, but the reader turns values into upper case, so a save
    // followed by a load can change what the page shows.
    EXPECT_EQ(t.v().text(ctl::EditSndWavVol), "LOW");
}

TEST(SetupWriter, CarriesKeyTextsAndShowsButNeverWritesOptionsMp3Volume) {
    CfgHarness t(Crlf(
        {"[OPTIONS]", "MP3VOLUME=55", "[SOUND]", "MP3VOLUME=77", "[P2 KEYS]", "TURN=9", "JUMP=1"}));
    t.load();
    EXPECT_EQ(t.v().text(ctl::EditOptMP3Vol), "55");
    auto lines = SetupLines(t.p());
    // Both sections of the file hold an MP3VOLUME, and the page shows both. Counting the lines
    // proves that the 55 of [OPTIONS] is dropped from the written form and only the 77 of [SOUND]
    // goes out.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return StartsWith(l, "MP3VOLUME="); }),
              1);
    EXPECT_TRUE(HasLine(lines, "MP3VOLUME=77"));
    // Slots are fixed by key and not by the order in the file: TURN comes first in the text but
    // lands in slot 13, while JUMP goes to slot 0. Moving a slot would attach a saved code to
    // another key.
    EXPECT_EQ(t.p().state().P2KeyValues[0], "1");
    EXPECT_EQ(t.p().state().P2KeyValues[13], "9");
    // The file gives no START anywhere, yet the line is written with nothing after the equals
    // sign. The full form lists its keys even when they have no value.
    EXPECT_EQ(lines.back(), "START=");
}

// ---------------------------------------------------------------- reading

TEST(SetupReader, HandEditedFileReadsItsValuesInUpperCaseWithTheMotifsBackslashes) {
    CfgHarness t(Fixture("hand_edited.cfg"));
    t.load();
    EXPECT_EQ(t.v().text(ctl::EditOptMotif), "DATA\\KOF\\SYSTEM.DEF");
    EXPECT_EQ(t.v().text(ctl::EditRlsGame), "VS");
    EXPECT_EQ(t.v().index(ctl::ComboVidRes), 3);  // 800 x 600 followed the edits
}

// One change on the page, one change in the hand-edited file: the value part of the line it
// was read from, or a line added where its section ends (a new section at the end).
TEST(SetupSave, AnEditChangesOnlyItsOwnLine) {
    struct Case {
        const char* what;
        std::function<void(FormValues&)> edit;
        std::string from, to;  // the text replaced in the file; from empty: `to` is appended
        const char* control;   // reads back as the page showed it
    };
    // Each case names one edit and the one piece of text it may alter. In the last case ticking
    // player 1 clears player 2 through the page's own rule, so the line that changes is player 2's
    // and player 1's line stays as it was read.
    const std::vector<Case> cases = {
        {"blanks and case kept", [](FormValues& v) { v.setText(ctl::EditOptLife, "55"); },
         " Life = 80 \r\n", " Life = 55 \r\n", "EditOptLife"},
        {"comment kept", [](FormValues& v) { v.setText(ctl::EditOptTime, "61"); },
         "time=60;a comment", "time=61;a comment", "EditOptTime"},
        {"under an unknown header", [](FormValues& v) { v.setText(ctl::EditSndWavVol, "60"); },
         "WavVolume = 50", "WavVolume = 60", "EditSndWavVol"},
        {"a list", [](FormValues& v) { v.setIndex(ctl::ComboSndWavDevice, 1, Origin::User); },
         "WavDevice = sb16", "WavDevice = AUTO", "ComboSndWavDevice"},
        {"key the section lacks", [](FormValues& v) { v.setText(ctl::EditOptSpeed, "3"); },
         "Team.1vs2Life= 120\r\n", "Team.1vs2Life= 120\r\nGamespeed=3\r\n", "EditOptSpeed"},
        {"section the file lacks",
         [](FormValues& v) { v.setIndex(ctl::ComboArcAICheat, 0, Origin::User); }, "",
         "\r\n[ARCADE]\r\nAi.Cheat=1\r\n", "ComboArcAICheat"},
        {"one joystick player: the other line follows",
         [](FormValues& v) { v.setChecked(ctl::P1UseJoystick, true, Origin::User); },
         "P2.UseJoystick = 1", "P2.UseJoystick = 0", "CheckImpP2Joy"},
    };
    const std::string original = Fixture("hand_edited.cfg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CfgHarness t(original);
        t.load();
        t.write();
        // A save without an edit must give back the same bytes, odd spacing and unknown headers
        // included. This is an ASSERT because the comparison after the edit means nothing if the
        // file had already changed here.
        ASSERT_EQ(ReadBytes(t.cfgFile()), original);
        c.edit(t.v());
        const std::optional<std::string> replaced = WithReplaced(original, c.from, c.to);
        // Stops a case whose text could not be replaced in the fixture, before the empty optional
        // is dereferenced on the next line.
        ASSERT_TRUE(replaced) << c.from;
        const std::string& expected = *replaced;
        t.write();
        EXPECT_EQ(ReadBytes(t.cfgFile()), expected);
        // Saving again, or after setting the value back, follows the page.
        t.write();
        // The second save works on the file as the first one left it. It must find the added
        // Gamespeed line or [ARCADE] section there and not add it a second time.
        EXPECT_EQ(ReadBytes(t.cfgFile()), expected);
        // A copy and not a reference, so the reload below cannot change it. Text, index and tick
        // are all compared because the cases cover text boxes, lists and check boxes alike.
        const Control shown = t.v().get(ControlId(c.control));
        t.load();
        EXPECT_EQ(t.v().get(ControlId(c.control)).text, shown.text);
        EXPECT_EQ(t.v().get(ControlId(c.control)).index, shown.index);
        EXPECT_EQ(t.v().get(ControlId(c.control)).checked, shown.checked);
    }
}

// The default harness comes with an installation already loaded, so values can be checked without
// a call to load. Saving it unedited must leave its file byte for byte the same.
TEST(SetupReader, DemoInstallationIsAlreadyInTheWrittenForm) {
    Harness h;
    fs::path cfg = h.engine() / "data" / "mugen.cfg";
    std::string before = ReadBytes(cfg);
    EXPECT_EQ(h.v().text(ctl::EditOptLife), "100");
    EXPECT_EQ(h.v().index(ctl::ComboVidRes), 2);
    EXPECT_EQ(h.p().state().P2KeyValues[10], "156");
    h.p().files().write(h.p(), ctl::Setup);
    EXPECT_EQ(ReadBytes(cfg), before);
}

// Single lines under a section: what they leave in the page.
TEST(SetupReader, KindsAndEdgeCases) {
    // The cases also fix how sections are found. "[options]xyz" opens [OPTIONS] but "[OPTION]"
    // does not, an unknown header such as "[Sound Win]" leaves the section before it open, and a
    // key ahead of the first header is ignored. GAMESPEED goes to a different box depending on the
    // section it stands in.
    struct Case {
        std::vector<std::string> file;
        std::function<void(FormValues&)> before;
        const char* control;
        std::string expected;  // text, caption, index or "checked"/"clear"
    };
    // Indexes are turned into text so that lists, check boxes and text boxes can share the one
    // expected field.
    auto idx = [](int i) { return std::to_string(i); };
    // Bad values are not treated alike. A count out of range clears the list, so WAVCHANNELS=17
    // turns index 3 into -1, while an unknown word leaves it, so WAVDEVICE=gus keeps index 2.
    // DRAWSHADOWS=2 likewise keeps the item chosen by the line above. A tick box given TRUE is
    // cleared. A repeated key takes its last value, a line without an equals sign is ignored, and
    // the split is at the first one, so LIFE=1=2 gives "1=2".
    const std::vector<Case> cases = {
        {{"[config]", "DRAWSHADOWS=1", "DRAWSHADOWS=2"}, nullptr, "ComboCfgShadows", idx(0)},
        {{"[CONFIG]", "FirstRun = 0"}, nullptr, "ComboCfgFirstRun", idx(1)},
        {{"[INPUT]", "P1.USEKEYBOARD=TRUE"},
         [](FormValues& v) { v.setChecked(ctl::P1UseKeyboard, true); },
         "CheckImpP1Key",
         "clear"},
        {{"[SOUND]", "WAVCHANNELS=17"},
         [](FormValues& v) { v.setIndex(ctl::ComboSndWavChannels, 3); },
         "ComboSndWavChannels",
         idx(-1)},
        {{"[SOUND]", "WAVCHANNELS=0"}, nullptr, "ComboSndWavChannels", idx(-1)},
        {{"[SOUND]", "MODVOICES= 12 ;voices"}, nullptr, "ComboSndModVoices", idx(11)},
        {{"[SOUND]", "WAVDEVICE=gus"},
         [](FormValues& v) { v.setIndex(ctl::ComboSndWavDevice, 2); },
         "ComboSndWavDevice",
         idx(2)},
        {{"[P1 JOYSTICK]", "JUMP=5", "A=5"}, nullptr, "P1JOYA", "5"},
        {{"[P2 JOYSTICK] ; pad", "start = 13"}, nullptr, "P2JOYSTART", "13"},
        {{"[SOUND]", "[Sound Win]", "WAVVOLUME=40"}, nullptr, "EditSndWavVol", "40"},
        {{"WAVVOLUME=40", "[SOUND"}, nullptr, "EditSndWavVol", "0"},
        {{"[options]xyz", "LIFE=5"}, nullptr, "EditOptLife", "5"},
        {{"[OPTION]", "LIFE=5"}, nullptr, "EditOptLife", "0"},
        {{"[OPTIONS]", "GAMESPEED=3", "[CONFIG]", "GAMESPEED=4"}, nullptr, "EditOptSpeed", "3"},
        {{"[OPTIONS]", "GAMESPEED=3", "[CONFIG]", "GAMESPEED=4"}, nullptr, "EditCfgSpeed", "4"},
        {{"[OPTIONS]", "LIFE=5", "LIFE=6"}, nullptr, "EditOptLife", "6"},
        {{"[OPTIONS]", "LIFE"}, nullptr, "EditOptLife", "0"},
        {{"[OPTIONS]", "LIFE=1=2"}, nullptr, "EditOptLife", "1=2"},
        {{"[Options]", "Motif = Data/kof/system.def ; mine"},
         nullptr,
         "EditOptMotif",
         "DATA\\KOF\\SYSTEM.DEF"},
        {{"[DEBUG]", "STARTSTAGE=stages/dojo.def"},
         nullptr,
         "EDITDBGSTARTSTAGE",
         "STAGES\\DOJO.DEF"},
        {{"[DEBUG]", "SPEEDUP=a/b"}, nullptr, "EditDbgSpeedup", "A/B"},
        {{"[INPUT]", "P1.USEJOYSTICK=1", "P2.USEJOYSTICK=1"}, nullptr, "CheckImpP1Joy", "clear"},
        {{"[INPUT]", "P1.USEJOYSTICK=1", "P2.USEJOYSTICK=1"}, nullptr, "CheckImpP2Joy", "checked"},
        {{"[VIDEO]", "WIDTH=640", "HEIGHT=480"}, nullptr, "ComboVidRes", idx(2)},
        {{"[VIDEO]", "DEPTH=24"}, nullptr, "ComboVidRes", idx(-1)},
    };
    for (const Case& c : cases) {
        CfgHarness t(Crlf(c.file));
        // Runs ahead of the load to give the control a value of its own. Without it, a line that
        // resets the control could not be told from one that leaves it alone.
        if (c.before) c.before(t.v());
        t.load();
        const Control& ctl = t.v().get(ControlId(c.control));
        std::string got = ctl.kind == Kind::Index   ? std::to_string(ctl.index)
                          : ctl.kind == Kind::Check ? (ctl.checked ? "checked" : "clear")
                                                    : ctl.text;
        EXPECT_EQ(got, c.expected) << c.file.back() << " -> " << c.control;
    }
}

// A load changes what its lines name and does not first go back to the design values. After the
// second file LIFE is still 70 from the first, and the same holds for the key codes kept in the
// program state and for the joystick captions.
TEST(SetupReader, ASecondLoadKeepsWhatTheShorterFileLacks) {
    CfgHarness t(Crlf({"[OPTIONS]", "LIFE=70", "[P2 KEYS]", "JUMP=72", "[P1 JOYSTICK]", "B=6"}));
    t.load();
    WriteBytes(t.cfgFile(), Crlf({"[OPTIONS]", "TIME=50"}));
    t.load();
    EXPECT_EQ(t.v().text(ctl::EditOptLife), "70");
    EXPECT_EQ(t.v().text(ctl::EditOptTime), "50");
    EXPECT_EQ(t.p().state().P2KeyValues[0], "72");
    EXPECT_EQ(t.v().text(ctl::P1JOYB), "6");
}

// The two MOTIF lines are spelled differently, but both become DATA\KOF\SYSTEM.DEF once slashes
// and case are evened out. The second one is therefore no change and must not run the hook again.
TEST(SetupReader, MotifHookRunsOncePerRealChange) {
    CfgHarness t(Crlf({"[OPTIONS]", "MOTIF=data/kof/system.def", "MOTIF=DATA\\KOF\\SYSTEM.DEF",
                       "[RULES]", "GAMETYPE=TEAM"}));
    std::vector<std::string> seen;
    // The hook notes the game type beside the motif to show how far the load had come. It records
    // VS, the value from before, because the GAMETYPE=TEAM line stands further down.
    t.p().replace(ctl::EditOptMotif, Event::Change, [&] {
        seen.push_back(t.v().text(ctl::EditOptMotif) + "/" + t.v().text(ctl::EditRlsGame));
    });
    t.load();
    // Ran at once, before the later lines were read.
    EXPECT_EQ(seen, std::vector<std::string>{"DATA\\KOF\\SYSTEM.DEF/VS"});
}

TEST(SetupReader, MissingFileChangesNothing) {
    CfgHarness t;
    t.v().setText(ctl::EditOptLife, "42");
    t.load();
    EXPECT_EQ(t.v().text(ctl::EditOptLife), "42");
    // An absent file is no complete load, so the page gets no mark here. The save asks for that
    // mark before it writes.
    EXPECT_EQ(t.p().state().completeLoad.count(ctl::Setup), 0u);
}

TEST(SetupReader, AnyBytesNeverCrashTheReader) {
    // The fixed seed gives the same inputs on each run, so the round number printed on a failure
    // is enough to reproduce it.
    std::mt19937 rng(7);
    // Spelled with its length: the literal holds a NUL.
    static const char kAlphabet[] =
        "[]=;/\\ \t\r\n\x1A\xE9\x00OPTIONSVIDEOSOUNDP1JOYSTICK KEYS0123456789";
    // The size minus one drops the closing NUL but keeps the one inside. Built from the bare
    // pointer, the string would end after 12 characters and lose the letters and digits, which the
    // length check below would catch.
    const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
    ASSERT_GT(alphabet.size(), 40u);
    // Lines made of the file's own headers and keys, so the kinds and hooks are reached.
    std::vector<std::string> headers, keys;
    for (const CfgSection& s : CfgSections()) headers.push_back(s.header);
    for (const CfgRow& r : CfgRows())
        if (!r.key.empty()) keys.push_back(r.key);
    const std::vector<std::string> values = {"1",  "0",     "17", "8",  "SB16", "awe32", "linear",
                                             "20", "a/b;c", "",   " 3", "$A",   "x\x01y"};
    // Takes the remainder by the list's size, so the list must not be empty.
    auto pick = [&rng](const std::vector<std::string>& from) { return from[rng() % from.size()]; };
    for (int round = 0; round < 300; ++round) {
        CfgHarness t;
        std::string bytes;
        // Even rounds feed raw bytes, one in four of them from the full byte range. Odd rounds
        // build lines from real headers and keys, which get much deeper into the reader than noise
        // does.
        if (round % 2 == 0) {
            size_t n = rng() % 400;
            for (size_t i = 0; i < n; ++i)
                bytes += (rng() % 4 == 0) ? static_cast<char>(rng() % 256)
                                          : alphabet[rng() % alphabet.size()];
            // Reached in every sixth round. The header opens a known section, so the noise after
            // it is read as lines of [SOUND] and not passed over for lack of a header.
            if (round % 3 == 0) bytes = "[SOUND]\r\n" + bytes;
        } else {
            for (int line = rng() % 60; line > 0; --line) {
                // One line in five is a header. Keys are drawn without regard to the open section,
                // so many of them land under one that does not know them.
                std::string text =
                    rng() % 5 == 0 ? pick(headers) : pick(keys) + " = " + pick(values);
                if (rng() % 2) text = LowerCase(text);
                bytes += text + (rng() % 8 == 0 ? "\n" : "\r\n");
            }
        }
        // Written here and not through the constructor, which makes no file for empty text. A
        // round that draws no bytes thus tests an empty file and not an absent one.
        WriteBytes(t.cfgFile(), bytes);
        // InvalidNumber is the one exception a load may raise here. Any other type escapes the try
        // block and fails the test.
        try {
            t.load();
        } catch (const InvalidNumber&) {
            // a count that is not a number: a clear error, not a crash
            continue;
        }
        std::vector<std::string> saved = SetupLines(t.p());
        // However little the file gave, the writer puts out its whole form, so the line count has
        // a lower bound.
        EXPECT_GE(saved.size(), 80u);
        // What one load and save gives reads back to itself.
        CfgHarness again(JoinLines(saved));
        // Starts from a fresh page, so a value that was written but not read back shows up as a
        // design value and breaks the comparison. This load stands outside the try block: what the
        // writer puts out must not raise InvalidNumber.
        again.load();
        EXPECT_EQ(SetupLines(again.p()), saved) << round;
    }
}

// ---------------------------------------------------------------- saving

TEST(SetupSave, BadCountStopsOnlyTheSetupLoadAndTheFileIsNotSavedOver) {
    Harness h(true, false);
    fs::path cfg = h.engine() / "data" / "mugen.cfg";
    std::string text = ReadBytes(cfg);
    size_t at = text.find("WAVCHANNELS=12");
    ASSERT_NE(at, std::string::npos);
    // 14 is the length of "WAVCHANNELS=12", and the new text is one character longer, which is why
    // the later replacement takes out 15. The position stays valid because nothing ahead of it
    // moves.
    text.replace(at, 14, "WAVCHANNELS=12a");
    WriteBytes(cfg, text);

    // Showing the main window runs the start-up, which loads the page from the altered file. The
    // error must reach the user as a single message, naming file, section, key and value, without
    // ending the start-up.
    h.p().fire(ctl::MainWindow, Event::Show);
    ASSERT_EQ(h.platform.errors.size(), 1u);
    EXPECT_EQ(h.platform.errors[0],
              "data\\mugen.cfg, [SOUND] WAVCHANNELS = 12a : pas un nombre entier");
    EXPECT_EQ(h.v().text(ctl::EditSndWavVol), "100");  // before the bad line
    EXPECT_EQ(h.v().text(ctl::EditSndMidiVol), "0");   // after it
    EXPECT_TRUE(h.p().state().PreviewHold);            // start-up went on to its end
    EXPECT_FALSE(h.v().text(ctl::SetupBackupName).empty());

    // The page is only half filled, since the load stopped at the bad count. Saving it would put
    // design values over settings that were never read, so the file must keep its bytes, bad line
    // included.
    h.p().files().write(h.p(), ctl::Setup);
    EXPECT_EQ(ReadBytes(cfg), text);

    // Once mended and reloaded, the page is saved again.
    text.replace(at, 15, "WAVCHANNELS=12");
    WriteBytes(cfg, text);
    // Turning the page's switch off and on again loads the file anew. That load runs to its end,
    // and from then on saving is allowed again.
    h.v().setChecked(ctl::CheckSetup, false);
    h.v().setChecked(ctl::CheckSetup, true);
    h.v().setText(ctl::EditOptLife, "55");
    h.p().files().write(h.p(), ctl::Setup);
    EXPECT_TRUE(HasLine(Lines(ReadBytes(cfg)), "LIFE=55"));
}

TEST(SetupSave, WritesOnlyWithThePageSwitchTheFileAndACompleteLoadOfIt) {
    CfgHarness t(Crlf({"[OPTIONS]", "LIFE=70"}));
    std::string original = ReadBytes(t.cfgFile());

    t.write();  // never loaded
    EXPECT_EQ(ReadBytes(t.cfgFile()), original);

    t.load();
    // The load before this was complete, so the switch alone now stands between the page and the
    // file.
    t.v().setChecked(ctl::CheckSetup, false);
    t.write();
    EXPECT_EQ(ReadBytes(t.cfgFile()), original);

    // Another engine folder: the page holds the first one's file.
    TempDir other;
    WriteBytes(other.path() / "data" / "mugen.cfg", original);
    // Set ahead of the switch, because turning it on loads from whatever folder MugenDir names at
    // that moment.
    t.p().state().MugenDir = other.programDir();
    t.v().setChecked(ctl::CheckSetup, true);  // reloads the other folder's file: now complete
    // Points back to the first folder without a load. The complete load now belongs to the other
    // folder's file, so the save must refuse, even though the switch is on and the target exists.
    t.p().state().MugenDir = t.h.dir.programDir();
    t.write();
    EXPECT_EQ(ReadBytes(t.cfgFile()), original);

    t.load();
    t.v().setText(ctl::EditOptLife, "71");
    t.write();
    // The file still has just its two lines. A save changes the loaded text in place and does not
    // replace it with the full form that SetupLines builds.
    EXPECT_EQ(ReadBytes(t.cfgFile()), Crlf({"[OPTIONS]", "LIFE=71"}));

    fs::remove(t.cfgFile());
    t.write();
    EXPECT_FALSE(fs::exists(t.cfgFile()));  // never created
}

TEST(SetupSave, AFailedWriteIsReportedAndKeepsTheFile) {
    CfgHarness t(Crlf({"[OPTIONS]", "LIFE=70"}));
    std::string original = ReadBytes(t.cfgFile());
    t.load();
    // Returning true makes each write fail, whatever its path.
    SetWriteFailureHook([](const std::string&) { return true; });
    EXPECT_THROW(t.write(), IoError);
    // The hook is global and would outlive this test, so it is cleared before anything else is
    // written. EXPECT_THROW catches the exception, so this line is reached.
    SetWriteFailureHook(nullptr);
    EXPECT_EQ(ReadBytes(t.cfgFile()), original);
}

TEST(SetupSave, CorpusFilesComeBackByteForByteAndANewLifeChangesOneLine) {
    auto corpus = CorpusDir();
    if (!corpus) GTEST_SKIP() << "no corpus";
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(*corpus)) {
        // The name is compared in lower case, so spellings such as MUGEN.CFG are found on file
        // systems that tell case apart.
        if (!entry.is_regular_file() || LowerCase(entry.path().filename().string()) != "mugen.cfg")
            continue;
        ++seen;
        SCOPED_TRACE(entry.path().string());
        // The bytes are copied into a harness of their own, so loading and saving leave the corpus
        // itself untouched.
        CfgHarness t(ReadBytes(entry.path()));
        std::string original = ReadBytes(t.cfgFile());
        t.load();
        t.write();
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole files.
        EXPECT_TRUE(ReadBytes(t.cfgFile()) == original);

        t.v().setText(ctl::EditOptLife, "77", Origin::User);
        t.write();
        std::vector<std::string> before = Lines(original), after = Lines(ReadBytes(t.cfgFile()));
        // Equal line counts mean the new LIFE went into a line that was already there. The check
        // also keeps after[i] within range in the loop below.
        ASSERT_EQ(after.size(), before.size());
        int changed = 0;
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i] == after[i]) continue;
            ++changed;
            // Takes the part ahead of the equals sign, or the whole line if there is none, then
            // trims it and folds its case, since these files write the key in many ways.
            EXPECT_EQ(UpperCase(TrimAll(after[i].substr(0, after[i].find('=')))), "LIFE");
        }
        EXPECT_EQ(changed, 1);
        t.load();
        EXPECT_EQ(t.v().text(ctl::EditOptLife), "77");
    }
    // Without this, a corpus that holds no mugen.cfg would let the test pass with nothing checked.
    EXPECT_GT(seen, 0);
}

// ---------------------------------------------------------------- joystick capture

namespace {

// Ticks Timer1 until the dialog asks to close (or a limit), as the window's timer would.
ModalResult Tick(Program& p, FakePlatform& fake, int limit = 50) {
    // The limit ends the loop for a dialog that does not ask to close, so such a case fails at its
    // checks and does not hang.
    for (int i = 0; i < limit && !fake.closeRequests.count(ctl::JoystickDialog.str()); ++i)
        p.fire(ctl::JoystickPoll, Event::Timer);
    return ModalResult::None;
}

}  // namespace

TEST(JoystickCapture, ButtonsOfTheJoystickAndOfTheDialog) {
    struct Case {
        // A bit mask, with one bit per button. A single one of the first four gives 5 plus its bit
        // number, so mask 4, bit 2, gives code 7. Two buttons at once (3) or the fifth button (16)
        // give no code.
        unsigned joystick;    // buttons held while the dialog polls
        const char* clicked;  // or a dialog button clicked
        std::string caption;  // P1JOYA afterwards ("" = unchanged)
    };
    const std::vector<Case> cases = {
        {1, nullptr, "5"},
        {2, nullptr, "6"},
        {4, nullptr, "7"},
        {8, nullptr, "8"},
        {3, nullptr, ""},
        {16, nullptr, ""},
        {0, "TfJoystick.Button1", "5"},
        {0, "TfJoystick.Button2", "6"},
        {0, "TfJoystick.Button3", "7"},
        {0, "TfJoystick.Button4", "8"},
        {0, "TfJoystick.Button5", "9"},
        {0, "TfJoystick.Button6", "10"},
        {0, "TfJoystick.Button7", "13"},
    };
    for (const Case& c : cases) {
        Harness h(false, false);
        // A caption no capture can produce, so the cases that expect no change can tell an
        // untouched button from a rewritten one.
        h.v().setCaption(ctl::P1JOYA, "X1");
        // The script plays the user while the dialog is open, inside the click fired below. It
        // holds references to this pass's harness and case, which is fine because it runs before
        // the pass ends.
        h.platform.modalScripts[ctl::JoystickDialog.str()] = [&](Program& p) {
            h.platform.joystick = c.joystick;
            if (c.clicked) p.fire(ControlId(c.clicked), Event::Click);
            Tick(p, h.platform);
            return ModalResult::None;
        };
        h.p().fire(ctl::P1JOYA, Event::Click);
        std::string expected = c.caption.empty() ? "X1" : c.caption;
        EXPECT_EQ(h.v().text(ctl::P1JOYA), expected)
            << c.joystick << " " << (c.clicked ? c.clicked : "");
        // Holds for each case, masks 3 and 16 included, so a press without a code still ends the
        // dialog and just leaves the caption alone.
        EXPECT_TRUE(h.platform.closeRequests.count(ctl::JoystickDialog.str()));
        // The poll timer must be off once the dialog is done, or it would go on reading the
        // joystick behind the main window.
        EXPECT_FALSE(h.v().get(ctl::JoystickPoll).enabled);
    }
}

TEST(JoystickCapture, ClosingWithoutACaptureChangesNothing) {
    Harness h(false, false);
    auto& fake = h.platform;
    fake.modalScripts[ctl::JoystickDialog.str()] = [&](Program& p) {
        // A real capture comes first, so that a code, 13, is left over from it. The next dialog
        // would show that code on P2JOYA if the result were not reset on opening.
        p.fire(ctl::JoystickStart, Event::Click);
        return ModalResult::None;
    };
    h.p().fire(ctl::P1JOYSTART, Event::Click);
    EXPECT_EQ(h.v().text(ctl::P1JOYSTART), "13");

    // The close box, with nothing pressed for a while.
    fake.modalScripts[ctl::JoystickDialog.str()] = [&](Program& p) {
        for (int i = 0; i < 20; ++i) p.fire(ctl::JoystickPoll, Event::Timer);
        return ModalResult::Close;
    };
    h.p().fire(ctl::P2JOYA, Event::Click);
    EXPECT_EQ(h.v().text(ctl::P2JOYA), "");  // not the code of the capture before
    EXPECT_EQ(h.v().text(ctl::P1JOYSTART), "13");

    // No further capture once the dialog was told to close.
    fake.modalScripts[ctl::JoystickDialog.str()] = [&](Program& p) {
        // The first press, mask 4, gives code 7 and asks for the close. The second, mask 1, would
        // give 5 if a late timer tick were still taken.
        fake.joystick = 4;
        p.fire(ctl::JoystickPoll, Event::Timer);
        fake.joystick = 1;
        p.fire(ctl::JoystickPoll, Event::Timer);
        return ModalResult::None;
    };
    h.p().fire(ctl::P2JOYB, Event::Click);
    EXPECT_EQ(h.v().text(ctl::P2JOYB), "7");
    EXPECT_EQ(fake.modalsShown.size(), 3u);
}

TEST(JoystickCapture, CapturedCodesAreSavedAndKeyboardButtonsDoNothing) {
    Harness h;
    EXPECT_EQ(h.v().text(ctl::P1JOYX), "8");  // as read
    h.platform.modalScripts[ctl::JoystickDialog.str()] = [&](Program& p) {
        // Mask 2 is button 1 and gives code 6, which differs from the 8 read from the file, so the
        // saved line proves that the capture reached it.
        h.platform.joystick = 2;
        Tick(p, h.platform);
        return ModalResult::None;
    };
    h.p().fire(ctl::P1JOYX, Event::Click);
    for (const KeyPadButton& b : KeyPadButtons()) h.p().fire(ControlId(b.name), Event::Click);
    // Still the one dialog from P1JOYX: clicking through the whole key pad opened none.
    EXPECT_EQ(h.platform.modalsShown.size(), 1u);
    h.p().files().write(h.p(), ctl::Setup);
    auto lines = Lines(ReadBytes(h.engine() / "data" / "mugen.cfg"));
    auto joy1 = std::find(lines.begin(), lines.end(), "[P1 JOYSTICK]");
    ASSERT_NE(joy1, lines.end());
    // The written form has a fixed order, with X on the fourth line after its header.
    EXPECT_EQ(*(joy1 + 4), "X=6");
}

// The reader of the platform layer against a fake device fed with kernel event records.
namespace {

// Has the layout of the Linux joystick event: four bytes of time, two of value, then one each for
// type and number. The order of the fields matters because Record copies the struct out as raw
// bytes.
struct JsRecord {
    uint32_t time;
    int16_t value;
    uint8_t type;
    uint8_t number;
};
static_assert(sizeof(JsRecord) == 8);

// The arguments come as type, number, value, which is not the order of the fields. The callers are
// compiled out on Windows, where the function would otherwise raise an unused warning.
[[maybe_unused]] std::string Record(uint8_t type, uint8_t number, int16_t value) {
    JsRecord r{0, value, type, number};
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}
// The init bit is set on top of a type, as in 0x80 | 0x01 for a button's state at opening.
constexpr uint8_t kButton = 0x01, kAxis = 0x02, kInit = 0x80;

}  // namespace

TEST(JoystickDevice, ReadsButtonsFromAFifoAndAFile) {
    QUARLEN_SKIP_ON_WINDOWS("the joystick is read through joyGetPosEx there, not a device file");
#ifndef _WIN32
    TempDir dir;
    // A plain file: the device's opening burst of init records, then presses.
    fs::path file = dir.path() / "js-file";
    WriteBytes(file, Record(kInit | kButton, 0, 0) + Record(kInit | kButton, 1, 0) +
                         Record(kInit | kAxis, 0, 0) + Record(kButton, 2, 1) +
                         Record(kAxis, 1, -32767));
    JoystickReader fromFile(file.string());
    // Only button 2 is down, and 1 << 2 is 4. The init records report buttons 0 and 1 as up, and
    // the axis record sets no bit although its value is far from zero.
    EXPECT_EQ(fromFile.buttons(), 4u);

    // A FIFO fed while it is read, as the dialog's timer would poll it.
    fs::path fifo = dir.path() / "js0";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    JoystickReader reader(fifo.string());
    EXPECT_EQ(reader.buttons(), 0u);  // opened, nothing yet
    // Opening the write end without blocking fails while no one has the FIFO open for reading. The
    // call to buttons() above must therefore come first, as it opens the device.
    int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    // The ASSERT inside leaves only the lambda, not the test, so after a short write the checks
    // that follow still run.
    auto feed = [fd](const std::string& bytes) {
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    };
    feed(Record(kInit | kButton, 0, 0) + Record(kButton, 1, 1));
    EXPECT_EQ(reader.buttons(), 2u);
    feed(Record(kButton, 0, 1));
    // The reader keeps its state between polls. Only button 0 was sent this time, yet button 1 is
    // still held from the last feed, and 1 + 2 gives 3.
    EXPECT_EQ(reader.buttons(), 3u);
    feed(Record(kButton, 1, 0) + Record(kButton, 0, 0));
    EXPECT_EQ(reader.buttons(), 0u);
    ::close(fd);

    JoystickReader missing((dir.path() / "none").string());
    EXPECT_EQ(missing.buttons(), 0u);
#endif
}

namespace {

// A platform whose joystick is the real reader over a fake device.
struct DevicePlatform : FakePlatform {
    explicit DevicePlatform(const std::string& device) : reader(device) {}
    JoystickReader reader;
    // The capture dialog gets its buttons from the platform, so this override puts the real reader
    // beneath the whole path from timer tick to caption.
    unsigned joystickButtons() override { return reader.buttons(); }
};

}  // namespace

TEST(JoystickDevice, CaptureThroughTheDevice) {
    QUARLEN_SKIP_ON_WINDOWS("the joystick is read through joyGetPosEx there, not a device file");
#ifndef _WIN32
    TempDir dir;
    fs::path fifo = dir.path() / "js0";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    DevicePlatform platform(fifo.string());
    Program p(platform);
    ComposeProgram(p);
    // The program takes the platform when it is built, so the pointer back can only be set
    // afterwards. It has to be in place before the click opens the dialog.
    platform.program = &p;
    EXPECT_EQ(platform.reader.buttons(), 0u);  // opens the device
    int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    platform.modalScripts[ctl::JoystickDialog.str()] = [&](Program& prog) {
        for (int i = 0; i < 5; ++i) prog.fire(ctl::JoystickPoll, Event::Timer);  // nothing pressed
        std::string press = Record(kButton, 3, 1);
        // One record is 8 bytes. Button 3 sets mask 8, which the dialog turns into code 8, that is
        // 5 + 3. The empty polls before it must not have closed the dialog.
        EXPECT_EQ(::write(fd, press.data(), press.size()), 8);
        Tick(prog, platform);
        return ModalResult::None;
    };
    p.fire(ctl::P2JOYZ, Event::Click);
    EXPECT_EQ(p.values().text(ctl::P2JOYZ), "8");
    ::close(fd);
#endif
}

// Every js device of the folder is read; the first that holds a button gives it. Other
// names are no joysticks.
TEST(JoystickDevice, EveryDeviceIsReadAndTheFirstHoldingAButtonWins) {
    QUARLEN_SKIP_ON_WINDOWS("the joystick is read through joyGetPosEx there, not a device file");
#ifndef _WIN32
    TempDir dir;
    Joysticks none(dir.path().string());
    EXPECT_FALSE(none.present());
    EXPECT_EQ(none.buttons(), 0u);

    // This name and the next do not have the form js plus a number. Both hold button 0, so if
    // either were read the result would be 1 and not 4.
    WriteBytes(dir.path() / "event3", Record(kButton, 0, 1));
    WriteBytes(dir.path() / "jsx", Record(kButton, 0, 1));
    WriteBytes(dir.path() / "js0", Record(kInit | kButton, 0, 0));
    // Made before js2 and sorted ahead of it as text, so reading in either of those orders would
    // give this file's button 3, mask 8.
    WriteBytes(dir.path() / "js10", Record(kButton, 3, 1));
    WriteBytes(dir.path() / "js2", Record(kButton, 2, 1));
    Joysticks sticks(dir.path().string());
    EXPECT_TRUE(sticks.present());
    EXPECT_EQ(sticks.buttons(), 4u);  // js2 before js10 (by number), js0 holds nothing
#endif
}

TEST(JoystickDevice, TheDialogSaysWhenNoJoystickIsThere) {
    QUARLEN_SKIP_ON_WINDOWS("the joystick is read through joyGetPosEx there, not a device file");
#ifndef _WIN32
    for (bool present : {false, true}) {
        Harness h(false, false);
        h.platform.hasJoystick = present;
        h.platform.modalScripts[ctl::JoystickDialog.str()] = [&](Program& p) {
            // Checked from inside the script because the notice matters while the dialog is open,
            // which is only during the click below.
            EXPECT_EQ(p.values().get(ctl::JoystickMissing).visible, !present);
            p.fire(ctl::JoystickStart, Event::Click);  // its own buttons still work
            return ModalResult::Ok;
        };
        h.p().fire(ctl::P1JOYA, Event::Click);
        EXPECT_EQ(h.v().text(ctl::P1JOYA), "13");
    }
    // In the caption set the player chose.
    Harness h(false, false);
    h.v().setIndex(ctl::LanguageChoice, 1, Origin::User);
    EXPECT_EQ(h.v().text(ctl::JoystickMissing), "No joystick found");
#endif
}

// ---------------------------------------------------------------- page helpers

TEST(SetupHelpers, ResolutionPresetsFollowTheEdits) {
    Harness h(false, false);
    FormValues& v = h.v();
    EXPECT_EQ(v.index(ctl::ComboVidRes), -1);
    v.setText(ctl::EditVidResW, "640");
    v.setText(ctl::EditVidResH, "480");
    EXPECT_EQ(v.index(ctl::ComboVidRes), 2);

    std::vector<int> seen;
    // Notes the list's index at each change, so the steps in between can be checked as well as the
    // end result.
    int id = v.addListener([&](ControlId name) {
        if (name == ctl::ComboVidRes) seen.push_back(v.index(ctl::ComboVidRes));
    });
    // The page stands at 640 x 480. Choosing item 3 fills in 800 and 600 one box at a time, and
    // after the first the pair matches no preset, so the list drops to 5 until the second box
    // restores 3.
    v.setIndex(ctl::ComboVidRes, 3, Origin::User);
    v.removeListener(id);
    EXPECT_EQ(v.text(ctl::EditVidResW), "800");
    EXPECT_EQ(v.text(ctl::EditVidResH), "600");
    EXPECT_EQ(seen, (std::vector<int>{3, 5, 3}));  // "(custon)" between the two edits

    v.setText(ctl::EditVidResW, "1024");
    v.setText(ctl::EditVidResH, "768");
    EXPECT_EQ(v.index(ctl::ComboVidRes), 4);
    v.setText(ctl::EditVidResW, "1023");
    EXPECT_EQ(v.index(ctl::ComboVidRes), 5);

    v.setText(ctl::EditVidResW, "320");
    v.setText(ctl::EditVidResH, "240");
    v.setIndex(ctl::ComboVidRes, 5, Origin::User);  // "(custon)" changes nothing
    EXPECT_EQ(v.text(ctl::EditVidResW), "320");
    EXPECT_EQ(v.index(ctl::ComboVidRes), 5);

    // The list compares the text as typed, so a leading blank is enough to miss a preset, although
    // the writer would trim it and save plain 320.
    v.setText(ctl::EditVidResW, " 320");
    EXPECT_EQ(v.index(ctl::ComboVidRes), 5);  // no trimming in the comparison
}

// The start stage is kept relative to the engine folder, where the engine looks it up; a
// file outside the folder is refused with a message and the value stays as it was.
TEST(SetupHelpers, DebugStartStageBrowse) {
    // An empty chosen stands for a cancelled dialog. initialDir is the engine folder joined with
    // the folder part of the value before, and stays empty when there was no value.
    struct Case {
        std::string mugenDir;
        std::string before;
        std::optional<std::string> chosen;
        std::string initialDir;
        std::string after;
        bool refused = false;
    };
    const std::vector<Case> cases = {
        {"C:\\MUGEN\\", "STAGES\\KFM.DEF", "C:\\Mugen\\stages\\dojo.def", "C:\\MUGEN\\STAGES\\",
         "STAGES\\DOJO.DEF"},
        {"C:\\Mugen\\", "", "C:\\Mugen\\stages\\dojo.def", "", "STAGES\\DOJO.DEF"},
        {"C:\\MUGEN\\", "STAGES\\KFM.DEF", std::nullopt, "C:\\MUGEN\\STAGES\\", "STAGES\\KFM.DEF"},
        {"C:\\MUGEN\\", "A\\B\\C.DEF", "D:\\other\\x.def", "C:\\MUGEN\\A\\B\\", "A\\B\\C.DEF",
         true},
        {"C:\\MUGEN\\", "", "C:\\MUGEN2\\stages\\x.def", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.value_or("(cancelled)"));
        Harness h(false, false);
        h.p().state().MugenDir = c.mugenDir;
        h.v().setText(ctl::DebugStartStage, c.before);
        // Queued before the click, since the fake dialog answers while the click is being handled.
        h.platform.fileAnswers.push_back(c.chosen);
        h.p().fire(ctl::DebugStartStageBrowse, Event::Click);
        ASSERT_EQ(h.platform.dialogsShown.size(), 1u);
        const OpenDialogState& d = h.platform.dialogsShown[0];
        EXPECT_EQ(d.initialDir, c.initialDir);
        EXPECT_EQ(d.filter, "*.def|*.def");
        // The name box starts empty even when a stage is already set. Only the folder is taken
        // from the old value.
        EXPECT_EQ(d.fileName, "");
        EXPECT_EQ(d.title, W("Choisir la scène de départ"));
        EXPECT_EQ(h.v().text(ctl::DebugStartStage), c.after);
        if (c.refused) {
            // Dereferencing chosen below relies on the table: each refused case has a file, and
            // the cancelled one is not marked as refused.
            ASSERT_EQ(h.platform.errors.size(), 1u);
            EXPECT_EQ(h.platform.errors[0],
                      W("\"" + DisplayPath(*c.chosen) + "\" n'est pas pris : il n'est pas dans " +
                        DisplayPath(c.mugenDir) + ", où Mugen le cherche. Copiez-le dans " +
                        DisplayPath(c.mugenDir) + ", puis choisissez-le là."));
        } else {
            // A cancelled dialog ends here too: no message, and the old value stays.
            EXPECT_TRUE(h.platform.errors.empty());
        }
    }
}

TEST(SetupHelpers, OnlyOnePlayerUsesTheJoystick) {
    Harness h(false, false);
    FormValues& v = h.v();
    v.setChecked(ctl::P1UseJoystick, true, Origin::User);
    // The later tick wins and clears the other player's box. A file that sets both to 1 loads the
    // same way, with player 2 left ticked.
    v.setChecked(ctl::P2UseJoystick, true, Origin::User);
    EXPECT_FALSE(v.checked(ctl::P1UseJoystick));
    EXPECT_TRUE(v.checked(ctl::P2UseJoystick));
    // Clearing one box does not hand the joystick to the other player, so both may be off at once.
    v.setChecked(ctl::P2UseJoystick, false, Origin::User);
    EXPECT_FALSE(v.checked(ctl::P1UseJoystick));
    // Keyboard and joystick do not exclude each other for the same player. The rule only links the
    // two joystick boxes.
    v.setChecked(ctl::P1UseKeyboard, true);
    v.setChecked(ctl::P1UseJoystick, true);
    EXPECT_TRUE(v.checked(ctl::P1UseKeyboard));
    v.setChecked(ctl::P1UseJoystick, false);
    EXPECT_FALSE(v.checked(ctl::P2UseJoystick));
}
