#include "app/program.h"
#include "app/subsystems.h"

namespace quarlen {

void RegisterCaptions(Program&) {}

}  // namespace quarlen
