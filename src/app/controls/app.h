/*
 * Gives compile-time ids to a set of controls by wrapping each one's name in a ControlId. The id
 * holds only a view of its literal, which lives for the whole run, so copies stay valid and
 * nothing is allocated. Being inline constexpr, the constants can sit in a header included by many
 * sources and be used in static tables without depending on initialization order. Comparison goes
 * by the literal's text, not by the constant's identifier: renaming a constant changes only the
 * code that uses it, while editing its literal makes it a different id.
 */
#pragma once
// The controls app/ defines, each named once; code and tests name a control
// through these constants.
#include "app/control_id.h"

namespace quarlen::ctl {

// clang-format off
inline constexpr ControlId AddonAdd{"Button1"};
// Entries are sorted by constant name, so the literals run out of order: Button4 comes before
// Button3 below.
inline constexpr ControlId AddonDelete{"Button2"};
inline constexpr ControlId AddonEditButtons{"Panel2"};
inline constexpr ControlId AddonExampleFile{"Label12"};
inline constexpr ControlId AddonExampleFolder{"Label13"};
inline constexpr ControlId AddonFolderNote{"Label11"};
inline constexpr ControlId AddonGrid{"StringGrid3"};
inline constexpr ControlId AddonImportantNote{"Label14"};
inline constexpr ControlId AddonLoad{"Button4"};
inline constexpr ControlId AddonPlay{"Button3"};
inline constexpr ControlId AddonPlayButtons{"Panel3"};
inline constexpr ControlId AddonRestoreNote{"Label20"};
inline constexpr ControlId Addons{"Addons"};
inline constexpr ControlId BackupGroup{"GroupBox8"};
inline constexpr ControlId BackupRecreateNote{"Label51"};
inline constexpr ControlId CheckAddons{"CheckAddons"};
inline constexpr ControlId CompatLabel{"LabelCompat1"};
inline constexpr ControlId CompatShadowLabel{"LabelCompat2"};
inline constexpr ControlId EditTeamMax1{"EditTeamMax1"};
inline constexpr ControlId EngineFolderButton{"btMugenDir"};
// The numbers have gaps, here 1, 2, 3, 5, 9, so a loop that builds these names by counting would
// produce ids that have no constant here.
inline constexpr ControlId FgtEditFont1{"FgtEditFont1"};
inline constexpr ControlId FgtEditFont2{"FgtEditFont2"};
inline constexpr ControlId FgtEditFont3{"FgtEditFont3"};
inline constexpr ControlId FgtEditFont5{"FgtEditFont5"};
inline constexpr ControlId FgtEditFont9{"FgtEditFont9"};
inline constexpr ControlId Fight{"Fight"};
// The 9 belongs to the constant's name only; the text compared is "Button26", and SystemFont9Clear
// holds "Button13".
inline constexpr ControlId FightFont9Clear{"Button26"};
inline constexpr ControlId HeaderPicture{"Image1"};
inline constexpr ControlId LanguageChoice{"ComboLingua"};
inline constexpr ControlId LanguageLabel{"LabelLingua"};
inline constexpr ControlId MainPages{"PageControl1"};
inline constexpr ControlId MainWindow{"TfMain"};
inline constexpr ControlId MotifCaption{"Label19"};
inline constexpr ControlId MotifPathLabel{"LabelSystem"};
// The P1 and P2 sets differ: only the B and START suffixes appear in both, so swapping the prefix
// does not always give a declared constant.
inline constexpr ControlId P1JOYB{"P1JOYB"};
inline constexpr ControlId P1JOYSTART{"P1JOYSTART"};
inline constexpr ControlId P1JOYX{"P1JOYX"};
inline constexpr ControlId P2JOYA{"P2JOYA"};
inline constexpr ControlId P2JOYB{"P2JOYB"};
inline constexpr ControlId P2JOYC{"P2JOYC"};
inline constexpr ControlId P2JOYSTART{"P2JOYSTART"};
inline constexpr ControlId P2JOYZ{"P2JOYZ"};
inline constexpr ControlId PageSwitchGroup{"GroupBox9"};
inline constexpr ControlId PlayButton{"btPlay"};
inline constexpr ControlId ProgramOptionsTab{"Opcoes"};
inline constexpr ControlId RedoButton{"btRedo"};
inline constexpr ControlId SaveButton{"btSave"};
inline constexpr ControlId Select{"Select"};
inline constexpr ControlId Setup{"Setup"};
inline constexpr ControlId StatusLine{"LabelStatus"};
inline constexpr ControlId SysEditFont1{"SysEditFont1"};
inline constexpr ControlId SysEditFont2{"SysEditFont2"};
inline constexpr ControlId SysEditFont3{"SysEditFont3"};
inline constexpr ControlId SysEditFont4{"SysEditFont4"};
inline constexpr ControlId SysEditFont9{"SysEditFont9"};
inline constexpr ControlId System{"System"};
inline constexpr ControlId SystemFont1Clear{"Button5"};
inline constexpr ControlId SystemFont9Clear{"Button13"};
inline constexpr ControlId TitleLabel{"Label91"};
inline constexpr ControlId TitleShadowLabel{"Label98"};
inline constexpr ControlId UndoButton{"btUndo"};
// clang-format on

}  // namespace quarlen::ctl
