/*
 * Holds the fixed tables that tie each key of the motif's system.def to the field, label and tab
 * page it is edited through. Small builders fill in the parts that file rows share, and the
 * section table combines their output with rows written out by hand. Callers get const references
 * to tables built on first use, so nothing here changes afterwards and no set-up call is needed.
 * The tab list is a separate table joined to the sections only by matching name strings. The
 * preview's field list is not stored but filtered out of the section table on request.
 */
#include "motif/system_table.h"

#include "motif/font_slots.h"

namespace quarlen {

namespace {

// Short names keep a table row on one line. Text is already the default of SysKey::value, but rows
// are filled by position, so T has to be written wherever a picker or preview flag follows it.
constexpr SysValue T = SysValue::Text;
constexpr SysValue S = SysValue::Switch;

// Builds a row for a file picked from PickBase::Data. It takes no clear button, unlike Music and
// the font rows, so the picker's fourth value keeps its default.
SysKey DataFile(const char* key, const char* control, const char* label, const char* button,
                const char* filter) {
    // The last two values are preview and upperCase. The false is there only to reach upperCase by
    // position; dropping it would mark the row as a preview field instead, and PreviewFields would
    // then return it.
    return {key,   control, label, "Files", SysValue::Path, {button, PickBase::Data, filter},
            false, true};
}

// Builds a row for a music file, picked from PickBase::Engine and given a clear button. It differs
// from DataFile in its tab, its pick base and its letter case.
SysKey Music(const char* key, const char* control, const char* label, const char* button,
             const char* clear) {
    // The list stops after the picker, so preview and upperCase both stay false and the field does
    // not force upper case.
    return {key,     control,        label,
            "Music", SysValue::Path, {button, PickBase::Engine, kMusicFilter, clear}};
}

// Returns the rows of [FILES]: the four data files first, then one row per font slot. This order
// is the order the keys are written in.
std::vector<SysKey> FilesKeys() {
    std::vector<SysKey> keys = {
        DataFile("SPR", "SysEditSpr", "Sprites", "BitBtn1", kSpritesFilter),
        DataFile("SND", "SysEditSnd", "Sounds", "BitBtn2", kSoundsFilter),
        DataFile("FIGHT", "SysEditFight", "Fight", "BitBtn3", kDefinitionsFilter),
        DataFile("SELECT", "SysEditSelect", "Select", "BitBtn4", kDefinitionsFilter),
    };
    // The order of kFontSlots decides the order of the font rows, and a slot added there gets its
    // row here without further change. SysKey stores bare pointers, so the slots' strings must
    // live as long as the table. These rows use SysValue::Font rather than Path, so a blank font
    // is left out of the file instead of being written empty.
    for (const FontSlot& f : kFontSlots)
        keys.push_back({f.key,
                        f.motif.field,
                        f.label,
                        "Files",
                        SysValue::Font,
                        {f.motif.button, PickBase::Engine, kFontsFilter, f.motif.clear}});
    return keys;
}

// Sub-tabs of the "Select Screen" tab.
const char* const kGeneral = "SysSelInfo";
// Both strings must equal a SysTab name in SystemTabs, where these pages sit in PageControl5.
// Renaming one here alone would leave its rows pointing at a page that list does not have.
const char* const kPlayer = "SysPlayer";

}  // namespace

// A key is unique only within its section: CANCEL.SND stands in TITLE INFO, SELECT INFO and OPTION
// INFO. The control names tell them apart (SysEditTitleCancel, SysEditCancelSnd,
// SysOptEditCancelSnd), so look a row up by section and key, or by control.
const std::vector<SysSection>& SystemSections() {
    // Built once, on the first call. A section fills either header and keys, or memo and the
    // values that go with it; carried() tells them apart by memo alone. Designated initializers
    // must follow the declaration order in SysSection, and whatever is left out keeps its default.
    // In key rows, "{}, true" is an empty picker followed by the preview flag. Moving a section
    // changes the written file, and a joined one must stay right behind its partner, as
    // SELECTBGDEF does behind SELECT INFO.
    static const std::vector<SysSection> kSections = {
        {.tag = "FILES", .header = "[FILES]", .keys = FilesKeys()},
        {.tag = "MUSIC",
         .header = "[MUSIC]",
         .keys =
             {
                 Music("TITLE.BGM", "SysEditTitleMusic", "Title Music Backgound", "BitBtn5",
                       "Button14"),
                 Music("SELECT.BGM", "SysEditSelectMusic", "Select Music Backgound", "BitBtn6",
                       "Button15"),
                 Music("VS.BGM", "SysEditVsMusic", "Versus Music Backgound", "BitBtn7", "Button16"),
             }},
        {.tag = "TITLE INFO",
         .header = "[TITLE INFO]",
         .keys =
             {
                 {"CURSOR.MOVE.SND", "SysEditTitleMove", "Cursor Move Sound", "Title", T},
                 {"CURSOR.DONE.SND", "SysEditTitleDone", "Cursor Done Sound", "Title", T},
                 {"CANCEL.SND", "SysEditTitleCancel", "Cancel Sound", "Title", T},
             }},
        {.tag = "TITLEBGDEF",
         .memo = "MemoTitleBG",
         .canonical = "[TitleBGdef]",
         .memoLabel = "Background",
         .memoLabelName = "LabelMemoTitleBG",
         .tab = "Title"},
        {.tag = "SELECT INFO",
         .header = "[SELECT INFO]",
         .keys =
             {
                 {"ROWS", "SysSelEditRows", "Rows", kGeneral, T, {}, true},
                 {"COLUMNS", "SysSelEditColumns", "Columns", kGeneral, T, {}, true},
                 {"WRAPPING", "SysComboWrapping", "Wrapping", kGeneral, S},
                 {"POS", "SysSelEditPos", "Position", kGeneral, T, {}, true},
                 {"SHOWEMPTYBOXES", "SysComboShowEmpty", "Show Empty Boxes", kGeneral, S},
                 {"MOVEOVEREMPTYBOXES", "SysComboMoveEmpty", "Move Over Empty Boxes", kGeneral, S},
                 {"CELL.SIZE", "SysEditCellSize", "cell.size", kGeneral, T, {}, true},
                 {"CELL.SPACING", "SysEditCellSpacing", "cell.spacing", kGeneral, T, {}, true},
                 {"CELL.BG.SPR", "SysEditCellBgSpr", "cell.bg.spr", kGeneral, T},
                 {"CELL.RANDOM.SPR", "SysEditCellRandSpr", "cell.random.spr", kGeneral, T},
                 {"CELL.RANDOM.SWITCHTIME", "SysEditCellRandTime", "cell.random.switchtime",
                  kGeneral, T},
                 {"P1.CURSOR.STARTCELL", "SysEditP1StartCell", "p1.cursor.startcell", kPlayer, T},
                 {"P1.CURSOR.ACTIVE.SPR", "SysEditP1ActiveSpr", "p1.cursor.active.spr", kPlayer, T},
                 {"P1.CURSOR.ACTIVE.ANIM", "SysEditP1ActiveAnim", "p1.cursor.active.anim", kPlayer,
                  T},
                 {"P1.CURSOR.DONE.SPR", "SysEditP1DoneSpr", "p1.cursor.done.spr", kPlayer, T},
                 {"P1.CURSOR.MOVE.SND", "SysEditP1MoveSnd", "p1.cursor.move.snd", kPlayer, T},
                 {"P1.CURSOR.DONE.SND", "SysEditP1DoneSnd", "p1.cursor.done.snd", kPlayer, T},
                 {"P2.CURSOR.STARTCELL", "SysEditP2StartCell", "p2.cursor.startcell", kPlayer, T},
                 {"P2.CURSOR.ACTIVE.SPR", "SysEditP2ActiveSpr", "p2.cursor.active.spr", kPlayer, T},
                 {"P2.CURSOR.ACTIVE.ANIM", "SysEditP2ActiveAnim", "p2.cursor.active.anim", kPlayer,
                  T},
                 {"P2.CURSOR.DONE.SPR", "SysEditP2DoneSpr", "p2.cursor.done.spr", kPlayer, T},
                 {"P2.CURSOR.BLINK", "SysComboP2Blink", "p2.cursor.blink", kPlayer, S},
                 {"P2.CURSOR.MOVE.SND", "SysEditP2MoveSnd", "p2.cursor.move.snd", kPlayer, T},
                 {"P2.CURSOR.DONE.SND", "SysEditP2DoneSnd", "p2.cursor.done.snd", kPlayer, T},
                 {"CANCEL.SND", "SysEditCancelSnd", "cancel.snd", kGeneral, T},
                 {"PORTRAIT.OFFSET", "SysEditPortOffset", "portrait.offset", kGeneral, T},
                 {"PORTRAIT.SCALE", "SysEditPortScale", "portrait.scale", kGeneral, T, {}, true},
                 {"TITLE.OFFSET", "SysEditTitleOffset", "title.offset", kGeneral, T},
                 {"TITLE.FONT", "SysEditTitleFont", "title.font", kGeneral, T},
                 {"P1.FACE.OFFSET", "SysEditP1FaceOffset", "p1.face.offset", kPlayer, T, {}, true},
                 {"P1.FACE.SCALE", "SysEditP1FaceScale", "p1.face.scale", kPlayer, T, {}, true},
                 {"P2.FACE.OFFSET", "SysEditP2FaceOffset", "p2.face.offset", kPlayer, T, {}, true},
                 {"P2.FACE.SCALE", "SysEditP2FaceScale", "p2.face.scale", kPlayer, T, {}, true},
                 {"P1.NAME.OFFSET", "SysEditP1NameOffset", "p1.name.offset", kPlayer, T},
                 {"P1.NAME.FONT", "SysEditP1NameFont", "p1.name.font", kPlayer, T},
                 {"P2.NAME.OFFSET", "SysEditP2NameOffset", "p2.name.offset", kPlayer, T},
                 {"P2.NAME.FONT", "SysEditP2NameFont", "p2.name.font", kPlayer, T},
                 {"STAGE.POS", "SysEditStagePos", "stage.pos", kGeneral, T},
                 {"STAGE.ACTIVE.FONT", "SysEditStageActiveFont", "stage.active.font", kGeneral, T},
                 {"STAGE.ACTIVE2.FONT", "SysEditStageActive2Font", "stage.active2.font", kGeneral,
                  T},
                 {"STAGE.DONE.FONT", "SysEditStageDoneFont", "stage.done.font", kGeneral, T},
             }},
        {.tag = "SELECTBGDEF",
         .memo = "MemoSelectBG",
         .canonical = "[SelectBGdef]",
         .memoLabel = "Select Background",
         .memoLabelName = "LabelMemoSelectBG",
         .tab = "SysSelBG",
         .joined = true},
        {.tag = "VS SCREEN",
         .header = "[VS SCREEN]",
         .keys =
             {
                 {"TIME", "SysEditVsTime", "Time", "Versus", T},
                 {"P1.POS", "SysEditVsP1Pos", "p1.pos", "Versus", T},
                 {"P2.POS", "SysEditVsP2Pos", "p2.pos", "Versus", T},
                 {"P1.NAME.POS", "SysEditVsP1NamePos", "p1.name.pos", "Versus", T},
                 {"P1.NAME.FONT", "SysEditVsP1NameFont", "p1.name.font", "Versus", T},
                 {"P2.NAME.POS", "SysEditVsP2NamePos", "p2.name.pos", "Versus", T},
                 {"P2.NAME.FONT", "SysEditVsP2NameFont", "p2.name.font", "Versus", T},
             }},
        {.tag = "VERSUSBGDEF",
         .memo = "MemoVersusBG",
         .canonical = "[VersusBGdef]",
         .memoLabel = "Background",
         .memoLabelName = "LabelMemoVersusBG",
         .tab = "Versus",
         .joined = true},
        {.tag = "WIN SCREEN",
         .header = "[WIN SCREEN]",
         .keys =
             {
                 {"WINTEXT.TEXT", "SysEditWinText", "wintext.text", "Win", T},
                 {"WINTEXT.FONT", "SysEditWinTextFont", "wintext.font", "Win", T},
                 {"WINTEXT.OFFSET", "SysEditWinTextOffset", "wintext.offset", "Win", T},
                 {"WINTEXT.DISPLAYTIME", "SysEditWinTextDisplaytime", "wintext.displaytime", "Win",
                  T},
                 {"WINTEXT.LAYERNO", "SysEditWinTextLayerno", "wintext.layerno", "Win", T},
                 {"FADEIN.TIME", "SysEditFadeinTime", "fadein.time", "Win", T},
                 {"POSE.TIME", "SysEditPoseTime", "pose.time", "Win", T},
                 {"FADEOUT.TIME", "SysEditFadeOut", "fadeout.time", "Win", T},
             }},
        {.tag = "OPTION INFO",
         .header = "[OPTION INFO]",
         .keys =
             {
                 {"CURSOR.MOVE.SND", "SysEditMoveSnd", "Cursor Move Sound", "TabSheet1", T},
                 {"CURSOR.DONE.SND", "SysEditDoneSnd", "Cursor Done Sound", "TabSheet1", T},
                 {"CANCEL.SND", "SysOptEditCancelSnd", "Cancel Sound", "TabSheet1", T},
             }},
        {.tag = "OPTIONBGDEF",
         .memo = "MemoOptionBG",
         .canonical = "[OptionBGdef]",
         .memoLabel = "Background",
         .memoLabelName = "LabelMemoOptionBG",
         .tab = "TabSheet1"},
    };
    return kSections;
}

// Lists the pages of both page controls. A row's tab in SystemSections refers to the name here,
// not the caption: "TabSheet1" is the page captioned "Options Screen".
const std::vector<SysTab>& SystemTabs() {
    // SysSelect comes before the four PageControl5 pages of the Select Screen. No section or key
    // names SysSelect or Preview as its tab, so walking the section table alone would miss those
    // two pages.
    static const std::vector<SysTab> kTabs = {
        {"Files", "Files", "SysPageControl"},
        {"Music", "Music", "SysPageControl"},
        {"Title", "Title Screen", "SysPageControl"},
        {"SysSelect", "Select Screen", "SysPageControl"},
        {"SysSelInfo", "Geral", "PageControl5"},
        {"SysPlayer", "Player", "PageControl5"},
        {"SysSelBG", "Background", "PageControl5"},
        {"Preview", "Screen Preview", "PageControl5"},
        {"Versus", "Versus Screen", "SysPageControl"},
        {"Win", "Win Screen", "SysPageControl"},
        {"TabSheet1", "Options Screen", "SysPageControl"},
    };
    return kTabs;
}

// Only puts the prefix in front and does not check that the control exists. The memoLabelName
// values of the carried sections are spelled out in the table but follow the same pattern, as
// "MemoTitleBG" and "LabelMemoTitleBG" show.
std::string FieldLabelName(const std::string& control) {
    return "Label" + control;
}

// Returns control names, not keys, in a new vector on each call. The first is "SysSelEditRows" and
// the last "SysEditP2FaceScale".
std::vector<std::string> PreviewFields() {
    std::vector<std::string> out;
    // All sections are walked, though only SELECT INFO has flagged rows at present; a flag set
    // elsewhere would add that field too. Carried sections have no keys and add nothing.
    for (const SysSection& s : SystemSections())
        for (const SysKey& k : s.keys)
            if (k.preview) out.push_back(k.control);
    return out;
}

}  // namespace quarlen
