// Loads any bytes as data/select.def through the program, saves them and loads them again.
#include "app/controls/app.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // bytesBack: a save without edits gives the input back byte for byte.
    static const quarlen::fuzz::FuzzedFile kFile{"data/select.def", quarlen::ctl::Select,
                                                 /*bytesBack=*/true};
    return quarlen::fuzz::LoadSaveLoad(kFile, data, size);
}
