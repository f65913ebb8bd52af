// A system.def whose background sections hold 50,000 lines, and a fight.def of the same
// size: loading and saving each against plainly reading and writing the same bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/files.h"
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

// One background section of `count` lines: element blocks separated by blank lines.
void Background(std::vector<std::string>& out, const std::string& header,
                const std::string& element, int count) {
    out.push_back(header);
    for (int i = 0; i < count;) {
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
    for (const char* s : sections) Background(l, s, "Begin Action", 4545);
    return l;
}

struct BigMotif {
    fs::path dir;
    std::string systemFile, fightFile;
    QuietPlatform platform;
    std::unique_ptr<Program> program;

    BigMotif() {
        dir = fs::temp_directory_path() / ("quarlen-motif-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir / "data");
        systemFile = ProgramPath((dir / "data" / "system.def").string());
        fightFile = ProgramPath((dir / "data" / "fight.def").string());
        WriteFileCreating(systemFile, JoinLines(BigSystemLines()));
        WriteFileCreating(fightFile, JoinLines(BigFightLines()));
        program = std::make_unique<Program>(platform);
        program->state().MugenDir = ProgramPath(dir.string()) + "\\";
    }
    ~BigMotif() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void MotifLoadSave_Baseline(benchmark::State& state) {
    BigMotif in;
    for (auto _ : state) {
        std::string bytes = ReadFile(in.systemFile);
        WriteFileReplacing(in.systemFile, bytes);
    }
}
BENCHMARK(MotifLoadSave_Baseline)->Unit(benchmark::kMillisecond);

void MotifLoadSave(benchmark::State& state) {
    BigMotif in;
    for (auto _ : state) {
        in.program->call("CarregaSystem");
        in.program->call("WriteSystemFile");
    }
    if (in.program->values().lines("MemoOptionBG").size() < 12500)
        state.SkipWithError("motif not loaded");
}
BENCHMARK(MotifLoadSave)->Unit(benchmark::kMillisecond);

void FightLoadSave_Baseline(benchmark::State& state) {
    BigMotif in;
    for (auto _ : state) {
        std::string bytes = ReadFile(in.fightFile);
        WriteFileReplacing(in.fightFile, bytes);
    }
}
BENCHMARK(FightLoadSave_Baseline)->Unit(benchmark::kMillisecond);

void FightLoadSave(benchmark::State& state) {
    BigMotif in;
    for (auto _ : state) {
        in.program->call("CarregaFight");
        in.program->call("WriteFightFile");
    }
    if (in.program->values().lines("MemoWin").size() < 4545)
        state.SkipWithError("fight file not loaded");
}
BENCHMARK(FightLoadSave)->Unit(benchmark::kMillisecond);

}  // namespace
