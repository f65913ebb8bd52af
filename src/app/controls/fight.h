#pragma once
// The controls fight/ defines, each named once; code and tests name a control
// through these constants.
#include "app/control_id.h"

namespace quarlen::ctl {

// clang-format off
inline constexpr ControlId CheckFight{"CheckFight"};
inline constexpr ControlId FightBackupName{"Label50"};
inline constexpr ControlId FightFilesTab{"FgtFiles"};
inline constexpr ControlId FightPages{"FgtPageControl"};
inline constexpr ControlId Files{"Files"};
inline constexpr ControlId MemoLifeBar{"MemoLifeBar"};
inline constexpr ControlId MemoName{"MemoName"};
inline constexpr ControlId MemoRound{"MemoRound"};
inline constexpr ControlId MemoTeamName{"MemoTeamName"};
inline constexpr ControlId MemoWin{"MemoWin"};
inline constexpr ControlId RestoreFightButton{"btBackupFight"};
// clang-format on

}  // namespace quarlen::ctl
