// The roster with 10,000 characters and 1,000 stages: loading and saving it against plainly
// reading and writing the same bytes, and the editing operations on a roster that size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/files.h"
#include "roster/roster_insert.h"
#include "text/line_reader.h"

namespace {

using namespace quarlen;
namespace fs = std::filesystem;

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

std::vector<std::string> BigRosterLines() {
    std::vector<std::string> lines = {"[CHARACTERS]"};
    for (int i = 0; i < 10000; ++i) {
        std::string n = std::to_string(i);
        lines.push_back("char" + n + "\\char" + n + ".def,stages\\s" + std::to_string(i % 1000) +
                        ".def,ORDER=" + std::to_string(1 + i % 3) + ";Character " + n);
    }
    lines.push_back("");
    lines.push_back("[EXTRASTAGES]");
    for (int i = 0; i < 1000; ++i)
        lines.push_back("STAGES\\S" + std::to_string(i) + ".DEF;Stage " + std::to_string(i));
    lines.push_back("");
    lines.push_back("[OPTIONS]");
    lines.push_back("ARCADE.MAXMATCHES=6,1,1,0,0,0,0,0,0,0");
    lines.push_back("TEAM.MAXMATCHES=4,1,1,0,0,0,0,0,0,0");
    return lines;
}

// An engine folder holding only the big roster, and a program pointed at it.
struct BigInstall {
    fs::path dir;
    std::string selectFile;
    QuietPlatform platform;
    std::unique_ptr<Program> program;
    int redraws = 0;

    BigInstall() {
        dir = fs::temp_directory_path() / ("quarlen-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir / "data");
        selectFile = ProgramPath((dir / "data" / "select.def").string());
        WriteFileCreating(selectFile, JoinLines(BigRosterLines()));
        program = std::make_unique<Program>(platform);
        program->state().MugenDir = ProgramPath(dir.string()) + "\\";
        program->values().addListener(
            [this](const std::string& n) { redraws += n == roster::kRosterGrid; });
    }
    ~BigInstall() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void RosterLoadSave_Baseline(benchmark::State& state) {
    BigInstall in;
    for (auto _ : state) {
        std::string bytes = ReadFile(in.selectFile);
        WriteFileReplacing(in.selectFile, bytes);
    }
}
BENCHMARK(RosterLoadSave_Baseline)->Unit(benchmark::kMillisecond);

void RosterLoadSave(benchmark::State& state) {
    BigInstall in;
    for (auto _ : state) {
        in.program->call("CarregaSelect");
        in.program->call("WriteSelectFile");
    }
    if (in.program->values().grid(roster::kRosterGrid).rowCount() != 10000)
        state.SkipWithError("roster not loaded");
}
BENCHMARK(RosterLoadSave)->Unit(benchmark::kMillisecond);

// Sorting and inserting, on rosters of growing size: the time per row should stay flat,
// and the grid is redrawn once per operation.
void RosterSort(benchmark::State& state) {
    BigInstall in;
    in.program->call("CarregaSelect");
    Program& p = *in.program;
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        p.values().editGrid(roster::kRosterGrid, [rows](Grid& g) {
            g.setRowCount(rows);
            std::swap(g.rows.front(), g.rows.back());
        });
        in.redraws = 0;
        state.ResumeTiming();
        p.fire("SortChar", Event::Click);
    }
    state.counters["redraws_per_sort"] = in.redraws;
    state.SetComplexityN(rows);
}
BENCHMARK(RosterSort)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void RosterInsert1000(benchmark::State& state) {
    BigInstall in;
    in.program->call("CarregaSelect");
    Program& p = *in.program;
    const int rows = static_cast<int>(state.range(0));
    const std::vector<std::string> entry = {"New", "", "1", "new\\new.def", "", ""};
    for (auto _ : state) {
        state.PauseTiming();
        p.values().editGrid(roster::kRosterGrid, [rows](Grid& g) {
            g.setRowCount(rows);
            g.selected = rows / 2;
        });
        in.redraws = 0;
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) roster::InsertEntry(p.values(), roster::kRosterGrid, entry);
    }
    state.counters["redraws_per_insert"] = in.redraws / 1000.0;
    state.SetComplexityN(rows);
}
BENCHMARK(RosterInsert1000)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
