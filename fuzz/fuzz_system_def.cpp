// Loads any bytes as data/system.def through the program, then saves and loads them again.
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return quarlen::fuzz::LoadSaveLoad("data/system.def", "CarregaSystem", "WriteSystemFile", data,
                                       size);
}
