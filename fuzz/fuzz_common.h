#pragma once
// Shared by the fuzz harnesses: a program over a platform that answers nothing, in a
// scratch engine folder; each input is written to one engine file and loaded, saved and
// loaded again through the program, the way the window would, and what that gives is checked:
// the second load shows the values the first one showed, and (where the format's save keeps
// every byte) a save without edits writes back the bytes that were read.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "compose/compose.h"
#include "platform/files.h"
#include "quiet_platform.h"

namespace quarlen::fuzz {

struct QuietFuzzPlatform : test::QuietPlatform {
    QuietFuzzPlatform() { modalAnswer = ModalResult::Ok; }
};

// The engine folder lives in the temporary folder ($TMPDIR when set) and goes with the
// process. The working folder is left alone, so corpus folders given relative to it work.
struct Scratch {
    std::filesystem::path dir;
    QuietFuzzPlatform platform;
    std::unique_ptr<Program> program;

    Scratch() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "quarlen-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        for (const char* sub : {"data", "chars/x", "stages"})
            std::filesystem::create_directories(dir / sub);
        std::ofstream(dir / "mugen.exe") << "";
        std::ofstream(dir / "rzk.cfg") << ProgramPath(dir.string()) + "\\\r\n";
        // A motif naming the standard roster and fight files: the fight file is read only
        // through its motif.
        std::ofstream(dir / "data/system.def", std::ios::binary)
            << "[Files]\r\nselect = select.def\r\nfight = fight.def\r\n";
        program = std::make_unique<Program>(platform);
        ComposeProgram(*program);
        program->state().MugenDir = ProgramPath(dir.string()) + "\\";
        program->state().SettingsPath = ProgramPath((dir / "rzk.cfg").string());
    }
    ~Scratch() {
        program.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    void write(const std::string& relative, const uint8_t* data, size_t size) {
        std::ofstream out(dir / relative, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(dir / relative, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    static Scratch& get() {
        static Scratch s;
        return s;
    }
};

// Every value a load can set (texts, items, checks, lines, grid cells), as one text that is
// equal exactly when the values are. The controls are all defined when the program is made,
// so they are looked up once.
inline std::string Values(const FormValues& v) {
    static const std::vector<std::pair<std::string, const Control*>> controls = [&v] {
        std::vector<std::pair<std::string, const Control*>> out;
        for (const std::string& name : v.names()) {
            const Control& c = v.get(v.id(name));
            if (c.kind != Kind::Caption && c.kind != Kind::Picture) out.emplace_back(name, &c);
        }
        return out;
    }();
    std::string out;
    auto put = [&out](const std::string& s) {
        out += std::to_string(s.size());
        out += ':';
        out += s;
    };
    for (const auto& [name, c] : controls) {
        put(name);
        put(c->text);
        put(std::to_string(c->index) + (c->checked ? "+" : "-"));
        for (const std::string& l : c->lines) put(l);
        put(std::to_string(c->grid.cols) + "x" + std::to_string(c->grid.rowCount()));
        for (int r = 0; r < c->grid.rowCount(); ++r)
            for (const std::string& cell : c->grid.rowCells(r)) put(cell);
        out += '\n';
    }
    return out;
}

// Stops the run with the first line where two value texts differ.
inline void ExpectSame(const std::string& first, const std::string& second, const char* what) {
    if (first == second) return;
    size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
    size_t line = first.rfind('\n', at);
    line = line == std::string::npos ? 0 : line + 1;
    std::fprintf(stderr, "%s\nfirst:  %s\nsecond: %s\n", what,
                 first.substr(line, first.find('\n', at) - line).c_str(),
                 second.substr(line, second.find('\n', at) - line).c_str());
    std::abort();
}

struct FuzzedFile {
    const char* file;  // below the engine folder, host form
    ControlId page;    // the page it loads (its tab: Setup, Select, System, Fight)
    // A save without edits gives back the bytes that were read.
    bool bytesBack;
};

// Writes the input as the engine file, then loads, saves and loads it again through the
// program, as the window would, and checks what that gives.
inline int LoadSaveLoad(const FuzzedFile& f, const uint8_t* data, size_t size) {
    Scratch& s = Scratch::get();
    Program& p = *s.program;
    s.write(f.file, data, size);
    p.guard([&] { p.files().load(p, f.page); });
    const std::string first = Values(p.values());
    const bool complete = p.state().completeLoad.count(f.page) != 0;
    p.guard([&] { p.files().write(p, f.page); });
    if (f.bytesBack && complete) {
        if (s.read(f.file) != std::string(reinterpret_cast<const char*>(data), size)) {
            std::fprintf(stderr, "a save without edits changed %s\n", f.file);
            std::abort();
        }
    }
    p.guard([&] { p.files().load(p, f.page); });
    ExpectSame(first, Values(p.values()), "a load after the save shows other values");
    return 0;
}

}  // namespace quarlen::fuzz
