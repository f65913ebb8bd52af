#pragma once
// Controls of installing from an archive: the "Install..." buttons of the Select page.
#include "app/control_id.h"

namespace quarlen::ctl {

inline constexpr ControlId InstallArchive{"InstallArchive"};            // beside the roster
inline constexpr ControlId InstallStageArchive{"InstallStageArchive"};  // beside the stages

}  // namespace quarlen::ctl
