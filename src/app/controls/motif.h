/*
 * Compile-time ids for the controls of the system screens: backgrounds, select screen, sounds,
 * fonts and the file browse buttons. Being inline constexpr, the constants can be included by many
 * source files and still be one object each. The identifying text is the string in braces, which
 * often differs from the constant's name, so a search for one may not find the other.
 */
#pragma once
// The controls motif/ defines, each named once; code and tests name a control
// through these constants.
#include "app/control_id.h"

namespace quarlen::ctl {

// clang-format off
inline constexpr ControlId CheckSystem{"CheckSystem"};
// The strings of the browse buttons follow no order of the list: fight file is BitBtn3, sounds
// BitBtn2, sprites BitBtn1.
inline constexpr ControlId FightFileBrowse{"BitBtn3"};
inline constexpr ControlId MemoOptionBG{"MemoOptionBG"};
inline constexpr ControlId MemoSelectBG{"MemoSelectBG"};
inline constexpr ControlId MemoTitleBG{"MemoTitleBG"};
inline constexpr ControlId MemoVersusBG{"MemoVersusBG"};
inline constexpr ControlId Preview{"Preview"};
inline constexpr ControlId RestoreSystemButton{"btBackupSystem"};
// An identifier, not a caption: it stays as it is whatever language the captions are shown in.
inline constexpr ControlId SelectScreenGeneralTab{"Geral"};
inline constexpr ControlId SelectScreenPages{"PageControl5"};
inline constexpr ControlId SoundsBrowse{"BitBtn2"};
inline constexpr ControlId SpritesBrowse{"BitBtn1"};
inline constexpr ControlId SysComboMoveEmpty{"SysComboMoveEmpty"};
inline constexpr ControlId SysComboP2Blink{"SysComboP2Blink"};
inline constexpr ControlId SysComboShowEmpty{"SysComboShowEmpty"};
inline constexpr ControlId SysComboWrapping{"SysComboWrapping"};
// One syllable apart from SysOptEditCancelSnd below. Both are ControlIds, so the compiler accepts
// either where the other was meant.
inline constexpr ControlId SysEditCancelSnd{"SysEditCancelSnd"};
inline constexpr ControlId SysEditCellBgSpr{"SysEditCellBgSpr"};
inline constexpr ControlId SysEditCellRandSpr{"SysEditCellRandSpr"};
inline constexpr ControlId SysEditCellSize{"SysEditCellSize"};
inline constexpr ControlId SysEditCellSpacing{"SysEditCellSpacing"};
inline constexpr ControlId SysEditP1FaceOffset{"SysEditP1FaceOffset"};
inline constexpr ControlId SysEditP1FaceScale{"SysEditP1FaceScale"};
inline constexpr ControlId SysEditP2FaceOffset{"SysEditP2FaceOffset"};
inline constexpr ControlId SysEditP2FaceScale{"SysEditP2FaceScale"};
inline constexpr ControlId SysEditPortOffset{"SysEditPortOffset"};
inline constexpr ControlId SysEditPortScale{"SysEditPortScale"};
inline constexpr ControlId SysEditTitleOffset{"SysEditTitleOffset"};
inline constexpr ControlId SysEditVsP1NameFont{"SysEditVsP1NameFont"};
inline constexpr ControlId SysEditWinText{"SysEditWinText"};
inline constexpr ControlId SysOptEditCancelSnd{"SysOptEditCancelSnd"};
inline constexpr ControlId SysSelEditColumns{"SysSelEditColumns"};
inline constexpr ControlId SysSelEditPos{"SysSelEditPos"};
inline constexpr ControlId SysSelEditRows{"SysSelEditRows"};
inline constexpr ControlId SysSelect{"SysSelect"};
// The labels for backup names are spread over three headers: Label47 for setup, Label49 here,
// Label50 for fight.
inline constexpr ControlId SystemBackupName{"Label49"};
inline constexpr ControlId SystemFont9Browse{"BitBtn16"};
inline constexpr ControlId SystemPages{"SysPageControl"};
inline constexpr ControlId TitleMusicClear{"Button14"};
// clang-format on

}  // namespace quarlen::ctl
