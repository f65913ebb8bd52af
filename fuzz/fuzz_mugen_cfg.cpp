// Loads any bytes as data/mugen.cfg through the program, then saves and loads them again.
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return quarlen::fuzz::LoadSaveLoad("data/mugen.cfg", "CarregaSetup", "WriteSetupFile", data,
                                       size);
}
