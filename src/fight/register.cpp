#include "app/program.h"
#include "app/subsystems.h"

namespace quarlen {

void RegisterFight(Program&) {}

}  // namespace quarlen
