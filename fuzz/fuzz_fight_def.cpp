// Loads any bytes as data/fight.def through the program, then saves and loads them again.
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& s = quarlen::fuzz::Scratch::get();
    s.write("data/fight.def", data, size);
    s.program->fire("Fuzz", quarlen::Event::Click);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    auto& s = quarlen::fuzz::Scratch::get();
    s.program->on("Fuzz", quarlen::Event::Click, [&s] {
        s.program->call("CarregaFight");
        s.program->call("WriteFightFile");
        s.program->call("CarregaFight");
    });
    return 0;
}
