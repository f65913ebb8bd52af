// Any bytes as a stage definition file: its name, whether it is of this engine release, and
// the repaired text. The name written back as a stage file of its own reads the same; the
// repair keeps every line but the name lines, and repairing the repaired text changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "roster/char_def.h"
#include "roster/stage_list.h"
#include "text/line_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    quarlen::roster::StageName stage = quarlen::roster::ParseStageName(bytes);

    // Only a file that names a stage in its info part has a name to write back.
    if (!stage.name.empty()) {
        std::string value = stage.compatible ? "\"" + stage.name + "\"" : stage.name;
        quarlen::roster::StageName again =
            quarlen::roster::ParseStageName("[Info]\r\nname = " + value + "\r\n");
        if (again.name != stage.name || again.compatible != stage.compatible) std::abort();
    }

    const std::vector<std::string> lines = quarlen::SplitLines(bytes);
    const std::string named = "NAME = \"" + stage.name + "\"";
    std::vector<std::string> repaired = quarlen::roster::RepairedStageLines(lines, stage.name);
    if (repaired.size() != lines.size()) std::abort();
    for (size_t i = 0; i < lines.size(); ++i)
        if (repaired[i] != lines[i] && repaired[i] != named) std::abort();
    if (quarlen::roster::RepairedStageLines(repaired, stage.name) != repaired) std::abort();
    return 0;
}
