// The automatic search over a characters folder of 5,000 subfolders: the search, and the
// search with the adding of every file, against plainly listing the same folders.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/files.h"
#include "roster/auto_search.h"
#include "roster/roster_insert.h"

namespace {

using namespace quarlen;
namespace fs = std::filesystem;

constexpr int kChars = 5000;

class QuietPlatform : public Platform {
  public:
    std::optional<std::string> openFile(const OpenDialogState&) override { return std::nullopt; }
    ModalResult showModal(const std::string&) override { return ModalResult::Cancel; }
    void closeModal(const std::string&, ModalResult) override {}
    void showError(const std::string&) override {}
    std::string startEngine(const std::string&, const std::vector<std::string>&) override {
        return "";
    }
    unsigned joystickButtons() override { return 0; }
};

// An engine folder whose characters folder holds kChars subfolders of one file each.
struct CharsInstall {
    fs::path dir;
    QuietPlatform platform;
    std::unique_ptr<Program> program;
    int redraws = 0;

    CharsInstall() {
        dir = fs::temp_directory_path() / ("quarlen-search-bench-" + std::to_string(::getpid()));
        for (int i = 0; i < kChars; ++i) {
            std::string n = "fighter" + std::to_string(i);
            fs::create_directories(dir / "chars" / n);
            std::ofstream(dir / "chars" / n / (n + ".def"), std::ios::binary)
                << "; a character\r\n[Info]\r\nname = \"" << n << "\"\r\ndisplayname = \"Fighter "
                << i << "\"\r\n\r\n[Files]\r\ncmd = " << n << ".cmd\r\n";
        }
        program = std::make_unique<Program>(platform);
        program->state().MugenDir = ProgramPath(dir.string()) + "\\";
        program->values().addListener(
            [this](const std::string& n) { redraws += n == roster::kRosterGrid; });
    }
    ~CharsInstall() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string mugenDir() const { return program->state().MugenDir; }
};

CharsInstall& Install() {
    static CharsInstall install;
    return install;
}

void AutoSearch_Baseline(benchmark::State& state) {
    std::string chars = Install().mugenDir() + "chars\\";
    for (auto _ : state) {
        size_t files = 0;
        for (const std::string& sub : ListFolders(chars)) files += ListFiles(chars + sub).size();
        benchmark::DoNotOptimize(files);
    }
}
BENCHMARK(AutoSearch_Baseline)->Unit(benchmark::kMillisecond);

void AutoSearch_Procurar(benchmark::State& state) {
    Program& p = *Install().program;
    for (auto _ : state) {
        roster::Procurar(p, false);
        benchmark::DoNotOptimize(p.values().grid(roster::kListChars).rowCount());
    }
}
BENCHMARK(AutoSearch_Procurar)->Unit(benchmark::kMillisecond);

// "Procurar Todos" and "Adicionar" with every file marked, into an empty roster.
void AutoSearch_SearchAndAddAll(benchmark::State& state) {
    CharsInstall& in = Install();
    Program& p = *in.program;
    int redrawsPerBatch = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.values().editGrid(roster::kRosterGrid, [](Grid& g) { g.reset(1); });
        state.ResumeTiming();
        roster::TfAutoSearch::FormShow(p);
        roster::Procurar(p, false);
        int before = in.redraws;
        roster::TfAutoSearch::BitBtn1Click(p);
        redrawsPerBatch = in.redraws - before;
        roster::TfAutoSearch::FormHide(p);
        if (p.values().grid(roster::kRosterGrid).rowCount() != kChars)
            state.SkipWithError("not every character was added");
    }
    state.counters["grid_redraws"] = redrawsPerBatch;
}
BENCHMARK(AutoSearch_SearchAndAddAll)->Unit(benchmark::kMillisecond);

}  // namespace
