/*
 * Builds the tables that tie the keys of mugen.cfg to controls on the Setup page and to the codes
 * their values may take. The rows are built once, on the first call of CfgRows, and then stay
 * unchanged, so a row pointer and a row's position both remain valid: the writer keeps its load
 * state by position. The reader goes from section and key to a row and, for coded lists, on to a
 * list index; the writer goes back from index to code. Section tags join rows to CfgSections, and
 * page and group names join them to the sub-pages and group boxes. The keyboard pad buttons have
 * no rows, so no key of the file reaches them.
 */
#include "setup/cfg_table.h"

#include <map>
#include <utility>

#include "app/controls/setup.h"
#include "text/encoding.h"

namespace quarlen {

// Keeps the order of choices, so an index selected in the shown list is also the index of its
// code, which is what the writer relies on.
std::vector<std::string> CodeList::items() const {
    std::vector<std::string> out;
    out.reserve(choices.size());
    for (const Choice& c : choices) out.push_back(c.item);
    return out;
}

// Compares exactly, letter case included; the reader upper-cases the value first, so codes have to
// be upper case here. The first match wins. On -1 the reader leaves the list's selection as it
// was.
int CodeList::find(const std::string& code) const {
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].code == code) return static_cast<int>(i);
    return -1;
}

namespace {

// The last member is what a list with nothing selected writes: here "0", the same code as OFF.
const CodeList kOnOff{{{"ON", "1"}, {"OFF", "0"}}, "0"};
const CodeList kYesNo{{{"YES", "1"}, {"NO", "0"}}, "0"};
// With no "none" code, a list with nothing selected gives no value, so a fresh file gets no DEPTH
// line and an edited one keeps the line it has.
const CodeList kDepth{{{"8", "8"}, {"16", "16"}, {"24", "24"}, {"32", "32"}}, std::nullopt};
const CodeList kDouble{{{"0 - off", "0"},
                        {"1 - diagonal edge detection", "1"},
                        {"2 - bilinear filtering", "2"},
                        {"3 - horizontal scanlines", "3"}},
                       std::nullopt};
// Item and code differ in case because only the code is matched: "Linear" in the file becomes
// "LINEAR" and selects index 0.
const CodeList kVesa{{{"Linear", "LINEAR"}, {"Banked", "BANKED"}}, "BANKED"};
const CodeList kWavDevice{{{"No wave device", "NONE"},
                           {"Autodetect", "AUTO"},
                           {"SoundBlaster (auto)", "SB"},
                           {"SoundBlaster 1.0", "SB10"},
                           {"SoundBlaster 1.5", "SB15"},
                           {"SoundBlaster 2.0", "SB20"},
                           {"SoundBlaster Pro", "SBPRO"},
                           {"SoundBlaster 16", "SB16"},
                           {"ESS Audiodrive", "AUDIODRIVE"}},
                          std::nullopt};
const CodeList kMidiDevice{{{"No midi device", "NONE"},
                            {"Autodetect", "AUTO"},
                            {"ADLIB", "ADLIB"},
                            {"OPL2", "OPL2"},
                            {"dual OPL2", "2XOPL2"},
                            {"OPL3", "OPL3"},
                            {"SB MIDI", "SB"},
                            {"MPU-401", "MPU"},
                            {"Allegro's Digimid driver", "DIGMID"},
                            {"AWE32 (EMU8000)", "AWE32"}},
                           std::nullopt};
// The codes have gaps, so they can't stand in for list positions: "20" is found at index 4, and
// selecting index 4 writes "20" again.
const CodeList kJoyType{{{"Autodetect", "1"},
                         {"4 button", "4"},
                         {"6 button", "6"},
                         {"8 button", "8"},
                         {"Sidewinder", "20"},
                         {"SNESKey", "21"},
                         {"PSX pad", "22"},
                         {"N64 pad", "23"}},
                        std::nullopt};
// The codes are never read or written, since the one row that uses this list has no section and is
// of kind Preset.
const CodeList kResPresets{{{"320x240", ""},
                            {"400x300", ""},
                            {"640x480", ""},
                            {"800x600", ""},
                            {"1024x768", ""},
                            {"(custom)", ""}},
                           std::nullopt};

// Puts number n at index n - 1, the place the reader computes for itself without calling find. A
// value of 5 selects index 4, which writes "5"; 20 is out of range, selects nothing, and a fresh
// file then gets "0". The bounds 1 and 16 have to agree with those in the reader.
CodeList MakeCount() {
    CodeList c;
    for (int n = 1; n <= 16; ++n) c.choices.push_back({std::to_string(n), std::to_string(n)});
    c.none = "0";
    return c;
}
const CodeList kCount = MakeCount();

// Short builders keep the table one line per key.
CfgRow Edit(const char* page, const char* section, const char* key, const char* control,
            const char* label, const char* labelName) {
    // Fields not set here keep the defaults of CfgRow: kind Text, written, and a design text of
    // "0". The arguments are copied into strings, so they need to live only for the call.
    CfgRow r;
    r.page = page;
    r.section = section;
    r.key = key;
    r.control = control;
    r.label = label;
    r.labelName = labelName;
    return r;
}

CfgRow Combo(const char* page, const char* section, const char* key, const char* control,
             const char* label, const char* labelName, const CodeList& codes) {
    CfgRow r = Edit(page, section, key, control, label, labelName);
    r.kind = CfgKind::Coded;
    // The row keeps the list's address, not a copy, so the list passed in has to outlive the rows.
    // The constants above do; a temporary would leave a dangling pointer.
    r.codes = &codes;
    return r;
}

CfgRow Count(const char* page, const char* section, const char* key, const char* control,
             const char* label, const char* labelName) {
    CfgRow r = Combo(page, section, key, control, label, labelName, kCount);
    // Combo has set Coded; the change to Count makes the reader parse a whole number, and reject
    // text that isn't one, in place of searching for a code. The writer treats both kinds alike.
    r.kind = CfgKind::Count;
    return r;
}

CfgRow UseFlag(const char* key, const char* control, const char* label, const char* group) {
    // The label name is empty because the check box carries its own caption; the writer then looks
    // up the caption by the control's name.
    CfgRow r = Edit("Input", "INPUT", key, control, label, "");
    r.kind = CfgKind::UseFlag;
    r.group = group;
    return r;
}

// The order of rows within a section is the order of its lines in a fresh file. The order of the
// sections themselves comes from CfgSections, not from here.
std::vector<CfgRow> BuildRows() {
    std::vector<CfgRow> rows;
    // The returned reference is good only until the next add, which may move the whole vector.
    // Each row's extra fields have to be set before another row is added.
    auto add = [&rows](CfgRow r) -> CfgRow& {
        rows.push_back(std::move(r));
        return rows.back();
    };

    // [OPTIONS]
    add(Edit("Options", "OPTIONS", "LIFE", "EditOptLife", "Life", "OptLabel1"));
    add(Edit("Options", "OPTIONS", "TIME", "EditOptTime", "Time", "OptLabel2"));
    add(Edit("Options", "OPTIONS", "GAMESPEED", "EditOptSpeed", "Game Speed", "OptLabel3"));
    add(Edit("Options", "OPTIONS", "TEAM.1VS2LIFE", "EditOptTeamLife", "Team:Vie 1vs2",
             "OptLabel4"));
    add(Edit("Options", "OPTIONS", "TEAM.LOSEONKO", "EditOptTeamLose", "Perd en * KO ",
             "OptLabel5"));
    {
        CfgRow& r =
            add(Edit("Options", "OPTIONS", "MOTIF", "EditOptMotif", "System.def", "OptLabel8"));
        // As a Path, "data/system.def" is read as "DATA\SYSTEM.DEF", the same form as the design
        // text below. The writer also singles out this control by name, to refuse a changed path
        // that leads out of the engine folder.
        r.kind = CfgKind::Path;
        r.readOnly = r.upperCase = true;
        r.design = "DATA\\SYSTEM.DEF";
        r.browse = "LookSystem";
    }
    add(Edit("Options", "OPTIONS", "WAVVOLUME", "EditOptWavVol", "Volume Wav", "OptLabel6"));
    add(Edit("Options", "OPTIONS", "MIDIVOLUME", "EditOptMidiVol", "Volume Midi", "OptLabel7"));
    {
        // Shown as read; the engine takes it from [SOUND], so it is not written here.
        CfgRow& r =
            add(Edit("Options", "OPTIONS", "MP3VOLUME", "EditOptMP3Vol", "VolumeMP3", "OptLabel9"));
        // The MP3VOLUME row under [SOUND] is the one that gets saved. This flag keeps the row out
        // of a fresh file and out of the comparison that finds changed values.
        r.written = false;
        r.readOnly = true;
    }

    // [RULES]
    add(Edit("Rules", "RULES", "GAMETYPE", "EditRlsGame", "Game Type", "RlsLabel1")).readOnly =
        true;
    // Reaches the GAMETYPE row just added, so it has to stay directly after that add.
    rows.back().design = "VS";
    add(Edit("Rules", "RULES", "DEFAULT.ATTACK.LIFETOPOWERMUL", "EditRlsAttack",
             "Default.Attack.LifeToPowerMul", "RlsLabel2"));
    add(Edit("Rules", "RULES", "DEFAULT.GETHIT.LIFETOPOWERMUL", "EditRlsGetHit",
             "Default.GetHit.LifeToPowerMul", "RlsLabel3"));
    add(Edit("Rules", "RULES", "SUPER.TARGETDEFENCEMUL", "EditRlsSuper", "Super.TargetDefenceMul",
             "RlsLabel4"));

    // [CONFIG]
    add(Edit("Config", "CONFIG", "GAMESPEED", "EditCfgSpeed", "Game Speed", "CfgLabel1"));
    add(Combo("Config", "CONFIG", "DRAWSHADOWS", "ComboCfgShadows", "Draw Shadows", "CfgLabel2",
              kOnOff));
    add(Combo("Config", "CONFIG", "HELPERFRAMEEFFECTS", "ComboCfgHelper", "HelperFrameEffects",
              "CfgLabel3", kOnOff));
    add(Combo("Config", "CONFIG", "FIRSTRUN", "ComboCfgFirstRun", "FirstRun", "CfgLabel4", kYesNo));

    // [DEBUG]
    add(Combo("Debug", "DEBUG", "DEBUG", "ComboDbgDebug", "Debug", "DbgLabel1", kOnOff));
    add(Edit("Debug", "DEBUG", "SPEEDUP", "EditDbgSpeedup", "Speedup", "DbgLabel2"));
    {
        CfgRow& r = add(
            Edit("Debug", "DEBUG", "STARTSTAGE", "EDITDBGSTARTSTAGE", "StartStage", "DbgLabel3"));
        r.kind = CfgKind::Path;
        r.readOnly = r.upperCase = true;
        // Replaces the default "0", which would otherwise stand in the box as if it were a path.
        r.design = "";
        r.browse = "LookDbgStage";
    }

    // [VIDEO]; the preset list only follows the two edits.
    {
        // The string made by W lasts until the end of this statement, long enough because Edit
        // copies it. The empty section keeps the row out of the FindCfgRow index.
        CfgRow& r = add(Combo("Video", "", "", "ComboVidRes", W("Resolução").c_str(), "VidLabel1",
                              kResPresets));
        r.kind = CfgKind::Preset;
        r.written = false;
    }
    // Only the written value is trimmed. The change check compares the raw text, so adding a blank
    // to "640" counts as a change, though the value to write is still "640".
    add(Edit("Video", "VIDEO", "WIDTH", "EditVidResW", "Width", "VidLabel2")).trimmed = true;
    add(Edit("Video", "VIDEO", "HEIGHT", "EditVidResH", "Height", "VidLabel3")).trimmed = true;
    add(Combo("Video", "VIDEO", "DEPTH", "ComboVidDepth", "Bits       ", "VidLabel4", kDepth));
    add(Combo("Video", "VIDEO", "STRETCH", "ComboVidStretch", "Stretch", "VidLabel5", kOnOff));
    add(Combo("Video", "VIDEO", "DOUBLERES", "ComboVidDouble", "DoubleRes", "VidLabel6", kDouble));
    add(Combo("Video", "VIDEO", "VESAMODE", "ComboVidVesa", "Vesamode", "VidLabel7", kVesa));
    add(Combo("Video", "VIDEO", "VRETRACE", "ComboVidVert", "VRetrace", "VidLabel8", kOnOff));

    // [SOUND]
    add(Combo("Sound", "SOUND", "SOUND", "ComboSndSound", "Sound", "SndLabel1", kOnOff));
    add(Combo("Sound", "SOUND", "WAVDEVICE", "ComboSndWavDevice", "WavDevice", "SndLabel2",
              kWavDevice));
    add(Edit("Sound", "SOUND", "WAVVOLUME", "EditSndWavVol", "WavVolume", "SndLabel3"));
    add(Count("Sound", "SOUND", "WAVCHANNELS", "ComboSndWavChannels", "WavChannels", "SndLabel4"));
    add(Combo("Sound", "SOUND", "STEREOEFFECTS", "ComboSndStereo", "StereoEffects", "SndLabel5",
              kOnOff));
    add(Combo("Sound", "SOUND", "MIDIDEVICE", "ComboSndMidiDevice", "MidiDevice", "SndLabel6",
              kMidiDevice));
    add(Edit("Sound", "SOUND", "MIDIVOLUME", "EditSndMidiVol", "MidiVolume", "SndLabel7"));
    add(Edit("Sound", "SOUND", "PANNINGWIDTH", "EditSndPanning", "PanningWidth", "SndLabel8"));
    add(Edit("Sound", "SOUND", "MODVOLUME", "EditSndModVol", "ModVolume", "SndLabel9"));
    add(Count("Sound", "SOUND", "MODVOICES", "ComboSndModVoices", "ModVoices", "SndLabel10"));
    add(Combo("Sound", "SOUND", "REVERSESTEREO", "ComboSndReverse", "ReverseStereo", "SndLabel11",
              kOnOff));
    add(Edit("Sound", "SOUND", "MP3VOLUME", "EditSndMP3Vol", "MP3Volume", "SndLabel12"));
    add(Edit("Sound", "SOUND", "CDAVOLUME", "EditSndCDAVol", "CDAVolume", "SndLabel13"));
    add(Edit("Sound", "SOUND", "MASTERWAVVOLUME", "EditSndMasterVol", "MasterWavVolume",
             "SndLabel14"));
    add(Combo("Sound", "SOUND", "PLAYMIDI", "ComboSndPlayMidi", "PlayMIDI", "SndLabel15", kOnOff));
    add(Combo("Sound", "SOUND", "PLAYMP3", "ComboSndPlayMP3", "PlayMP3", "SndLabel16", kOnOff));
    add(Combo("Sound", "SOUND", "PLAYMOD", "ComboSndPlayMod", "PlayMOD", "SndLabel17", kOnOff));
    add(Combo("Sound", "SOUND", "PLAYCDA", "ComboSndPlayCDA", "PlayCDA", "SndLabel18", kOnOff));

    // [MISC] and [ARCADE]
    add(Edit("Misc", "MISC", "PLAYERCACHE", "EditMiscPCache", "PlayerCache", "MiscLabel1"));
    add(Combo("Misc", "MISC", "BUFFEREDREAD", "ComboMiscBuff", "BufferedRead", "MiscLabel2",
              kOnOff));
    add(Combo("Arcade", "ARCADE", "AI.RANDOMCOLOR", "ComboArcAIColor", "AI.RandomColor",
              "ArcLabel1", kOnOff));
    add(Combo("Arcade", "ARCADE", "AI.CHEAT", "ComboArcAICheat", "AI.Cheat", "ArcLabel2", kOnOff));

    // [INPUT]
    add(UseFlag("P1.USEKEYBOARD", "CheckImpP1Key", "Teclado", "InpGroupBox1"));
    add(UseFlag("P2.USEKEYBOARD", "CheckImpP2Key", "Teclado", "InpGroupBox2"));
    add(UseFlag("P1.USEJOYSTICK", "CheckImpP1Joy", "Joystick", "InpGroupBox1"));
    add(UseFlag("P2.USEJOYSTICK", "CheckImpP2Joy", "Joystick", "InpGroupBox2"));
    add(Combo("Input", "INPUT", "P1.JOYSTICK.TYPE", "ComboImpJoyType1", "Tipo de Joystick",
              "InpLabel1", kJoyType))
        .group = "InpGroupBox1";
    add(Combo("Input", "INPUT", "P2.JOYSTICK.TYPE", "ComboImpJoyType2", "Tipo de Joystick",
              "InpLabel2", kJoyType))
        .group = "InpGroupBox2";
    add(Combo("Input", "INPUT", "FORCEFEEDBACK", "ComboImpFeedBack", "ForceFeedback", "InpLabel3",
              kOnOff));

    // [P1 KEYS], [P2 KEYS]: carried, never shown.
    static const char* const kKeys[] = {"JUMP", "CROUCH", "LEFT", "RIGHT", "A",     "B",   "C",
                                        "X",    "Y",      "Z",    "START", "GUARD", "RUN", "TURN"};
    // Both players use the same key names; the section decides whether a text goes to P1KeyValues
    // or P2KeyValues.
    for (const char* section : {"KEYS1", "KEYS2"}) {
        int i = 0;
        for (const char* key : kKeys) {
            CfgRow& r = add(Edit("Keys", section, key, "", "", ""));
            r.kind = CfgKind::KeyText;
            // Restarts at 0 for each player and is the slot in that player's key texts: A under
            // KEYS2 is P2KeyValues[4]. Reordering kKeys moves the slots as well as the lines of a
            // fresh file.
            r.keyIndex = i++;
        }
    }

    // [P1 JOYSTICK], [P2 JOYSTICK]: X, Y, Z in the left column, A, B, C in the right one,
    // Start below them.
    struct JoyKey {
        const char* key;
        const char* letter;
        // A string rather than a pointer, because some hints come from W, whose result would be
        // gone once the table is built.
        std::string hint;
        // The hint labels follow no pattern that could be computed, so the names for player 1 and
        // player 2 are both listed.
        const char* hint1;
        const char* hint2;
        int row, col;
    };
    // The array order sets the order of the lines in the file; the last two numbers alone set the
    // place on the page.
    const JoyKey joyKeys[] = {
        {"A", "A", "chute fraco", "Label58", "Label97", 0, 1},
        {"B", "B", W("chute médio"), "Label87", "Label99", 1, 1},
        {"C", "C", "chute forte", "Label88", "Label104", 2, 1},
        {"X", "X", "soco fraco", "Label55", "Label92", 0, 0},
        {"Y", "Y", W("soco médio"), "Label56", "Label93", 1, 0},
        {"Z", "Z", "soco forte", "Label57", "Label94", 2, 0},
        {"START", "Start", "", "", "", 3, 0},
    };
    for (int player = 1; player <= 2; ++player) {
        std::string pl = "P" + std::to_string(player);
        for (const JoyKey& k : joyKeys) {
            CfgRow r;
            r.page = "Keys";
            // For player 2 and X this gives section JOY2, control P2JOYX, label P2JoyLabelX and
            // hint label Label92.
            r.section = "JOY" + std::to_string(player);
            r.key = k.key;
            r.control = pl + "JOY" + k.key;
            r.label = k.letter;
            r.labelName = pl + "JoyLabel" + k.key;
            r.kind = CfgKind::Button;
            r.design = "";
            r.group = player == 1 ? "GroupBox3" : "GroupBox4";
            r.hint = k.hint;
            r.hintName = player == 1 ? k.hint1 : k.hint2;
            r.gridRow = k.row;
            r.gridCol = k.col;
            add(std::move(r));
        }
    }
    return rows;
}

}  // namespace

// The tag has to equal the section of its rows: a fresh file takes, under each header, just the
// rows whose section matches the tag.
const std::vector<CfgSection>& CfgSections() {
    static const std::vector<CfgSection> kSections = {
        {"OPTIONS", "[OPTIONS]"},  {"RULES", "[RULES]"},   {"CONFIG", "[CONFIG]"},
        {"DEBUG", "[DEBUG]"},      {"VIDEO", "[VIDEO]"},   {"SOUND", "[SOUND]"},
        {"MISC", "[MISC]"},        {"ARCADE", "[ARCADE]"}, {"INPUT", "[INPUT]"},
        {"KEYS1", "[P1 KEYS]"},    {"KEYS2", "[P2 KEYS]"}, {"JOY1", "[P1 JOYSTICK]"},
        {"JOY2", "[P2 JOYSTICK]"},
    };
    return kSections;
}

// The name is what CfgRow::page and CfgGroup::page refer to; the caption is separate, as "Keys"
// shows.
const std::vector<SubPage>& SetupSubPages() {
    static const std::vector<SubPage> kPages = {
        {"Options", "Options"}, {"Rules", "Rules"},
        {"Config", "Config"},   {"Debug", "Debug"},
        {"Video", "Video"},     {"Sound", "Sound"},
        {"Misc", "Misc"},       {"Arcade", "Arcade"},
        {"Input", "Input"},     {"Keys", "Keys / Joystick"},
    };
    return kPages;
}

const std::vector<CfgRow>& CfgRows() {
    static const std::vector<CfgRow> kRows = BuildRows();
    return kRows;
}

// Matches exactly, so the key has to come in upper case. The section is part of the lookup because
// names repeat: GAMESPEED is in both OPTIONS and CONFIG, and WAVVOLUME in OPTIONS and SOUND.
// Should a pair occur twice, emplace keeps the earlier row.
const CfgRow* FindCfgRow(const std::string& section, const std::string& key) {
    static const std::map<std::pair<std::string, std::string>, const CfgRow*> kIndex = [] {
        std::map<std::pair<std::string, std::string>, const CfgRow*> index;
        for (const CfgRow& r : CfgRows())
            if (!r.section.empty()) index.emplace(std::make_pair(r.section, r.key), &r);
        return index;
    }();
    auto it = kIndex.find({section, key});
    return it == kIndex.end() ? nullptr : it->second;
}

// Rows and pad buttons name their box by the first member. GroupBox1 and GroupBox2 hold only pad
// buttons, GroupBox3 and GroupBox4 the joystick rows.
const std::vector<CfgGroup>& CfgGroups() {
    static const std::vector<CfgGroup> kGroups = {
        {"InpGroupBox1", "Controle Player 1", "Input"},
        {"InpGroupBox2", "Controle Player 2", "Input"},
        {"GroupBox1", "Player 1 KeyBoard Config", "Keys"},
        {"GroupBox2", "Player 2 KeyBoard Config", "Keys"},
        {"GroupBox3", "Player 1 Joystick Config", "Keys"},
        {"GroupBox4", "Player 2 Joystick Config", "Keys"},
    };
    return kGroups;
}

const std::vector<KeyPadButton>& KeyPadButtons() {
    static const std::vector<KeyPadButton> kButtons = [] {
        std::vector<KeyPadButton> out;
        for (int player = 1; player <= 2; ++player) {
            std::string pl = "P" + std::to_string(player);
            std::string group = player == 1 ? "GroupBox1" : "GroupBox2";
            // The arrows in a cross, the seven keys beside them.
            out.push_back({pl + "UP", "", "", group, 0, 1});
            out.push_back({pl + "LEFT", "", "", group, 1, 0});
            out.push_back({pl + "RIGHT", "", "", group, 1, 2});
            out.push_back({pl + "DOWN", "", "", group, 2, 1});
            const std::pair<const char*, const char*> keys[] = {
                {"A", "A"}, {"B", "B"}, {"C", "C"},        {"X", "X"},
                {"Y", "Y"}, {"Z", "Z"}, {"START", "Start"}};
            int i = 0;
            for (const auto& [key, letter] : keys) {
                // Relies on the order of keys: A, B, C go to the middle row, X, Y, Z above them
                // and START below. Y has i = 4, so it lands in row 0, column 5. Columns start at
                // 4, which leaves column 3 empty beside the arrows.
                int row = i < 3 ? 1 : i < 6 ? 0 : 2;
                int col = i < 6 ? 4 + (i % 3) : 4;
                out.push_back({pl + "KEY" + key, letter, pl + "KeyLabel" + key, group, row, col});
                ++i;
            }
        }
        return out;
    }();
    return kButtons;
}

}  // namespace quarlen
