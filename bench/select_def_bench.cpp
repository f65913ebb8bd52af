// The roster document alone, on rosters of growing size: reading and printing one against
// plainly copying its bytes and finding its lines, and runs of edits, whose time per row
// should stay flat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/scan.h"
#include "formats/select_def.h"

namespace {

using namespace quarlen::formats;

// A roster laid out like a hand-kept one: comments over groups of rows, stages, the counts.
std::string Roster(int characters) {
    std::string s = "; characters, then stages\r\n[Characters]\r\n";
    for (int i = 0; i < characters; ++i) {
        const std::string n = std::to_string(i);
        if (i % 10 == 0) s += "; group " + std::to_string(i / 10) + "\r\n";
        s += "char" + n + "/char" + n + ".def, stages/s" + std::to_string(i % 100) +
             ".def, order=" + std::to_string(1 + i % 3) + " ;Character " + n + "\r\n";
    }
    s += "\r\n[ExtraStages]\r\n";
    for (int i = 0; i < 100; ++i) s += "stages/s" + std::to_string(i) + ".def\r\n";
    s += "\r\n[Options]\r\narcade.maxmatches = 6,1,1,0,0,0,0,0,0,0\r\n"
         "team.maxmatches = 4,1,1,0,0,0,0,0,0,0\r\n";
    return s;
}

void SelectDefRead_Baseline(benchmark::State& state) {
    const std::string bytes = Roster(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string copy = bytes;
        benchmark::DoNotOptimize(CountByte(copy, '\n'));
    }
}
BENCHMARK(SelectDefRead_Baseline)->Arg(1000)->Arg(10000)->Arg(100000);

void SelectDefRead(benchmark::State& state) {
    const std::string bytes = Roster(static_cast<int>(state.range(0)));
    std::string scratch;
    for (auto _ : state) {
        const SelectDef d = SelectDef::Parse(bytes);
        benchmark::DoNotOptimize(d.Printed(scratch).size());
    }
}
BENCHMARK(SelectDefRead)->Arg(1000)->Arg(10000)->Arg(100000);

// A thousand rows put in the middle of the roster, one by one, then each row's order set and
// the roster printed: each insert moves the rows below it, so the time per row stays flat.
void SelectDefInsert1000(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const SelectDef loaded = SelectDef::Parse(Roster(rows));
    const NewCharacter row{"new/new.def", "", "1", "", "", "New"};
    std::string scratch;
    for (auto _ : state) {
        SelectDef d = loaded;
        for (int i = 0; i < 1000; ++i) d.insert(static_cast<size_t>(rows / 2), row);
        for (RowId id : d.rows(SelectList::Characters)) d.set(id, CharField::Order, "2");
        benchmark::DoNotOptimize(d.Printed(scratch).size());
    }
    state.SetComplexityN(rows);
}
BENCHMARK(SelectDefInsert1000)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Every second row deleted in one go, then the rest sorted back to front with their comments.
void SelectDefEraseAndReorder(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const SelectDef loaded = SelectDef::Parse(Roster(rows));
    std::string scratch;
    for (auto _ : state) {
        SelectDef d = loaded;
        std::vector<RowId> every = d.rows(SelectList::Characters), gone;
        for (size_t i = 0; i < every.size(); i += 2) gone.push_back(every[i]);
        d.erase(gone);
        std::vector<RowId> order = d.rows(SelectList::Characters);
        std::reverse(order.begin(), order.end());
        d.reorder(SelectList::Characters, order);
        benchmark::DoNotOptimize(d.Printed(scratch).size());
    }
    state.SetComplexityN(rows);
}
BENCHMARK(SelectDefEraseAndReorder)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
