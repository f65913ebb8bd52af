// The roster check of installations of 1,000, 10,000 and 100,000 characters, each with a
// stage of 1,000 and some with music, against the plain work it cannot avoid (plain_check.h:
// read select.def, stat each file it names, read each character's and stage's file once):
//   Check         the whole command-line check in process (its four files loaded, the check,
//                 the report written to nowhere) against that work in process;
//   CheckProcess  `quarlen-mugen-config --check` as a process against check_floor, a plain
//                 program doing that work.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "compose/check_command.h"
#include "plain_check.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kStages = 1000;

// Each character in its own folder; the roster names most of them by folder only, one in
// three by file, one in a hundred in another letter case than on disk, and one in fifty is
// missing. Every entry has a stage, one in four music.
struct CheckInstall {
    fs::path dir;

    explicit CheckInstall(int chars)
        : dir(fs::temp_directory_path() /
              ("quarlen-check-bench-" + std::to_string(::getpid()) + "-" + std::to_string(chars))) {
        auto put = [this](const fs::path& rel, const std::string& text) {
            fs::create_directories((dir / rel).parent_path());
            std::ofstream(dir / rel, std::ios::binary) << text;
        };
        put("mugen.exe", "");
        put("data/mugen.cfg", "[Options]\r\nmotif = data/system.def\r\n");
        put("data/system.def", "[Files]\r\nselect = select.def\r\nfight = fight.def\r\n");
        put("data/fight.def", "[Files]\r\n");
        put("sound/theme.mp3", "x");
        for (int i = 0; i < kStages; ++i)
            put("stages/s" + std::to_string(i) + ".def",
                "[Info]\r\nname = \"Stage " + std::to_string(i) + "\"\r\n");
        std::string select = "[Characters]\r\n";
        for (int i = 0; i < chars; ++i) {
            std::string n = "fighter" + std::to_string(i);
            if (i % 50 != 49)
                put("chars/" + n + "/" + n + ".def",
                    "; a character\r\n[Info]\r\nname = \"" + n + "\"\r\ndisplayname = \"Fighter " +
                        std::to_string(i) + "\"\r\n\r\n[Files]\r\ncmd = " + n +
                        ".cmd\r\ncns = " + n + ".cns\r\nsprite = " + n + ".sff\r\n");
            std::string entry = i % 3 == 0 ? n + "/" + n + ".def" : n;
            if (i % 100 == 7) entry = "F" + entry.substr(1);
            select += entry + ", stages/s" + std::to_string(i % kStages) + ".def" +
                      (i % 4 == 0 ? ", music=sound/theme.mp3" : "") + "\r\n";
        }
        select += "\r\n[ExtraStages]\r\n";
        for (int i = 0; i < kStages; ++i) select += "stages/s" + std::to_string(i) + ".def\r\n";
        select += "\r\n[Options]\r\narcade.maxmatches = 6,1,1,0,0,0,0,0,0,0\r\n";
        put("data/select.def", select);
    }
    ~CheckInstall() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string root() const { return dir.string() + "/"; }
};

const CheckInstall& Install(int chars) {
    static std::map<int, std::unique_ptr<CheckInstall>> installs;
    auto& in = installs[chars];
    if (!in) in = std::make_unique<CheckInstall>(chars);
    return *in;
}

// Runs a program to its end with its output thrown away; its exit status, or -1 when it did
// not run or was killed. (No peak memory: a child spawned from this big process is charged
// with this process's pages until it runs its program.)
int Run(std::vector<std::string> args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void Check_Baseline(benchmark::State& state) {
    const std::string root = Install(static_cast<int>(state.range(0))).root();
    for (auto _ : state) benchmark::DoNotOptimize(quarlen::bench::PlainCheck(root));
}

void Check_Program(benchmark::State& state) {
    const std::string root = Install(static_cast<int>(state.range(0))).root();
    std::ostream nowhere(nullptr);
    for (auto _ : state) {
        int status = quarlen::RunCheckCommand(root, nowhere, nowhere);
        if (status != 1) state.SkipWithError("the check did not find the missing characters");
    }
}

void ProcessLoop(benchmark::State& state, const std::vector<std::string>& args, int want) {
    for (auto _ : state) {
        if (Run(args) != want) {
            state.SkipWithError("unexpected exit status");
            return;
        }
    }
}

void CheckProcess_Baseline(benchmark::State& state) {
    ProcessLoop(state, {QUARLEN_CHECK_FLOOR, Install(static_cast<int>(state.range(0))).root()}, 0);
}

void CheckProcess_Program(benchmark::State& state) {
    ProcessLoop(state,
                {QUARLEN_PROGRAM, "--check", Install(static_cast<int>(state.range(0))).root()}, 1);
}

#define QUARLEN_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(Check_Baseline) QUARLEN_SIZES;
BENCHMARK(Check_Program) QUARLEN_SIZES;
BENCHMARK(CheckProcess_Baseline) QUARLEN_SIZES->UseRealTime();
BENCHMARK(CheckProcess_Program) QUARLEN_SIZES->UseRealTime();

}  // namespace
