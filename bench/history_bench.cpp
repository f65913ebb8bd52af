// The edit history on a roster of 10,000 characters: undoing and redoing an "add all
// found" of all of them (one step), against a plain copy of the grid; and one typed key with
// the history, against the same change without it, counting the roster's redraws.
#include <benchmark/benchmark.h>

#include <string>

#include "app/controls/setup.h"
#include "app/history.h"
#include "bench_support.h"
#include "roster/auto_search.h"
#include "roster/roster_insert.h"

namespace {

using namespace quarlen;

constexpr int kChars = 10000;

// An engine folder whose characters folder holds kChars characters, all of them found by
// the automatic search and added in one operation.
struct AddedInstall : bench::ScratchInstall {
    AddedInstall() : ScratchInstall("quarlen-history-bench") {
        for (int i = 0; i < kChars; ++i) {
            std::string n = "fighter" + std::to_string(i);
            write(std::filesystem::path("chars") / n / (n + ".def"),
                  {"[Info]", "name = \"" + n + "\""});
        }
        start();
        Program& p = *program;
        History::Operation addAll(p.history());
        roster::auto_search_dialog::OnShow(p);
        roster::SearchCharacters(p, false);
        roster::auto_search_dialog::OnAddMarked(p);
    }
    int rows() const { return program->values().grid(ctl::RosterGrid).rowCount(); }
};

AddedInstall& Install() {
    static AddedInstall install;
    return install;
}

// The plainest way back: a copy of the whole roster grid.
void UndoAddAll_Baseline(benchmark::State& state) {
    const Grid& g = Install().program->values().grid(ctl::RosterGrid);
    for (auto _ : state) {
        Grid copy = g;
        benchmark::DoNotOptimize(copy.rowCount());
    }
}
BENCHMARK(UndoAddAll_Baseline)->Unit(benchmark::kMillisecond);

void UndoAddAll_Undo(benchmark::State& state) {
    AddedInstall& in = Install();
    History& h = in.program->history();
    if (!h.canUndo() || in.rows() < kChars) state.SkipWithError("the add is not done");
    for (auto _ : state) {
        h.undo();
        state.PauseTiming();
        if (in.rows() >= kChars) state.SkipWithError("the undo left the characters");
        h.redo();
        state.ResumeTiming();
    }
}
BENCHMARK(UndoAddAll_Undo)->Unit(benchmark::kMillisecond);

void UndoAddAll_Redo(benchmark::State& state) {
    AddedInstall& in = Install();
    History& h = in.program->history();
    for (auto _ : state) {
        state.PauseTiming();
        h.undo();
        state.ResumeTiming();
        h.redo();
    }
    if (in.rows() < kChars) state.SkipWithError("the redo lost the characters");
}
BENCHMARK(UndoAddAll_Redo)->Unit(benchmark::kMillisecond);

// One key typed into a Setup field beside the big roster: without the history...
void TypedKey_Baseline(benchmark::State& state) {
    FormValues& v = Install().program->values();
    static long long key = 0;
    for (auto _ : state) v.setText(ctl::EditOptLife, std::to_string(--key));
}
BENCHMARK(TypedKey_Baseline)->Unit(benchmark::kMicrosecond);

// ... and as the player's key, recorded and merged into one step: no file read or written,
// and the roster is not redrawn.
void TypedKey_WithHistory(benchmark::State& state) {
    AddedInstall& in = Install();
    FormValues& v = in.program->values();
    History& h = in.program->history();
    in.countRedraws(ctl::RosterGrid);
    int before = in.redraws;
    static long long key = 0;  // never typed back to an earlier value
    for (auto _ : state) v.setText(ctl::EditOptLife, std::to_string(++key), Origin::User);
    state.counters["roster_redraws"] = in.redraws - before;
    // All the keys of a run are one step, on top of the add.
    state.counters["typing_steps"] = static_cast<double>(h.stepCount()) - 1;
    h.breakMerge();
    if (h.stepCount() == 2 && !h.canRedo()) h.undo();  // the add on top again
}
BENCHMARK(TypedKey_WithHistory)->Unit(benchmark::kMicrosecond);

}  // namespace
