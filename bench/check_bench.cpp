// The roster check of a 10,000-character installation against a plain walk of the same
// characters folder that opens and reads each character's file once.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "roster/check.h"
#include "text/text.h"

namespace {

using namespace quarlen;

constexpr int kChars = 10000;
constexpr int kStages = 100;

// Each character in its own folder; the roster names most of them by folder only, some by
// file, some in another letter case, and one in fifty is missing. Every entry has a stage
// of a hundred and some have music.
struct CheckInstall : bench::ScratchInstall {
    roster::CheckInput input;

    CheckInstall() : ScratchInstall("quarlen-check-bench") {
        for (int i = 0; i < kStages; ++i)
            write("stages/s" + std::to_string(i) + ".def",
                  {"[Info]", "name = \"Stage " + std::to_string(i) + "\""});
        write("sound/theme.mp3", {"x"});
        for (const char* f : {"data/select.def", "data/system.def", "data/fight.def"})
            write(f, {"[Files]"});
        start();
        input.mugenDir = mugenDir();
        input.selectFile = "data\\select.def";
        input.motifFile = "data\\system.def";
        input.fightFile = "DATA\\FIGHT.DEF";
        for (int i = 0; i < kChars; ++i) {
            std::string n = "fighter" + std::to_string(i);
            if (i % 50 != 49)
                write(std::filesystem::path("chars") / n / (n + ".def"),
                      {"; a character", "[Info]", "name = \"" + n + "\"",
                       "displayname = \"Fighter " + std::to_string(i) + "\"", "", "[Files]",
                       "cmd = " + n + ".cmd", "cns = " + n + ".cns", "sprite = " + n + ".sff"});
            std::string entry = i % 3 == 0 ? n + "/" + n + ".def" : n;
            if (i % 10 == 0) entry = UpperCase(entry);
            input.roster.push_back({entry, "stages\\s" + std::to_string(i % kStages) + ".def",
                                    i % 4 == 0 ? "sound\\theme.mp3" : ""});
        }
        for (int i = 0; i < kStages; ++i)
            input.stages.push_back("STAGES\\S" + std::to_string(i) + ".DEF");
    }
};

CheckInstall& Install() {
    static CheckInstall install;
    return install;
}

// readdir of the characters folder and of each sub-folder, and each ".def" read once.
void Check_Baseline(benchmark::State& state) {
    const std::string chars = (Install().dir / "chars").string();
    for (auto _ : state) {
        size_t bytes = 0;
        bench::PlainList(chars, [&](std::string_view sub, bool isFolder) {
            if (!isFolder) return;
            const std::string folder = chars + "/" + std::string(sub);
            bench::PlainList(folder, [&](std::string_view name, bool isSubFolder) {
                if (!isSubFolder)
                    bytes += bench::PlainRead(folder + "/" + std::string(name)).size();
            });
        });
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(Check_Baseline)->Unit(benchmark::kMillisecond);

// Stricter: each character's file opened and read by its host path, known beforehand.
void CheckByPath_Baseline(benchmark::State& state) {
    const std::string chars = (Install().dir / "chars").string() + "/";
    std::vector<std::string> files;
    for (int i = 0; i < kChars; ++i) {
        std::string n = "fighter" + std::to_string(i);
        files.push_back(chars + n + "/" + n + ".def");
    }
    for (auto _ : state) {
        size_t bytes = 0;
        for (const std::string& f : files) bytes += bench::PlainRead(f).size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(CheckByPath_Baseline)->Unit(benchmark::kMillisecond);

void CheckRoster(benchmark::State& state) {
    const roster::CheckInput& in = Install().input;
    size_t problems = 0;
    for (auto _ : state) {
        roster::CheckReport report = roster::RunCheck(in);
        problems = report.problems.size();
        benchmark::DoNotOptimize(problems);
    }
    if (problems != static_cast<size_t>(kChars / 50))  // the missing characters
        state.SkipWithError("unexpected problems");
}
void Check_WholeRoster(benchmark::State& state) {
    CheckRoster(state);
}
BENCHMARK(Check_WholeRoster)->Unit(benchmark::kMillisecond);
void CheckByPath_WholeRoster(benchmark::State& state) {
    CheckRoster(state);
}
BENCHMARK(CheckByPath_WholeRoster)->Unit(benchmark::kMillisecond);

}  // namespace
