// Any bytes as a stage definition file: its name, compatibility and the repaired text.
#include <cstdint>
#include <string>

#include "roster/char_def.h"
#include "roster/stage_list.h"
#include "text/line_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    auto stage = quarlen::roster::ParseStageName(bytes);
    (void)quarlen::roster::RepairedStageLines(quarlen::SplitLines(bytes), stage.name);
    return 0;
}
