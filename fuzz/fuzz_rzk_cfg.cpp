// Any bytes as the settings file: read at start-up, written in full and read again, which
// must give the values the first reading gave.
#include "app/controls/app.h"
#include "app/settings_file.h"
#include "fuzz_common.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quarlen;
    auto& s = fuzz::Scratch::get();
    Program& p = *s.program;
    const std::string mugenDir = ProgramPath(s.dir.string()) + "\\";
    s.write("rzk.cfg", data, size);
    // The program is kept from one input to the next: its handler is registered once.
    if (!p.handles(ControlId("Fuzz"), Event::Click))
        p.on(ControlId("Fuzz"), Event::Click, [&p, mugenDir] {
            // Each reading starts from an empty addon list, as at start-up.
            p.values().editGrid(ctl::AddonGrid, [](Grid& g) { g.reset(1); });
            ReadSettingsAtStartup(p);
            p.state().MugenDir = mugenDir;
            const std::string first = fuzz::Values(p.values());
            WriteSettingsInFull(p);
            p.values().editGrid(ctl::AddonGrid, [](Grid& g) { g.reset(1); });
            ReadSettingsAtStartup(p);
            if (p.state().MugenDir != UpperCase(mugenDir)) {
                std::fprintf(stderr, "the engine folder read back is %s\n",
                             p.state().MugenDir.c_str());
                std::abort();
            }
            fuzz::ExpectSame(first, fuzz::Values(p.values()), "a reading after the write differs");
        });
    p.fire(ControlId("Fuzz"), Event::Click);
    p.state().MugenDir = mugenDir;
    return 0;
}
