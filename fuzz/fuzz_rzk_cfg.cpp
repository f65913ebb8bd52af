// Any bytes as the settings file: read at start-up, then written in full.
#include "app/settings_file.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& s = quarlen::fuzz::Scratch::get();
    s.write("rzk.cfg", data, size);
    // The program is kept from one input to the next: its handler is registered once.
    if (!s.program->handles("Fuzz", quarlen::Event::Click))
        s.program->on("Fuzz", quarlen::Event::Click, [&s] {
            quarlen::ReadSettingsAtStartup(*s.program);
            s.program->state().MugenDir = quarlen::ProgramPath(s.dir.string()) + "\\";
            quarlen::WriteSettingsInFull(*s.program);
            quarlen::ReadSettingsAtStartup(*s.program);
        });
    s.program->fire("Fuzz", quarlen::Event::Click);
    // Keep the list from growing without end across inputs.
    s.program->values().editGrid("StringGrid3", [](quarlen::Grid& g) { g.reset(1); });
    s.program->state().MugenDir = quarlen::ProgramPath(s.dir.string()) + "\\";
    return 0;
}
