#include "app/program.h"
#include "app/subsystems.h"

namespace quarlen {

void RegisterMotif(Program&) {}

}  // namespace quarlen
