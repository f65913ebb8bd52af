// The roster with 10,000 characters and 1,000 stages: loading and saving it against plainly
// reading and writing the same bytes, and the editing operations on a roster that size.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "roster/roster_insert.h"

namespace {

using namespace quarlen;

std::vector<std::string> BigRosterLines() {
    std::vector<std::string> lines = {"[CHARACTERS]"};
    for (int i = 0; i < 10000; ++i) {
        std::string n = std::to_string(i);
        lines.push_back("char" + n + "\\char" + n + ".def,stages\\s" + std::to_string(i % 1000) +
                        ".def,ORDER=" + std::to_string(1 + i % 3) + ";Character " + n);
    }
    lines.push_back("");
    lines.push_back("[EXTRASTAGES]");
    for (int i = 0; i < 1000; ++i)
        lines.push_back("STAGES\\S" + std::to_string(i) + ".DEF;Stage " + std::to_string(i));
    lines.push_back("");
    lines.push_back("[OPTIONS]");
    lines.push_back("ARCADE.MAXMATCHES=6,1,1,0,0,0,0,0,0,0");
    lines.push_back("TEAM.MAXMATCHES=4,1,1,0,0,0,0,0,0,0");
    return lines;
}

// An engine folder holding only the big roster, and a program pointed at it.
struct BigInstall : bench::ScratchInstall {
    std::string selectFile = write("data/select.def", BigRosterLines());

    BigInstall() : ScratchInstall("quarlen-bench") {
        start();
        countRedraws(roster::kRosterGrid);
    }
};

void RosterLoadSave_Baseline(benchmark::State& state) {
    BigInstall in;
    bench::ReadWriteLoop(state, in.selectFile);
}
BENCHMARK(RosterLoadSave_Baseline)->Unit(benchmark::kMillisecond);

void RosterLoadSave(benchmark::State& state) {
    BigInstall in;
    bench::LoadSaveLoop(state, *in.program, "CarregaSelect", "WriteSelectFile");
    if (in.program->values().grid(roster::kRosterGrid).rowCount() != 10000)
        state.SkipWithError("roster not loaded");
}
BENCHMARK(RosterLoadSave)->Unit(benchmark::kMillisecond);

// Sorting and inserting, on rosters of growing size: the time per row should stay flat,
// and the grid is redrawn once per operation.
void RosterSort(benchmark::State& state) {
    BigInstall in;
    in.program->call("CarregaSelect");
    Program& p = *in.program;
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        p.values().editGrid(roster::kRosterGrid, [rows](Grid& g) {
            g.setRowCount(rows);
            std::swap(g.rows.front(), g.rows.back());
        });
        in.redraws = 0;
        state.ResumeTiming();
        p.fire("SortChar", Event::Click);
    }
    state.counters["redraws_per_sort"] = in.redraws;
    state.SetComplexityN(rows);
}
BENCHMARK(RosterSort)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void RosterInsert1000(benchmark::State& state) {
    BigInstall in;
    in.program->call("CarregaSelect");
    Program& p = *in.program;
    const int rows = static_cast<int>(state.range(0));
    const std::vector<std::string> entry = {"New", "", "1", "new\\new.def", "", ""};
    for (auto _ : state) {
        state.PauseTiming();
        p.values().editGrid(roster::kRosterGrid, [rows](Grid& g) {
            g.setRowCount(rows);
            g.selected = rows / 2;
        });
        in.redraws = 0;
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) roster::InsertEntry(p.values(), roster::kRosterGrid, entry);
    }
    state.counters["redraws_per_insert"] = in.redraws / 1000.0;
    state.SetComplexityN(rows);
}
BENCHMARK(RosterInsert1000)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
