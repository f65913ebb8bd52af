/*
 * Describes three INI-like files to the shared parser as static data: a syntax lists the section
 * headers, and a key table pairs each known key with its section tag and value rule. A Parse
 * function hands a file's bytes and the matching syntax to IniDocument::Parse, which files each
 * line under a header by its position in that list. The key tables take no part in parsing, so a
 * key missing from them still stays in the document. The section tags join the two halves: a tag
 * in a key table has to match one in the syntax exactly, capitals included.
 */
#include "formats/engine_files.h"

#include <utility>

namespace quarlen {

namespace {

// A key is known by its section and name together. GAMESPEED stands under both OPTIONS and CONFIG
// with different rules, and WAVVOLUME, MIDIVOLUME and MP3VOLUME under both OPTIONS and SOUND, so a
// lookup by name alone would mix them up.
std::vector<FormatKey> BuildMugenCfgKeys() {
    // Volumes run to 255 in real files, and -1 stands for "off" in some.
    const ValueRule volume = Whole();
    const ValueRule flag = FlagValue();
    // The fixed rows come first and the repeated player rows are appended below, which is why this
    // is a named vector and not returned directly.
    std::vector<FormatKey> keys = {
        {"OPTIONS", "LIFE", Whole(0)},
        {"OPTIONS", "TIME", Whole(-1)},
        {"OPTIONS", "GAMESPEED", Whole(-9, 9)},
        {"OPTIONS", "TEAM.1VS2LIFE", Whole(0)},
        {"OPTIONS", "TEAM.LOSEONKO", Whole()},
        {"OPTIONS", "MOTIF", FileValue()},
        {"OPTIONS", "WAVVOLUME", volume},
        {"OPTIONS", "MIDIVOLUME", volume},
        {"OPTIONS", "MP3VOLUME", volume},
        {"RULES", "GAMETYPE", TextValue()},
        {"RULES", "DEFAULT.ATTACK.LIFETOPOWERMUL", Decimal()},
        {"RULES", "DEFAULT.GETHIT.LIFETOPOWERMUL", Decimal()},
        {"RULES", "SUPER.TARGETDEFENCEMUL", Decimal()},
        {"CONFIG", "GAMESPEED", Whole(1)},
        {"CONFIG", "DRAWSHADOWS", flag},
        {"CONFIG", "HELPERFRAMEEFFECTS", flag},
        {"CONFIG", "FIRSTRUN", flag},
        {"DEBUG", "DEBUG", flag},
        {"DEBUG", "SPEEDUP", flag},
        {"DEBUG", "STARTSTAGE", FileValue()},
        {"VIDEO", "WIDTH", Whole(1)},
        {"VIDEO", "HEIGHT", Whole(1)},
        {"VIDEO", "DEPTH", ChoiceOf({"8", "16", "24", "32"})},
        {"VIDEO", "STRETCH", flag},
        {"VIDEO", "DOUBLERES", Whole(0)},
        // "1" is VESA1 and "3" VESA3; the page offers the two VESA2 modes.
        {"VIDEO", "VESAMODE", ChoiceOf({"1", "LINEAR", "BANKED", "3"})},
        {"VIDEO", "VRETRACE", flag},
        {"SOUND", "SOUND", flag},
        {"SOUND", "WAVDEVICE",
         ChoiceOf({"NONE", "AUTO", "SB", "SB10", "SB15", "SB20", "SBPRO", "SB16", "AUDIODRIVE"})},
        {"SOUND", "WAVVOLUME", volume},
        {"SOUND", "WAVCHANNELS", Whole(0)},
        {"SOUND", "STEREOEFFECTS", flag},
        {"SOUND", "MIDIDEVICE",
         ChoiceOf(
             {"NONE", "AUTO", "ADLIB", "OPL2", "2XOPL2", "OPL3", "SB", "MPU", "DIGMID", "AWE32"})},
        {"SOUND", "MIDIVOLUME", volume},
        {"SOUND", "PANNINGWIDTH", Whole(0)},
        {"SOUND", "MODVOLUME", volume},
        {"SOUND", "MODVOICES", Whole(0)},
        {"SOUND", "REVERSESTEREO", flag},
        {"SOUND", "MP3VOLUME", volume},
        {"SOUND", "CDAVOLUME", volume},
        {"SOUND", "MASTERWAVVOLUME", volume},
        {"SOUND", "PLAYMIDI", flag},
        {"SOUND", "PLAYMP3", flag},
        {"SOUND", "PLAYMOD", flag},
        {"SOUND", "PLAYCDA", flag},
        {"MISC", "PLAYERCACHE", Whole(0)},
        {"MISC", "BUFFEREDREAD", flag},
        {"ARCADE", "AI.RANDOMCOLOR", flag},
        {"ARCADE", "AI.CHEAT", flag},
        {"INPUT", "P1.USEKEYBOARD", flag},
        {"INPUT", "P2.USEKEYBOARD", flag},
        {"INPUT", "P1.USEJOYSTICK", flag},
        {"INPUT", "P2.USEJOYSTICK", flag},
        {"INPUT", "P1.JOYSTICK.TYPE", Whole(0)},
        {"INPUT", "P2.JOYSTICK.TYPE", Whole(0)},
        {"INPUT", "FORCEFEEDBACK", flag},
    };
    // The keyboard keys are carried as the file has them; the joystick buttons are button
    // numbers, or empty for none.
    for (std::string_view section : {"KEYS1", "KEYS2"})
        for (std::string_view key : {"JUMP", "CROUCH", "LEFT", "RIGHT", "A", "B", "C", "X", "Y",
                                     "Z", "START", "GUARD", "RUN", "TURN"})
            keys.push_back({section, key, TextValue()});
    // The joysticks have 7 names each against the keyboards' 14, with no directions, GUARD, RUN or
    // TURN, so the two loops add 28 and then 14 rows.
    for (std::string_view section : {"JOY1", "JOY2"})
        for (std::string_view key : {"A", "B", "C", "X", "Y", "Z", "START"})
            keys.push_back({section, key, TextValue()});
    return keys;
}

// The rows cover the seven sections whose lines are split into keys. The background sections are
// carried whole, so a row for one of them would never match a line.
std::vector<FormatKey> BuildSystemDefKeys() {
    // Each rule is made once and shared by name: changing font here changes every FONT row of the
    // select, versus and win screens together, though not FONT1 to FONT9, which are files.
    const ValueRule pair = WholeList(2), font = WholeList(4), whole = Whole(), flag = FlagValue();
    const ValueRule scale = Decimal(2), file = FileValue();
    return {
        {"FILES", "SPR", file},
        {"FILES", "SND", file},
        {"FILES", "FIGHT", file},
        {"FILES", "SELECT", file},
        {"FILES", "FONT1", file},
        {"FILES", "FONT2", file},
        {"FILES", "FONT3", file},
        {"FILES", "FONT4", file},
        {"FILES", "FONT5", file},
        {"FILES", "FONT6", file},
        {"FILES", "FONT7", file},
        {"FILES", "FONT8", file},
        {"FILES", "FONT9", file},
        {"MUSIC", "TITLE.BGM", file},
        {"MUSIC", "SELECT.BGM", file},
        {"MUSIC", "VS.BGM", file},
        {"TITLE INFO", "CURSOR.MOVE.SND", pair},
        {"TITLE INFO", "CURSOR.DONE.SND", pair},
        {"TITLE INFO", "CANCEL.SND", pair},
        {"SELECT INFO", "ROWS", Whole(0)},
        {"SELECT INFO", "COLUMNS", Whole(0)},
        {"SELECT INFO", "WRAPPING", flag},
        {"SELECT INFO", "POS", pair},
        {"SELECT INFO", "SHOWEMPTYBOXES", flag},
        {"SELECT INFO", "MOVEOVEREMPTYBOXES", flag},
        {"SELECT INFO", "CELL.SIZE", pair},
        {"SELECT INFO", "CELL.SPACING", pair},
        {"SELECT INFO", "CELL.BG.SPR", pair},
        {"SELECT INFO", "CELL.RANDOM.SPR", pair},
        {"SELECT INFO", "CELL.RANDOM.SWITCHTIME", whole},
        {"SELECT INFO", "P1.CURSOR.STARTCELL", pair},
        {"SELECT INFO", "P1.CURSOR.ACTIVE.SPR", pair},
        {"SELECT INFO", "P1.CURSOR.ACTIVE.ANIM", pair},
        {"SELECT INFO", "P1.CURSOR.DONE.SPR", pair},
        {"SELECT INFO", "P1.CURSOR.MOVE.SND", pair},
        {"SELECT INFO", "P1.CURSOR.DONE.SND", pair},
        {"SELECT INFO", "P2.CURSOR.STARTCELL", pair},
        {"SELECT INFO", "P2.CURSOR.ACTIVE.SPR", pair},
        {"SELECT INFO", "P2.CURSOR.ACTIVE.ANIM", pair},
        {"SELECT INFO", "P2.CURSOR.DONE.SPR", pair},
        {"SELECT INFO", "P2.CURSOR.BLINK", flag},
        {"SELECT INFO", "P2.CURSOR.MOVE.SND", pair},
        {"SELECT INFO", "P2.CURSOR.DONE.SND", pair},
        {"SELECT INFO", "CANCEL.SND", pair},
        {"SELECT INFO", "PORTRAIT.OFFSET", pair},
        {"SELECT INFO", "PORTRAIT.SCALE", scale},
        {"SELECT INFO", "TITLE.OFFSET", pair},
        {"SELECT INFO", "TITLE.FONT", font},
        {"SELECT INFO", "P1.FACE.OFFSET", pair},
        {"SELECT INFO", "P1.FACE.SCALE", scale},
        {"SELECT INFO", "P2.FACE.OFFSET", pair},
        {"SELECT INFO", "P2.FACE.SCALE", scale},
        {"SELECT INFO", "P1.NAME.OFFSET", pair},
        {"SELECT INFO", "P1.NAME.FONT", font},
        {"SELECT INFO", "P2.NAME.OFFSET", pair},
        {"SELECT INFO", "P2.NAME.FONT", font},
        {"SELECT INFO", "STAGE.POS", pair},
        {"SELECT INFO", "STAGE.ACTIVE.FONT", font},
        {"SELECT INFO", "STAGE.ACTIVE2.FONT", font},
        {"SELECT INFO", "STAGE.DONE.FONT", font},
        {"VS SCREEN", "TIME", whole},
        {"VS SCREEN", "P1.POS", pair},
        {"VS SCREEN", "P2.POS", pair},
        {"VS SCREEN", "P1.NAME.POS", pair},
        {"VS SCREEN", "P1.NAME.FONT", font},
        {"VS SCREEN", "P2.NAME.POS", pair},
        {"VS SCREEN", "P2.NAME.FONT", font},
        {"WIN SCREEN", "WINTEXT.TEXT", TextValue()},
        {"WIN SCREEN", "WINTEXT.FONT", font},
        {"WIN SCREEN", "WINTEXT.OFFSET", pair},
        {"WIN SCREEN", "WINTEXT.DISPLAYTIME", whole},
        {"WIN SCREEN", "WINTEXT.LAYERNO", whole},
        {"WIN SCREEN", "FADEIN.TIME", whole},
        {"WIN SCREEN", "POSE.TIME", whole},
        {"WIN SCREEN", "FADEOUT.TIME", whole},
        {"OPTION INFO", "CURSOR.MOVE.SND", pair},
        {"OPTION INFO", "CURSOR.DONE.SND", pair},
        {"OPTION INFO", "CANCEL.SND", pair},
    };
}

// FILES is the one section of fight.def that is split into keys; the display sections are reached
// as lists of lines instead.
std::vector<FormatKey> BuildFightDefKeys() {
    std::vector<FormatKey> keys;
    // The capitals are for lookup, which ignores case. When a key is added to a file, its spelling
    // follows that file: where most keys of the section are in mixed case, FIGHTFX.SFF is written
    // as "Fightfx.Sff".
    for (std::string_view key :
         {"SFF", "SND", "FONT1", "FONT2", "FONT3", "FONT4", "FONT5", "FONT6", "FONT7", "FONT8",
          "FONT9", "FIGHTFX.SFF", "FIGHTFX.AIR", "COMMON.SND"})
        keys.push_back({"FILES", key, FileValue()});
    return keys;
}

}  // namespace

// The tag differs from the header text for the four player sections. A line "[P1 Keys]" matches
// the prefix at position 9 whatever its case, and its section is then asked for as KEYS1.
const IniSyntax& MugenCfgSyntax() {
    // A document keeps a pointer to its syntax, not a copy, so the syntax has to outlive every
    // document parsed with it; a static does. The position of a header also serves as its bit in a
    // 64-bit mask, and Parse throws for a syntax with more than 64 headers.
    static const IniSyntax kSyntax{"mugen.cfg",
                                   {{"[OPTIONS]", "OPTIONS"},
                                    {"[RULES]", "RULES"},
                                    {"[CONFIG]", "CONFIG"},
                                    {"[DEBUG]", "DEBUG"},
                                    {"[VIDEO]", "VIDEO"},
                                    {"[SOUND]", "SOUND"},
                                    {"[MISC]", "MISC"},
                                    {"[ARCADE]", "ARCADE"},
                                    {"[INPUT]", "INPUT"},
                                    {"[P1 KEYS]", "KEYS1"},
                                    {"[P2 KEYS]", "KEYS2"},
                                    {"[P1 JOYSTICK]", "JOY1"},
                                    {"[P2 JOYSTICK]", "JOY2"}}};
    return kSyntax;
}

// The table is built on the first call and shared afterwards, so references to its rows stay valid
// while the program runs.
const std::vector<FormatKey>& MugenCfgKeys() {
    static const std::vector<FormatKey> kKeys = BuildMugenCfgKeys();
    return kKeys;
}

// Takes the bytes by value so that a caller can move them in; the document then owns them. Throws
// std::length_error for a file of 4 GB or so, because lines hold 32-bit offsets.
IniDocument ParseMugenCfg(std::string bytes) {
    return IniDocument::Parse(std::move(bytes), MugenCfgSyntax());
}

// The order is the readers': a header is the first of these its line begins with.
const IniSyntax& SystemDefSyntax() {
    // The third field marks a carried section, whose lines are kept but not split into key and
    // value. An unlisted header does not end the section above it: "[SelectBG 0]" after
    // "[SelectBGdef]" stays under SELECTBGDEF until the next listed header. Dropping an entry here
    // would therefore hand its lines to the section before it.
    static const IniSyntax kSyntax{"system.def",
                                   {{"[FILES]", "FILES"},
                                    {"[MUSIC]", "MUSIC"},
                                    {"[TITLE INFO]", "TITLE INFO"},
                                    {"[TITLEBGDEF]", "TITLEBGDEF", true},
                                    {"[SELECT INFO]", "SELECT INFO"},
                                    {"[SELECTBGDEF]", "SELECTBGDEF", true},
                                    {"[VS SCREEN]", "VS SCREEN"},
                                    {"[VERSUSBGDEF]", "VERSUSBGDEF", true},
                                    {"[WIN SCREEN]", "WIN SCREEN"},
                                    {"[OPTION INFO]", "OPTION INFO"},
                                    {"[OPTIONBGDEF]", "OPTIONBGDEF", true}}};
    return kSyntax;
}

const std::vector<FormatKey>& SystemDefKeys() {
    static const std::vector<FormatKey> kKeys = BuildSystemDefKeys();
    return kKeys;
}

// Lines above the first listed header belong to no section: they have an empty tag, are not split
// into keys, and are still printed back.
IniDocument ParseSystemDef(std::string bytes) {
    return IniDocument::Parse(std::move(bytes), SystemDefSyntax());
}

// Each prefix includes its closing bracket, so "[TIME]" does not match a line "[TIME OVER]", and
// no header here can be taken for another. Text after the bracket, such as a comment, does not
// prevent a match.
const IniSyntax& FightDefSyntax() {
    // With these sections carried, a line "pos = 10,20" under "[Lifebar]" is not found as a key;
    // list and setList read and replace such lines whole. Clearing the flag would make them keys,
    // and hasComment, find and removeKey would start to see them.
    static const IniSyntax kSyntax{"fight.def",
                                   {{"[FILES]", "FILES"},
                                    {"[LIFEBAR]", "LIFEBAR", true},
                                    {"[TEAM LIFEBAR]", "TEAM LIFEBAR", true},
                                    {"[POWERBAR]", "POWERBAR", true},
                                    {"[FACE]", "FACE", true},
                                    {"[TEAM FACE]", "TEAM FACE", true},
                                    {"[NAME]", "NAME", true},
                                    {"[TEAM NAME]", "TEAM NAME", true},
                                    {"[TIME]", "TIME", true},
                                    {"[COMBO]", "COMBO", true},
                                    {"[ROUND]", "ROUND", true},
                                    {"[WINICON]", "WINICON", true}}};
    return kSyntax;
}

// Holds only the FILES rows, so walking this table does not visit the display sections.
const std::vector<FormatKey>& FightDefKeys() {
    static const std::vector<FormatKey> kKeys = BuildFightDefKeys();
    return kKeys;
}

// Until something is edited, the document prints exactly the bytes given here, including spacing,
// comments and line ends.
IniDocument ParseFightDef(std::string bytes) {
    return IniDocument::Parse(std::move(bytes), FightDefSyntax());
}

// Turns a tag back into header text: KEYS1 in the mugen.cfg syntax gives "[P1 KEYS]". The result
// is a view into the syntax's own string, so it lasts only as long as that syntax.
std::string_view SectionHeader(const IniSyntax& syntax, std::string_view tag) {
    // The comparison is exact, so "keys1" finds nothing. Were two headers to share a tag, the
    // earlier one would be returned, the same one IniDocument::setValue picks when it is given no
    // header.
    for (const IniHeader& h : syntax.headers)
        if (h.tag == tag) return h.prefix;
    // An empty result can be passed on to IniDocument::setValue, which then looks for the header
    // itself and returns false, adding nothing, if its syntax lacks the tag too.
    return {};
}

}  // namespace quarlen
