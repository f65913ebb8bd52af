// Loads any bytes as data/fight.def through the program, then saves and loads them again.
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return quarlen::fuzz::LoadSaveLoad("data/fight.def", "CarregaFight", "WriteFightFile", data,
                                       size);
}
