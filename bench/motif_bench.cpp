// A system.def whose background sections hold 50,000 lines, and a fight.def of the same
// size: loading and saving each against plainly reading and writing the same bytes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/motif.h"
#include "bench_support.h"

namespace {

using namespace quarlen;

// One background section of `count` lines: element blocks separated by blank lines.
void Background(std::vector<std::string>& out, const std::string& header,
                const std::string& element, int count) {
    out.push_back(header);
    // `i` counts lines, not blocks, and is only tested between blocks, so the section ends on a
    // whole block of six: a count of 12500 gives 2084 blocks, 12504 lines, with the header on top.
    for (int i = 0; i < count;) {
        // The list is built once per block, before `i` moves on, so both numbers come from the
        // block's first line: the blocks are numbered 0, 6, 12 and so on, and block 54 gets sprite
        // 4. Every item has to be a std::string, or the type of the braced list could not be
        // deduced.
        for (const std::string& l :
             {"[" + element + " " + std::to_string(i) + "] ;layer", std::string("type  = normal"),
              "spriteno = 100," + std::to_string(i % 50), std::string("start = 0, 0"),
              std::string("velocity = -1, 0"), std::string("")}) {
            out.push_back(l);
            ++i;
        }
    }
}

std::vector<std::string> BigSystemLines() {
    std::vector<std::string> l = {"[Files]",
                                  "spr = system.sff",
                                  "snd = system.snd",
                                  "fight = fight.def",
                                  "select = select.def",
                                  "font1 = font/f-4x6.fnt",
                                  "",
                                  "[Title Info]",
                                  "cursor.move.snd = 100,0"};
    // Four sections of 12504 lines make up the 50,000; each ends in a blank line, so the next
    // header can follow directly.
    Background(l, "[TitleBGdef]", "TitleBG", 12500);
    l.insert(l.end(), {"[Select Info]", "rows = 2", "columns = 5", "pos = 90,170"});
    Background(l, "[SelectBGdef]", "SelectBG", 12500);
    l.insert(l.end(), {"[VS Screen]", "time = 150"});
    Background(l, "[VersusBGdef]", "VersusBG", 12500);
    l.insert(l.end(), {"[Win Screen]", "pose.time = 300", "[Option Info]", "cancel.snd = 100,2"});
    Background(l, "[OptionBGdef]", "OptionBG", 12500);
    return l;
}

std::vector<std::string> BigFightLines() {
    std::vector<std::string> l = {"[Files]", "sff = fight.sff", "snd = fight.snd", ""};
    const char* sections[] = {"[Lifebar]",   "[Team Lifebar]", "[Powerbar]",  "[Face]",
                              "[Team Face]", "[Name]",         "[Team Name]", "[Time]",
                              "[Combo]",     "[Round]",        "[WinIcon]"};
    // Eleven sections of 4548 lines each, 50,028 without the headers.
    for (const char* s : sections) Background(l, s, "Begin Action", 4545);
    return l;
}

// The folder is named after the prefix and the process, so two of these must not be alive at once:
// the first one destroyed would remove the other's files.
struct BigMotif : bench::ScratchInstall {
    // These initializers run after the base has set `dir` and before the constructor's body, so
    // both files are on disk when start() creates the program.
    std::string systemFile = write("data/system.def", BigSystemLines());
    std::string fightFile = write("data/fight.def", BigFightLines());

    BigMotif() : ScratchInstall("quarlen-motif-bench") { start(); }
};

void MotifLoadSave_Baseline(benchmark::State& state) {
    // Built outside the timed loop, so writing the files and starting the program are not
    // measured.
    BigMotif in;
    bench::ReadWriteLoop(state, in.systemFile);
}
BENCHMARK(MotifLoadSave_Baseline)->Unit(benchmark::kMillisecond);

void MotifLoadSave(benchmark::State& state) {
    BigMotif in;
    bench::LoadSaveLoop(state, *in.program, ctl::System);
    // Guards against timing a load that read little or nothing; 12504 lines were generated, four
    // above the limit.
    if (in.program->values().lines(ctl::MemoOptionBG).size() < 12500)
        state.SkipWithError("motif not loaded");
}
BENCHMARK(MotifLoadSave)->Unit(benchmark::kMillisecond);

void FightLoadSave_Baseline(benchmark::State& state) {
    BigMotif in;
    bench::ReadWriteLoop(state, in.fightFile);
}
BENCHMARK(FightLoadSave_Baseline)->Unit(benchmark::kMillisecond);

void FightLoadSave(benchmark::State& state) {
    BigMotif in;
    bench::LoadSaveLoop(state, *in.program, ctl::Fight);
    // The limit is the count asked for, three below the 4548 lines generated per section.
    if (in.program->values().lines(ctl::MemoWin).size() < 4545)
        state.SkipWithError("fight file not loaded");
}
BENCHMARK(FightLoadSave)->Unit(benchmark::kMillisecond);

}  // namespace
