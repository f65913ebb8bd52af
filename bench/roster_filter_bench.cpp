// Finding rows in a roster of 10,000 characters as the player types, and what the window's
// thread pays per screenful of rows when it shows their small portraits: the pictures come
// from the reader's cache, so a page costs lookups, never a file read.
#include <benchmark/benchmark.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/controls/roster.h"
#include "app/grid_filter.h"
#include "bench_support.h"
#include "preview/preview.h"
#include "roster/roster_insert.h"
#include "sprite_writer.h"

namespace {

using namespace quarlen;

constexpr int kRows = 10000;
constexpr int kCharacters = 200;  // the rows name these in turn

struct FilterInstall : bench::ScratchInstall {
    FilterInstall() : ScratchInstall("quarlen-filter-bench") {
        std::vector<std::string> lines = {"[CHARACTERS]"};
        for (int i = 0; i < kRows; ++i) {
            std::string n = std::to_string(i % kCharacters);
            lines.push_back("fighter" + n + "\\fighter" + n + ".def;Fighter " + std::to_string(i) +
                            (i % 7 == 0 ? " Élite" : ""));
        }
        lines.push_back("[OPTIONS]");
        write("data/select.def", lines);
        test::SpriteEntry portrait;
        portrait.group = 9000;
        portrait.width = portrait.height = 25;
        portrait.pixels.assign(25 * 25, 3);
        portrait.palette = test::RampPalette();
        const std::string sff = test::SpriteFileBytes({portrait});
        for (int c = 0; c < kCharacters; ++c) {
            std::string n = std::to_string(c);
            std::string folder = "chars/fighter" + n + "/";
            write(folder + "fighter" + n + ".def",
                  {"[Info]", "name = \"Fighter " + n + "\"", "[Files]", "sprite = f.sff"});
            ConfinedFolder(mugenDir())
                .writeFile(ProgramPath((dir / (folder + "f.sff")).string()), sff);
        }
        start();
        program->files().load(*program, ctl::Select);
    }
};

const char* const kTyped[] = {"f",      "fi",       "fig",       "figh",     "fight",
                              "fighte", "fighter1", "fighter12", "fighter1", "el",
                              "eli",    "elit",     "élite",     "e",        ""};

// The floor: the same texts looked for in the same two cells of every row, lower-cased in
// ASCII only, with nothing of the program's around it.
void RosterFilter_Baseline(benchmark::State& state) {
    FilterInstall in;
    const Grid& g = in.program->values().grid(ctl::RosterGrid);
    size_t k = 0, shown = 0;
    std::string cell;
    for (auto _ : state) {
        std::string typed = kTyped[k++ % std::size(kTyped)];
        std::vector<int> rows;
        for (int r = 0; r < g.rowCount(); ++r) {
            bool match = false;
            for (int c : {roster::ColName, roster::ColPath}) {
                cell = g.cell(c, r);
                for (char& ch : cell)
                    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                match = match || cell.find(typed) != std::string::npos;
            }
            if (match) rows.push_back(r);
        }
        shown += rows.size();
    }
    benchmark::DoNotOptimize(shown);
}
BENCHMARK(RosterFilter_Baseline)->Unit(benchmark::kMillisecond);

// One key typed into the filter: the rows shown are looked for again (10,000 rows, two
// cells each, accents folded) and counted. The texts grow and shrink as a player types.
void RosterFilter_Key(benchmark::State& state) {
    FilterInstall in;
    Program& p = *in.program;
    const char* typed[] = {"f",      "fi",       "fig",       "figh",     "fight",
                           "fighte", "fighter1", "fighter12", "fighter1", "el",
                           "eli",    "elit",     "élite",     "e",        ""};
    size_t k = 0;
    size_t shown = 0;
    for (auto _ : state) {
        p.values().setText(ctl::EditRosterFilter, typed[k++ % std::size(typed)], Origin::User);
        shown += ShownRows(p, ctl::RosterGrid).size();
    }
    benchmark::DoNotOptimize(shown);
    state.counters["rows"] = kRows;
}
BENCHMARK(RosterFilter_Key)->Unit(benchmark::kMillisecond);

// A screenful (40 rows) of small portraits scrolled through the roster, the cache warm:
// what a repaint costs the window's thread.
void RosterPortraitPage(benchmark::State& state) {
    FilterInstall in;
    Program& p = *in.program;
    const Grid& g = p.values().grid(ctl::RosterGrid);
    for (int r = 0; r < kCharacters; ++r) CharacterPortrait(p, g.cell(roster::ColPath, r), 0);
    Preview(p).sprites.waitIdle();
    for (int r = 0; r < kCharacters; ++r) CharacterPortrait(p, g.cell(roster::ColPath, r), 0);
    Preview(p).sprites.waitIdle();
    int top = 0, found = 0, asked = 0;
    for (auto _ : state) {
        for (int r = top; r < top + 40; ++r) {
            SpriteCache::Sprite s = CharacterPortrait(p, g.cell(roster::ColPath, r % kRows), 0);
            found += s.outcome == SpriteCache::Outcome::Found;
            ++asked;
        }
        top = (top + 40) % kRows;
    }
    state.counters["found_share"] = asked ? static_cast<double>(found) / asked : 0;
}
BENCHMARK(RosterPortraitPage)->Unit(benchmark::kMicrosecond);

}  // namespace
