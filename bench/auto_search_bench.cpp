// The automatic search over a characters folder of 5,000 subfolders: the search, and the
// search with the adding of every file, against plainly listing the same folders.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "platform/files.h"
#include "roster/auto_search.h"
#include "roster/roster_insert.h"

namespace {

using namespace quarlen;

constexpr int kChars = 5000;

// An engine folder whose characters folder holds kChars subfolders of one file each.
struct CharsInstall : bench::ScratchInstall {
    CharsInstall() : ScratchInstall("quarlen-search-bench") {
        for (int i = 0; i < kChars; ++i) {
            std::string n = "fighter" + std::to_string(i);
            write(std::filesystem::path("chars") / n / (n + ".def"),
                  {"; a character", "[Info]", "name = \"" + n + "\"",
                   "displayname = \"Fighter " + std::to_string(i) + "\"", "", "[Files]",
                   "cmd = " + n + ".cmd"});
        }
        start();
        countRedraws(ctl::RosterGrid);
    }
};

CharsInstall& Install() {
    static CharsInstall install;
    return install;
}

// The plain walk: readdir of the characters folder and of each sub-folder, the entries'
// own types telling folders from files; optionally reading each ".def" found.
size_t PlainWalk(bool readDefs) {
    const std::string chars = (Install().dir / "chars").string();
    size_t found = 0;
    bench::PlainList(chars, [&](std::string_view sub, bool isFolder) {
        if (!isFolder) return;
        const std::string folder = chars + "/" + std::string(sub);
        bench::PlainList(folder, [&](std::string_view name, bool isSubFolder) {
            if (isSubFolder || name.size() < 4) return;
            ++found;
            if (readDefs) found += bench::PlainRead(folder + "/" + std::string(name)).size() > 0;
        });
    });
    return found;
}

void AutoSearch_Baseline(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PlainWalk(false));
}
BENCHMARK(AutoSearch_Baseline)->Unit(benchmark::kMillisecond);

void AutoSearchAdd_Baseline(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PlainWalk(true));
}
BENCHMARK(AutoSearchAdd_Baseline)->Unit(benchmark::kMillisecond);

void AutoSearch_Search(benchmark::State& state) {
    Program& p = *Install().program;
    for (auto _ : state) {
        roster::SearchCharacters(p, false);
        benchmark::DoNotOptimize(p.values().grid(ctl::AutoSearchFound).rowCount());
    }
}
BENCHMARK(AutoSearch_Search)->Unit(benchmark::kMillisecond);

// "Procurar Todos" and "Adicionar" with every file marked, into an empty roster.
void AutoSearchAdd_SearchAndAddAll(benchmark::State& state) {
    CharsInstall& in = Install();
    Program& p = *in.program;
    int redrawsPerBatch = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.values().editGrid(ctl::RosterGrid, [](Grid& g) { g.reset(1); });
        state.ResumeTiming();
        roster::auto_search_dialog::OnShow(p);
        roster::SearchCharacters(p, false);
        int before = in.redraws;
        roster::auto_search_dialog::OnAddMarked(p);
        redrawsPerBatch = in.redraws - before;
        if (p.values().grid(ctl::RosterGrid).rowCount() != kChars)
            state.SkipWithError("not every character was added");
    }
    state.counters["grid_redraws"] = redrawsPerBatch;
}
BENCHMARK(AutoSearchAdd_SearchAndAddAll)->Unit(benchmark::kMillisecond);

}  // namespace
