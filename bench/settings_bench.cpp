// A settings file with 50,000 addon lines: reading it at start-up against plainly reading
// the same bytes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/controls/app.h"
#include "app/settings_file.h"
#include "bench_support.h"

namespace {

using namespace quarlen;

constexpr int kAddons = 50000;

// Three leading lines come before the addons, which take one line each.
struct ManyAddons : bench::ScratchInstall {
    ManyAddons() : ScratchInstall("quarlen-settings-bench") {
        std::vector<std::string> lines = {"C:\\MUGEN\\", "PORT", "PAGESOFF="};
        for (int i = 0; i < kAddons; ++i)
            lines.push_back("ADDON" + std::to_string(i) + "\\SYSTEM.DEF");
        file = write("rzk.cfg", lines);
        start();
        // Set after start(), which provides the program; ReadSettingsAtStartup then reads this
        // file.
        program->state().SettingsPath = file;
    }
    std::string file;
};

ManyAddons& Install() {
    static ManyAddons install;
    return install;
}

void Settings_Baseline(benchmark::State& state) {
    // The path is converted once, outside the loop, so the baseline times only the read.
    const std::string host = HostPath(Install().file);
    for (auto _ : state) benchmark::DoNotOptimize(bench::PlainRead(host));
}
BENCHMARK(Settings_Baseline)->Unit(benchmark::kMillisecond);

void Settings_ReadAddons(benchmark::State& state) {
    Program& p = *Install().program;
    for (auto _ : state) {
        // Puts the grid back to one row, so that each pass fills it afresh instead of starting
        // from the 50,000 rows of the last.
        p.values().editGrid(ctl::AddonGrid, [](Grid& g) { g.reset(1); });
        ReadSettingsAtStartup(p);
    }
    // An exact match: a lost addon fails it, and so does a leftover row from the reset or a
    // leading line taken for an addon.
    if (p.values().grid(ctl::AddonGrid).rowCount() != kAddons)
        state.SkipWithError("the addon list was not read whole");
}
BENCHMARK(Settings_ReadAddons)->Unit(benchmark::kMillisecond);

}  // namespace
