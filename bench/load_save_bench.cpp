// Loading every engine file and saving them through the program's own Save ("Salvar": the
// plan, the external-change check, the four files and rzk.cfg), on the demo installation
// with a roster of 1,000, 10,000 and 100,000 characters and 1,000 stages, against read(),
// write() and fsync() of the same five files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/save_play.h"
#include "app/startup.h"
#include "bench_support.h"
#include "roster/roster_insert.h"

namespace {

using namespace quarlen;
namespace fs = std::filesystem;

struct DemoInstall : bench::ScratchInstall {
    std::vector<std::string> files;  // host form: the four engine files and rzk.cfg

    explicit DemoInstall(int chars) : ScratchInstall("quarlen-load-save-bench") {
        fs::create_directories(dir);
        fs::copy(QUARLEN_EXAMPLES "/mugen", dir / "mugen", fs::copy_options::recursive);
        {
            std::ofstream roster(dir / "mugen/data/select.def", std::ios::binary);
            roster << "[Characters]\r\n";
            for (int i = 0; i < chars; ++i)
                roster << "char" << i << "\\char" << i << ".def,stages\\s" << i % 1000
                       << ".def,order=" << 1 + i % 3 << ";Character " << i << "\r\n";
            roster << "\r\n[ExtraStages]\r\n";
            for (int i = 0; i < 1000; ++i) roster << "stages\\s" << i << ".def\r\n";
            roster << "\r\n[Options]\r\narcade.maxmatches=6,1,1,0,0,0,0,0,0,0\r\n"
                      "team.maxmatches=4,1,1,0,0,0,0,0,0,0\r\n";
        }
        std::ofstream(dir / "rzk.cfg", std::ios::binary)
            << ProgramPath((dir / "mugen").string()) << "\\\r\n";
        for (const char* f :
             {"data/mugen.cfg", "data/select.def", "data/system.def", "data/fight.def"})
            files.push_back((dir / "mugen" / f).string());
        files.push_back((dir / "rzk.cfg").string());
        program = std::make_unique<Program>(platform);
        ComposeProgram(*program);
        program->state().SettingsOption = ProgramPath((dir / "rzk.cfg").string());
        program->fire(ctl::MainWindow, Event::Show);  // the start-up: backups, then every file
    }
};

void LoadSave_Baseline(benchmark::State& state) {
    DemoInstall in(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const std::string& f : in.files) {
            std::string bytes = bench::PlainRead(f);
            if (!bench::PlainWrite(f, bytes)) state.SkipWithError("plain write failed");
        }
    }
}

void LoadSave_Program(benchmark::State& state) {
    DemoInstall in(static_cast<int>(state.range(0)));
    Program& p = *in.program;
    for (auto _ : state) {
        LoadAll(p);
        if (!SaveAll(p)) state.SkipWithError("the save was cancelled");
    }
    if (p.values().grid(ctl::RosterGrid).rowCount() != state.range(0))
        state.SkipWithError("roster not loaded");
}

#define QUARLEN_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(LoadSave_Baseline) QUARLEN_SIZES;
BENCHMARK(LoadSave_Program) QUARLEN_SIZES;

}  // namespace
