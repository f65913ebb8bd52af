#include "app/program.h"
#include "app/subsystems.h"

namespace quarlen {

void RegisterSetup(Program&) {}

}  // namespace quarlen
