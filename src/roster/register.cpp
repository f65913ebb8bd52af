#include "app/program.h"
#include "app/subsystems.h"

namespace quarlen {

void RegisterRoster(Program&) {}

}  // namespace quarlen
