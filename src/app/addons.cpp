#include "app/program.h"
#include "app/subsystems.h"

namespace quarlen {

void RegisterAddons(Program&) {}

}  // namespace quarlen
