/*
 * Compile-time ids for the preview of the select screen: its picture, the fields for the icon grid
 * and the two players' portraits, and the controls that report what the preview is doing. The
 * fields hold the player's values, while several of the reporting controls are left out of the
 * edit history by RegisterEditing. A control added here needs the same decision made there.
 */
#pragma once
// The controls preview/ defines, each named once; code and tests name a control
// through these constants.
#include "app/control_id.h"

namespace quarlen::ctl {

// clang-format off
inline constexpr ControlId AutoScale{"AutoScale"};
inline constexpr ControlId PrevIconCols{"PrevIconCols"};
inline constexpr ControlId PrevIconPosX{"PrevIconPosX"};
inline constexpr ControlId PrevIconPosY{"PrevIconPosY"};
inline constexpr ControlId PrevIconRows{"PrevIconRows"};
inline constexpr ControlId PrevIconScaleX{"PrevIconScaleX"};
inline constexpr ControlId PrevIconScaleY{"PrevIconScaleY"};
// The arrows have an id apart from their field's, and its number gives no clue to the field:
// UpDown17 goes with PrevIconScaleY, UpDown7 with PrevIconEsp.
inline constexpr ControlId PrevIconScaleYArrows{"UpDown17"};
inline constexpr ControlId PrevIconSizeX{"PrevIconSizeX"};
inline constexpr ControlId PrevIconSizeY{"PrevIconSizeY"};
inline constexpr ControlId PrevIconSpacing{"PrevIconEsp"};
inline constexpr ControlId PrevIconSpacingArrows{"UpDown7"};
inline constexpr ControlId PrevP1PosX{"PrevP1PosX"};
inline constexpr ControlId PrevP1PosY{"PrevP1PosY"};
inline constexpr ControlId PrevP1ScaleX{"PrevP1ScaleX"};
inline constexpr ControlId PrevP1ScaleY{"PrevP1ScaleY"};
inline constexpr ControlId PrevP2PosX{"PrevP2PosX"};
inline constexpr ControlId PrevP2PosY{"PrevP2PosY"};
inline constexpr ControlId PrevP2ScaleX{"PrevP2ScaleX"};
inline constexpr ControlId PrevP2ScaleY{"PrevP2ScaleY"};
// RegisterEditing has the edit history ignore this control, as it does PreviewError,
// PreviewPictureNotes and PreviewPicturesPending: they show the program's state, which is not the
// player's to undo.
inline constexpr ControlId PreviewActivation{"Label40"};  // "off" until first shown
inline constexpr ControlId PreviewApply{"Button29"};
inline constexpr ControlId PreviewError{"PrevDrawError"};  // the line under the picture
inline constexpr ControlId PreviewHint{"Label46"};
inline constexpr ControlId PreviewIconsColumnsLabel{"Label36"};
inline constexpr ControlId PreviewIconsGroup{"GroupBox5"};
inline constexpr ControlId PreviewIconsLegend{"Label43"};
inline constexpr ControlId PreviewIconsPositionLabel{"Label35"};
inline constexpr ControlId PreviewIconsRowsLabel{"Label37"};
inline constexpr ControlId PreviewIconsScaleLabel{"Label42"};
inline constexpr ControlId PreviewIconsSizeLabel{"Label39"};
inline constexpr ControlId PreviewIconsSpacingLabel{"Label38"};
inline constexpr ControlId PreviewLoad{"btGetPrev"};
inline constexpr ControlId PreviewPicture{"Image2"};
inline constexpr ControlId PreviewPictureNotes{"PrevPictureNotes"};  // what is shown as a box
inline constexpr ControlId PreviewPicturesPending{"PrevPicturesPending"};  // "1" while reading
inline constexpr ControlId PreviewPlayer1Group{"GroupBox6"};
inline constexpr ControlId PreviewPlayer1Legend{"Label44"};
// Player 2's label cannot be worked out from player 1's: the position labels are 16 and 17, but
// the scale labels are 41 and 18.
inline constexpr ControlId PreviewPlayer1PositionLabel{"Label16"};
inline constexpr ControlId PreviewPlayer1ScaleLabel{"Label41"};
inline constexpr ControlId PreviewPlayer2Group{"GroupBox7"};
inline constexpr ControlId PreviewPlayer2Legend{"Label45"};
inline constexpr ControlId PreviewPlayer2PositionLabel{"Label17"};
inline constexpr ControlId PreviewPlayer2ScaleLabel{"Label18"};
// A view option, ignored by the edit history: it changes what is drawn and no file, so undo does
// not turn it back.
inline constexpr ControlId PreviewRealPictures{"PrevRealPictures"};  // the "Real pictures" box
inline constexpr ControlId PreviewTemplates{"ListModels"};
inline constexpr ControlId PreviewTemplatesButton{"btPrevModels"};
// clang-format on

}  // namespace quarlen::ctl
