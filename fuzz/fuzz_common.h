#pragma once
// Shared by the fuzz harnesses: a program over a platform that answers nothing, in a
// scratch engine folder; each input is written to one engine file and loaded through the
// program, the way the window would load it.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/program.h"
#include "platform/files.h"
#include "quiet_platform.h"

namespace quarlen::fuzz {

struct QuietFuzzPlatform : test::QuietPlatform {
    QuietFuzzPlatform() { modalAnswer = ModalResult::Ok; }
};

struct Scratch {
    std::filesystem::path dir;
    QuietFuzzPlatform platform;
    std::unique_ptr<Program> program;

    Scratch() {
        char tmpl[] = "/tmp/quarlen-fuzz-XXXXXX";
        dir = ::mkdtemp(tmpl);
        for (const char* sub : {"data", "chars/x", "stages"})
            std::filesystem::create_directories(dir / sub);
        std::ofstream(dir / "mugen.exe") << "";
        std::ofstream(dir / "rzk.cfg") << ProgramPath(dir.string()) + "\\\r\n";
        std::filesystem::current_path(dir);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(get().dir, ec);
        });
        program = std::make_unique<Program>(platform);
        program->state().MugenDir = ProgramPath(dir.string()) + "\\";
        program->state().SettingsPath = ProgramPath((dir / "rzk.cfg").string());
    }

    void write(const std::string& relative, const uint8_t* data, size_t size) {
        std::ofstream out(dir / relative, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    static Scratch& get() {
        static Scratch s;
        return s;
    }
};

// Writes the input as the engine file `file`, then loads, saves and loads it again through
// the program, as the window would.
inline int LoadSaveLoad(const char* file, const char* load, const char* save, const uint8_t* data,
                        size_t size) {
    Scratch& s = Scratch::get();
    s.write(file, data, size);
    s.program->guard([&] {
        s.program->call(load);
        s.program->call(save);
        s.program->call(load);
    });
    return 0;
}

}  // namespace quarlen::fuzz
