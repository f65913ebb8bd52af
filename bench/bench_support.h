#pragma once
// Shared pieces of the benchmarks: a platform that answers nothing, a scratch engine folder
// with a program pointed at it, and the load-and-save loops with their plain baseline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/files.h"
#include "quiet_platform.h"
#include "text/line_reader.h"

namespace quarlen::bench {

// No dialog, no error box, no engine: the benchmarks measure the work alone.
using test::QuietPlatform;

// An engine folder in the temporary folder, named after `prefix` and this process, removed
// at the end. Fill it first, then call start() for the program pointed at it.
struct ScratchInstall {
    std::filesystem::path dir;
    QuietPlatform platform;
    std::unique_ptr<Program> program;
    int redraws = 0;  // changes of the control given to countRedraws

    explicit ScratchInstall(const std::string& prefix)
        : dir(std::filesystem::temp_directory_path() /
              (prefix + "-" + std::to_string(::getpid()))) {}
    ~ScratchInstall() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    ScratchInstall(const ScratchInstall&) = delete;
    ScratchInstall& operator=(const ScratchInstall&) = delete;

    // Writes the lines to `relative` (host form, below the folder); returns the file in
    // program form.
    std::string write(const std::filesystem::path& relative,
                      const std::vector<std::string>& lines) {
        std::filesystem::create_directories((dir / relative).parent_path());
        std::string file = ProgramPath((dir / relative).string());
        WriteFileCreating(file, JoinLines(lines));
        return file;
    }

    void start() {
        program = std::make_unique<Program>(platform);
        program->state().MugenDir = mugenDir();
    }
    std::string mugenDir() const { return ProgramPath(dir.string()) + "\\"; }

    // Counts every change of `control` in `redraws`.
    void countRedraws(const std::string& control) {
        program->values().addListener(
            [this, control](const std::string& n) { redraws += n == control; });
    }
};

// The plain work a load and save is measured against: reading and writing the same bytes.
inline void ReadWriteLoop(benchmark::State& state, const std::string& file) {
    for (auto _ : state) {
        std::string bytes = ReadFile(file);
        WriteFileReplacing(file, bytes);
    }
}

// The page's load and its save, in turn.
inline void LoadSaveLoop(benchmark::State& state, Program& program, const std::string& load,
                         const std::string& save) {
    for (auto _ : state) {
        program.call(load);
        program.call(save);
    }
}

}  // namespace quarlen::bench
