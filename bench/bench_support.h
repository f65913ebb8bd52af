#pragma once
// Shared pieces of the benchmarks: a platform that answers nothing, a scratch engine folder
// with a program pointed at it, and the load-and-save loops with their plain baseline.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "app/save_play.h"
#include "compose/compose.h"
#include "platform/confined_folder.h"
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
        ConfinedFolder(mugenDir()).writeFile(file, JoinLines(lines));
        return file;
    }

    void start() {
        program = std::make_unique<Program>(platform);
        ComposeProgram(*program);
        program->state().MugenDir = mugenDir();
    }
    std::string mugenDir() const { return ProgramPath(dir.string()) + "\\"; }

    // Counts every change of `control` in `redraws`.
    void countRedraws(ControlId control) {
        program->values().addListener([this, control](ControlId n) { redraws += n == control; });
    }
};

// Plain POSIX reading of a whole host file, with nothing of the program's in the way.
inline std::string PlainRead(const std::string& host) {
    std::string bytes;
    int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    char buf[65536];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        bytes.append(buf, static_cast<size_t>(n));
    ::close(fd);
    return bytes;
}

// Plain POSIX rewriting of a host file in place, flushed to the disk as the program's own
// writer flushes it.
inline bool PlainWrite(const std::string& host, const std::string& bytes) {
    int fd = ::open(host.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bool ok = done == bytes.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// The plain work a load and save is measured against: read() and write() + fsync() of the
// same bytes, the host path known beforehand as a program that owns the file would know it.
inline void ReadWriteLoop(benchmark::State& state, const std::string& file) {
    const std::string host = HostPath(file);
    for (auto _ : state) {
        std::string bytes = PlainRead(host);
        if (!PlainWrite(host, bytes)) state.SkipWithError("plain write failed");
    }
}

// Calls fn(name, isFolder) for each entry of a host folder but "." and "..", from readdir
// alone (the entry's type, no stat).
template <class Fn>
void PlainList(const std::string& host, Fn&& fn) {
    DIR* d = ::opendir(host.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        fn(name, e->d_type == DT_DIR);
    }
    ::closedir(d);
}

// The page's load, then the program's own Save ("Salvar": the plan, the look for a file
// someone else changed, the first backup, the write, the settings file), as the button runs
// it; every other page is switched off, so the file written is this page's alone.
inline void LoadSaveLoop(benchmark::State& state, Program& program, ControlId page) {
    for (const EngineFile& f : program.files().all())
        program.values().setChecked(f.pageSwitch, f.page == page);
    for (auto _ : state) {
        program.files().load(program, page);
        if (!SaveAll(program)) state.SkipWithError("the save was cancelled");
    }
}

}  // namespace quarlen::bench
