/*
 * Compile-time ids for the setup pages (options, video, sound, keys) and for the joystick dialog
 * opened beside them. Most strings are plain names, while the controls inside the dialog carry the
 * dialog's own id as a prefix. The constants hold no values of the player; they only say which
 * control is meant.
 */
#pragma once
// The controls setup/ defines, each named once; code and tests name a control
// through these constants.
#include "app/control_id.h"

namespace quarlen::ctl {

// clang-format off
inline constexpr ControlId CheckSetup{"CheckSetup"};
inline constexpr ControlId ComboArcAICheat{"ComboArcAICheat"};
inline constexpr ControlId ComboSndWavChannels{"ComboSndWavChannels"};
inline constexpr ControlId ComboSndWavDevice{"ComboSndWavDevice"};
inline constexpr ControlId ComboVidDepth{"ComboVidDepth"};
inline constexpr ControlId ComboVidRes{"ComboVidRes"};
// The string is all capitals, unlike its neighbours; copy it exactly when it is needed elsewhere.
inline constexpr ControlId DebugStartStage{"EDITDBGSTARTSTAGE"};
inline constexpr ControlId DebugStartStageBrowse{"LookDbgStage"};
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
// A control inside the dialog is named by the dialog's id, a dot and its own name. The prefix
// keeps a common name such as Button3 apart from an unprefixed one like Button14 in motif.h.
inline constexpr ControlId JoystickButton3{"TfJoystick.Button3"};
inline constexpr ControlId JoystickDialog{"TfJoystick"};
inline constexpr ControlId JoystickMissing{"TfJoystick.NoJoystick"};  // the "no joystick" line
inline constexpr ControlId JoystickPoll{"TfJoystick.Timer1"};
inline constexpr ControlId JoystickStart{"TfJoystick.Button7"};
inline constexpr ControlId KeyboardBanner{"Panel6"};  // laid over the keyboard groups
inline constexpr ControlId Keys{"Keys"};
// The constant says motif where the string says system; both words are used for the same file
// choice.
inline constexpr ControlId MotifBrowse{"LookSystem"};
inline constexpr ControlId Options{"Options"};
inline constexpr ControlId P1JOYA{"P1JOYA"};
// The strings put the player before the device, Joy or Key, so P1UseJoystick and P1UseKeyboard
// differ only in their last three letters.
inline constexpr ControlId P1UseJoystick{"CheckImpP1Joy"};
inline constexpr ControlId P1UseKeyboard{"CheckImpP1Key"};
inline constexpr ControlId P2UseJoystick{"CheckImpP2Joy"};
inline constexpr ControlId RestoreSetupButton{"btBackupSetup"};
inline constexpr ControlId SetupBackupName{"Label47"};
inline constexpr ControlId SetupPages{"PageControl2"};
inline constexpr ControlId Sound{"Sound"};
inline constexpr ControlId Video{"Video"};
// clang-format on

}  // namespace quarlen::ctl
