#pragma once
// The controls setup/ defines, each named once; code and tests name a control
// through these constants.
#include "app/control_id.h"

namespace quarlen::ctl {

// clang-format off
inline constexpr ControlId CheckImpP1Joy{"CheckImpP1Joy"};
inline constexpr ControlId CheckImpP1Key{"CheckImpP1Key"};
inline constexpr ControlId CheckImpP2Joy{"CheckImpP2Joy"};
inline constexpr ControlId CheckSetup{"CheckSetup"};
inline constexpr ControlId ComboArcAICheat{"ComboArcAICheat"};
inline constexpr ControlId ComboSndWavChannels{"ComboSndWavChannels"};
inline constexpr ControlId ComboSndWavDevice{"ComboSndWavDevice"};
inline constexpr ControlId ComboVidDepth{"ComboVidDepth"};
inline constexpr ControlId ComboVidRes{"ComboVidRes"};
inline constexpr ControlId EDITDBGSTARTSTAGE{"EDITDBGSTARTSTAGE"};
inline constexpr ControlId EditArcadeMax1{"EditArcadeMax1"};
inline constexpr ControlId EditOptLife{"EditOptLife"};
inline constexpr ControlId EditOptMP3Vol{"EditOptMP3Vol"};
inline constexpr ControlId EditOptMotif{"EditOptMotif"};
inline constexpr ControlId EditOptSpeed{"EditOptSpeed"};
inline constexpr ControlId EditOptTime{"EditOptTime"};
inline constexpr ControlId EditRlsGame{"EditRlsGame"};
inline constexpr ControlId EditSndMidiVol{"EditSndMidiVol"};
inline constexpr ControlId EditSndWavVol{"EditSndWavVol"};
inline constexpr ControlId EditVidResH{"EditVidResH"};
inline constexpr ControlId EditVidResW{"EditVidResW"};
inline constexpr ControlId Keys{"Keys"};
inline constexpr ControlId Label47{"Label47"};
inline constexpr ControlId LookDbgStage{"LookDbgStage"};
inline constexpr ControlId LookSystem{"LookSystem"};
inline constexpr ControlId Options{"Options"};
inline constexpr ControlId P1JOYA{"P1JOYA"};
inline constexpr ControlId PageControl2{"PageControl2"};
inline constexpr ControlId Panel6{"Panel6"};
inline constexpr ControlId Sound{"Sound"};
inline constexpr ControlId TfJoystick{"TfJoystick"};
inline constexpr ControlId TfJoystick_Button3{"TfJoystick.Button3"};
inline constexpr ControlId TfJoystick_Button7{"TfJoystick.Button7"};
inline constexpr ControlId TfJoystick_NoJoystick{"TfJoystick.NoJoystick"};
inline constexpr ControlId TfJoystick_Timer1{"TfJoystick.Timer1"};
inline constexpr ControlId Video{"Video"};
inline constexpr ControlId btBackupSetup{"btBackupSetup"};
// clang-format on

}  // namespace quarlen::ctl
