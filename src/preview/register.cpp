#include "app/program.h"
#include "app/subsystems.h"

namespace quarlen {

void RegisterPreview(Program&) {}

}  // namespace quarlen
