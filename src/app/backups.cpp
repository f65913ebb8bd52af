#include "app/program.h"
#include "app/subsystems.h"

namespace quarlen {

void RegisterBackups(Program&) {}

}  // namespace quarlen
