// Start-up to a shown (first painted) window with a roster of 10,000 characters and 1,000
// stages, and to its pages filled, against a bare Qt window started the same way; each run
// is a new process, and its peak memory is taken from the kernel's account of the finished
// child.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A copy of the demo installation with a big roster, and a settings file naming it.
struct BigDemo {
    fs::path dir =
        fs::temp_directory_path() / ("quarlen-startup-bench-" + std::to_string(::getpid()));

    BigDemo() {
        fs::create_directories(dir);
        fs::copy(QUARLEN_EXAMPLES "/mugen", dir / "mugen", fs::copy_options::recursive);
        std::ofstream roster(dir / "mugen" / "data" / "select.def", std::ios::binary);
        roster << "[Characters]\r\n";
        for (int i = 0; i < 10000; ++i)
            roster << "char" << i << "\\char" << i << ".def,stages\\s" << i % 1000
                   << ".def,order=" << 1 + i % 3 << "\r\n";
        roster << "\r\n[ExtraStages]\r\n";
        for (int i = 0; i < 1000; ++i) roster << "stages\\s" << i << ".def\r\n";
        roster << "\r\n[Options]\r\narcade.maxmatches=6,1,1,0,0,0,0,0,0,0\r\n"
                  "team.maxmatches=4,1,1,0,0,0,0,0,0,0\r\n";
        std::ofstream(dir / "rzk.cfg", std::ios::binary)
            << quarlen::ProgramPath((dir / "mugen").string()) << "\\\r\n";
    }
    ~BigDemo() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

BigDemo& Demo() {
    static BigDemo demo;
    return demo;
}

// Runs the program until its window is shown; returns the child's peak memory in KiB, or -1.
long RunOnce(const char* exe, const std::string& platform, const char* quit) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string_view v = *e;
        if (!v.starts_with("QT_QPA_PLATFORM=")) env.emplace_back(v);
    }
    env.push_back("QT_QPA_PLATFORM=" + platform);
    env.push_back(std::string("QUARLEN_QUIT_WHEN_SHOWN=") + quit);
    env.push_back("XDG_CONFIG_HOME=" + (Demo().dir / "config").string());
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string cwd = Demo().dir.string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(exe), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, exe, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

void StartupLoop(benchmark::State& state, const char* exe, const char* platform,
                 const char* quit = "1") {
    if (std::string(platform) == "xcb" && !std::getenv("DISPLAY")) {
        state.SkipWithError("no X display");
        return;
    }
    Demo();
    long peak = 0;
    for (auto _ : state) {
        long kib = RunOnce(exe, platform, quit);
        if (kib < 0) {
            state.SkipWithError("the program did not start and quit");
            return;
        }
        peak = std::max(peak, kib);
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
}

void StartupOffscreen_Baseline(benchmark::State& s) {
    StartupLoop(s, QUARLEN_BARE_WINDOW, "offscreen");
}
void StartupOffscreen_Program(benchmark::State& s) {
    StartupLoop(s, QUARLEN_PROGRAM, "offscreen");
}
// Until the files are read onto the pages too.
void StartupOffscreen_ProgramLoaded(benchmark::State& s) {
    StartupLoop(s, QUARLEN_PROGRAM, "offscreen", "loaded");
}
void StartupX_Baseline(benchmark::State& s) {
    StartupLoop(s, QUARLEN_BARE_WINDOW, "xcb");
}
void StartupX_Program(benchmark::State& s) {
    StartupLoop(s, QUARLEN_PROGRAM, "xcb");
}
void StartupX_ProgramLoaded(benchmark::State& s) {
    StartupLoop(s, QUARLEN_PROGRAM, "xcb", "loaded");
}
BENCHMARK(StartupOffscreen_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StartupOffscreen_Program)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StartupOffscreen_ProgramLoaded)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StartupX_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StartupX_Program)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StartupX_ProgramLoaded)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
