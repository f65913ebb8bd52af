// The roster with 10,000 characters and 1,000 stages: loading and saving it against plainly
// reading and writing the same bytes, and the editing operations on a roster that size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "bench_support.h"
#include "roster/roster_insert.h"

namespace {

using namespace quarlen;

std::vector<std::string> BigRosterLines(int characters) {
    std::vector<std::string> lines = {"[CHARACTERS]"};
    for (int i = 0; i < characters; ++i) {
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

// An engine folder holding only a roster of `characters` characters and 1,000 stages, and a
// program pointed at it.
struct BigInstall : bench::ScratchInstall {
    std::string selectFile;

    explicit BigInstall(int characters = 10000) : ScratchInstall("quarlen-bench") {
        selectFile = write("data/select.def", BigRosterLines(characters));
        start();
        countRedraws(ctl::RosterGrid);
    }
};

// Rosters of 1,000, 10,000 and 100,000 characters: the ratio to the baseline should stay flat.
void RosterLoadSave_Baseline(benchmark::State& state) {
    BigInstall in(static_cast<int>(state.range(0)));
    bench::ReadWriteLoop(state, in.selectFile);
}
BENCHMARK(RosterLoadSave_Baseline)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void RosterLoadSave(benchmark::State& state) {
    BigInstall in(static_cast<int>(state.range(0)));
    bench::LoadSaveLoop(state, *in.program, ctl::Select);
    if (in.program->values().grid(ctl::RosterGrid).rowCount() != state.range(0))
        state.SkipWithError("roster not loaded");
}
BENCHMARK(RosterLoadSave)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Sorting and inserting, on rosters of growing size: the time per row should stay flat,
// and the grid is redrawn once per operation. Each sort starts from the same shuffled roster.
void RosterSort(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    BigInstall in(rows);
    in.program->files().load(*in.program, ctl::Select);
    Program& p = *in.program;
    for (auto _ : state) {
        state.PauseTiming();
        p.values().editGrid(ctl::RosterGrid, [rows](Grid& g) {
            g.setRowCount(rows);
            std::vector<size_t> order(static_cast<size_t>(g.rowCount()));
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::mt19937 shuffle(20001231);
            std::shuffle(order.begin(), order.end(), shuffle);
            g.permuteRows(0, order);
        });
        in.redraws = 0;
        state.ResumeTiming();
        p.fire(ctl::SortChar, Event::Click);
    }
    state.counters["redraws_per_sort"] = in.redraws;
    state.SetComplexityN(rows);
}
BENCHMARK(RosterSort)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void RosterInsert1000(benchmark::State& state) {
    BigInstall in;
    in.program->files().load(*in.program, ctl::Select);
    Program& p = *in.program;
    const int rows = static_cast<int>(state.range(0));
    const std::vector<std::string> entry = {"New", "", "1", "new\\new.def", "", ""};
    for (auto _ : state) {
        state.PauseTiming();
        p.values().editGrid(ctl::RosterGrid, [rows](Grid& g) {
            g.setRowCount(rows);
            g.selected = rows / 2;
        });
        in.redraws = 0;
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) roster::InsertEntry(p.values(), ctl::RosterGrid, entry);
    }
    state.counters["redraws_per_insert"] = in.redraws / 1000.0;
    state.SetComplexityN(rows);
}
BENCHMARK(RosterInsert1000)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
