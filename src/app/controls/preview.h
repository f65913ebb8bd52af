#pragma once
// The controls preview/ defines, each named once; code and tests name a control
// through these constants.
#include "app/control_id.h"

namespace quarlen::ctl {

// clang-format off
inline constexpr ControlId AutoScale{"AutoScale"};
inline constexpr ControlId Button29{"Button29"};
inline constexpr ControlId GroupBox5{"GroupBox5"};
inline constexpr ControlId GroupBox6{"GroupBox6"};
inline constexpr ControlId GroupBox7{"GroupBox7"};
inline constexpr ControlId Image2{"Image2"};
inline constexpr ControlId Label16{"Label16"};
inline constexpr ControlId Label17{"Label17"};
inline constexpr ControlId Label18{"Label18"};
inline constexpr ControlId Label35{"Label35"};
inline constexpr ControlId Label36{"Label36"};
inline constexpr ControlId Label37{"Label37"};
inline constexpr ControlId Label38{"Label38"};
inline constexpr ControlId Label39{"Label39"};
inline constexpr ControlId Label40{"Label40"};
inline constexpr ControlId Label41{"Label41"};
inline constexpr ControlId Label42{"Label42"};
inline constexpr ControlId Label43{"Label43"};
inline constexpr ControlId Label44{"Label44"};
inline constexpr ControlId Label45{"Label45"};
inline constexpr ControlId Label46{"Label46"};
inline constexpr ControlId ListModels{"ListModels"};
inline constexpr ControlId PrevDrawError{"PrevDrawError"};
inline constexpr ControlId PrevIconCols{"PrevIconCols"};
inline constexpr ControlId PrevIconEsp{"PrevIconEsp"};
inline constexpr ControlId PrevIconPosX{"PrevIconPosX"};
inline constexpr ControlId PrevIconPosY{"PrevIconPosY"};
inline constexpr ControlId PrevIconRows{"PrevIconRows"};
inline constexpr ControlId PrevIconScaleX{"PrevIconScaleX"};
inline constexpr ControlId PrevIconScaleY{"PrevIconScaleY"};
inline constexpr ControlId PrevIconSizeX{"PrevIconSizeX"};
inline constexpr ControlId PrevIconSizeY{"PrevIconSizeY"};
inline constexpr ControlId PrevP1PosX{"PrevP1PosX"};
inline constexpr ControlId PrevP1PosY{"PrevP1PosY"};
inline constexpr ControlId PrevP1ScaleX{"PrevP1ScaleX"};
inline constexpr ControlId PrevP1ScaleY{"PrevP1ScaleY"};
inline constexpr ControlId PrevP2PosX{"PrevP2PosX"};
inline constexpr ControlId PrevP2PosY{"PrevP2PosY"};
inline constexpr ControlId PrevP2ScaleX{"PrevP2ScaleX"};
inline constexpr ControlId PrevP2ScaleY{"PrevP2ScaleY"};
inline constexpr ControlId PrevPictureNotes{"PrevPictureNotes"};
inline constexpr ControlId PrevPicturesPending{"PrevPicturesPending"};
inline constexpr ControlId PrevRealPictures{"PrevRealPictures"};
inline constexpr ControlId UpDown17{"UpDown17"};
inline constexpr ControlId UpDown7{"UpDown7"};
inline constexpr ControlId btGetPrev{"btGetPrev"};
inline constexpr ControlId btPrevModels{"btPrevModels"};
// clang-format on

}  // namespace quarlen::ctl
