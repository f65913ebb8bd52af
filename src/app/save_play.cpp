#include "app/program.h"
#include "app/subsystems.h"

namespace quarlen {

void RegisterSaveAndPlay(Program&) {}

}  // namespace quarlen
