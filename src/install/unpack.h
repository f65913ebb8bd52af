#pragma once
// Writing what a plan found: every item is unpacked into a hidden temporary folder beside
// where it goes and moved into place only when the whole archive has been unpacked, so a
// failure or a cancel half-way leaves the engine folder as it was.
#include <string>

#include "install/plan.h"

namespace quarlen::install {

// Unpacks `plan` into the engine folder `mugenDir`. Files the plan says it replaces are
// replaced only with `replace` set; otherwise the install is refused before anything is
// written. Each entry must unpack to the size the plan found. Throws Refusal, IoError or
// Cancelled, having removed what it wrote.
void Unpack(const Plan& plan, const std::string& mugenDir, bool replace,
            const Progress& progress = {});

}  // namespace quarlen::install
