#pragma once
// The controls app/ defines, each named once; code and tests name a control
// through these constants.
#include "app/control_id.h"

namespace quarlen::ctl {

// clang-format off
inline constexpr ControlId Addons{"Addons"};
inline constexpr ControlId Button1{"Button1"};
inline constexpr ControlId Button13{"Button13"};
inline constexpr ControlId Button2{"Button2"};
inline constexpr ControlId Button26{"Button26"};
inline constexpr ControlId Button3{"Button3"};
inline constexpr ControlId Button4{"Button4"};
inline constexpr ControlId Button5{"Button5"};
inline constexpr ControlId CheckAddons{"CheckAddons"};
inline constexpr ControlId ComboLingua{"ComboLingua"};
inline constexpr ControlId EditTeamMax1{"EditTeamMax1"};
inline constexpr ControlId FgtEditFont1{"FgtEditFont1"};
inline constexpr ControlId FgtEditFont2{"FgtEditFont2"};
inline constexpr ControlId FgtEditFont3{"FgtEditFont3"};
inline constexpr ControlId FgtEditFont5{"FgtEditFont5"};
inline constexpr ControlId FgtEditFont9{"FgtEditFont9"};
inline constexpr ControlId Fight{"Fight"};
inline constexpr ControlId GroupBox8{"GroupBox8"};
inline constexpr ControlId GroupBox9{"GroupBox9"};
inline constexpr ControlId Image1{"Image1"};
inline constexpr ControlId Label11{"Label11"};
inline constexpr ControlId Label12{"Label12"};
inline constexpr ControlId Label13{"Label13"};
inline constexpr ControlId Label14{"Label14"};
inline constexpr ControlId Label19{"Label19"};
inline constexpr ControlId Label20{"Label20"};
inline constexpr ControlId Label51{"Label51"};
inline constexpr ControlId Label91{"Label91"};
inline constexpr ControlId Label98{"Label98"};
inline constexpr ControlId LabelCompat1{"LabelCompat1"};
inline constexpr ControlId LabelCompat2{"LabelCompat2"};
inline constexpr ControlId LabelLingua{"LabelLingua"};
inline constexpr ControlId LabelStatus{"LabelStatus"};
inline constexpr ControlId LabelSystem{"LabelSystem"};
inline constexpr ControlId Opcoes{"Opcoes"};
inline constexpr ControlId P1JOYB{"P1JOYB"};
inline constexpr ControlId P1JOYSTART{"P1JOYSTART"};
inline constexpr ControlId P1JOYX{"P1JOYX"};
inline constexpr ControlId P2JOYA{"P2JOYA"};
inline constexpr ControlId P2JOYB{"P2JOYB"};
inline constexpr ControlId P2JOYC{"P2JOYC"};
inline constexpr ControlId P2JOYSTART{"P2JOYSTART"};
inline constexpr ControlId P2JOYZ{"P2JOYZ"};
inline constexpr ControlId PageControl1{"PageControl1"};
inline constexpr ControlId Panel2{"Panel2"};
inline constexpr ControlId Panel3{"Panel3"};
inline constexpr ControlId Select{"Select"};
inline constexpr ControlId Setup{"Setup"};
inline constexpr ControlId StringGrid3{"StringGrid3"};
inline constexpr ControlId SysEditFont1{"SysEditFont1"};
inline constexpr ControlId SysEditFont2{"SysEditFont2"};
inline constexpr ControlId SysEditFont3{"SysEditFont3"};
inline constexpr ControlId SysEditFont4{"SysEditFont4"};
inline constexpr ControlId SysEditFont9{"SysEditFont9"};
inline constexpr ControlId System{"System"};
inline constexpr ControlId TfMain{"TfMain"};
inline constexpr ControlId btMugenDir{"btMugenDir"};
inline constexpr ControlId btPlay{"btPlay"};
inline constexpr ControlId btRedo{"btRedo"};
inline constexpr ControlId btSave{"btSave"};
inline constexpr ControlId btUndo{"btUndo"};
// clang-format on

}  // namespace quarlen::ctl
