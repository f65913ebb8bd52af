// The preview with real pictures: the "180 chars" layout over 180 characters, each with its
// own sprite file that holds sixty other sprites before its two portraits, as character
// files do. A redraw takes the decoded pictures from the cache (goal: under 5 ms); the
// reader thread reads all 180 files and the motif's for the first drawings (goal: under
// 300 ms), which never wait for it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/controls/app.h"
#include "app/controls/motif.h"
#include "app/controls/preview.h"
#include "app/controls/roster.h"
#include "bench_support.h"
#include "preview/preview.h"
#include "sprite_writer.h"

namespace {

using namespace quarlen;
using test::SpriteEntry;

constexpr int kCharacters = 180;

// The pixels run in bands of seven: with seed 3, pixels 0 to 6 cycle through 3, 4, 5, and pixels
// 14 to 20 are 0 because (2 + 3) % 5 is 0. The axis defaults to the middle of the bottom edge.
SpriteEntry Block(int group, int number, int w, int h, std::uint8_t seed) {
    SpriteEntry s{group, number, w / 2, h, w, h, std::vector<std::uint8_t>(size_t(w * h)), {}};
    for (int i = 0; i < w * h; ++i)
        s.pixels[size_t(i)] = static_cast<std::uint8_t>((i / 7 + seed) % 5 == 0 ? 0 : seed + i % 3);
    return s;
}

struct Install {
    bench::ScratchInstall dir{"quarlen-bench-pictures"};

    Install() {
        // Folders are made first because an ofstream does not create them. The stream is a
        // temporary, so the file is closed when the statement ends.
        auto file = [this](const std::string& relative, const std::string& bytes) {
            std::filesystem::create_directories((dir.dir / relative).parent_path());
            std::ofstream(dir.dir / relative, std::ios::binary) << bytes;
        };
        // These two group and number pairs must match the "150,0" and "151,0" that show() types
        // into the motif fields.
        std::vector<SpriteEntry> motif = {Block(150, 0, 16, 16, 1), Block(151, 0, 16, 16, 2)};
        motif[0].palette = test::RampPalette();
        motif[0].axisX = motif[0].axisY = 0;
        file("data/system.sff", test::SpriteFileBytes(motif));
        for (int c = 0; c < kCharacters; ++c) {
            std::string name = "c" + std::to_string(c);
            std::vector<SpriteEntry> sprites;
            // Groups 0 to 59 never meet the portraits' group 9000. Seeds reach 59 + 179 = 238, so
            // the largest pixel, 240, still fits a byte. Each file carries 60 * 48 * 80 = 230,400
            // pixels ahead of its portraits.
            for (int k = 0; k < 60; ++k)
                sprites.push_back(Block(k, 0, 48, 80, std::uint8_t(k + c)));
            sprites[0].palette = test::RampPalette();
            sprites.push_back(Block(9000, 0, 25, 25, 3));
            sprites.push_back(Block(9000, 1, 120, 140, 4));
            file("chars/" + name + "/" + name + ".sff", test::SpriteFileBytes(sprites));
            file("chars/" + name + "/" + name + ".def",
                 "[Info]\r\nname = \"" + name + "\"\r\n[Files]\r\nsprite = " + name + ".sff\r\n");
        }
    }

    // A program showing the preview with the layout, real pictures ticked.
    std::unique_ptr<Program> show() {
        dir.start();
        // The program is moved out to the caller, while the files stay with this object, so it
        // must outlive what show() returns.
        std::unique_ptr<Program> p = std::move(dir.program);
        FormValues& v = p->values();
        v.setText(ctl::SysEditSpr, "SYSTEM.SFF");
        v.setText(ctl::SysEditCellBgSpr, "150,0");
        v.setText(ctl::SysEditCellRandSpr, "151,0");
        v.editGrid(ctl::RosterGrid, [](Grid& g) {
            g.reset(kCharacters);
            for (int i = 0; i < kCharacters; ++i) {
                std::string name = "c" + std::to_string(i);
                g.setCell(0, i, name);
                g.setCell(3, i, name);
            }
        });
        v.setIndex(ctl::SelectScreenPages, 3, Origin::User);
        v.setIndex(ctl::PreviewTemplates, 5);
        // The click comes last, when the motif fields, the roster and the chosen layout are all in
        // place.
        p->fire(ctl::PreviewTemplates, Event::Click);
        SettlePreview(*p);
        // Checked only after settling; otherwise a benchmark could go on to time drawings that
        // lack their pictures.
        if (!v.checked(ctl::PreviewRealPictures) || !v.text(ctl::PreviewPictureNotes).empty())
            throw std::runtime_error("the pictures did not draw: " +
                                     v.text(ctl::PreviewPictureNotes));
        return p;
    }
};

// Built on the first call and kept until exit, so the 180 character folders are written once for
// all benchmarks here.
Install& Shared() {
    static Install install;
    return install;
}

// Call it after the loop, when the iterations are counted. The inverted rate gives microseconds
// per iteration: 500 iterations in 2 s make 0.0005 / 2 = 0.00025, whose inverse is 4000.
void PerDrawing(benchmark::State& state) {
    state.counters["per_drawing_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PicturesRedraw180(benchmark::State& state) {
    auto p = Shared().show();
    for (auto _ : state) {
        RedrawPreview(*p);
        benchmark::DoNotOptimize(Preview(*p).canvas.data());
    }
    PerDrawing(state);
}
BENCHMARK(BM_PicturesRedraw180)->Unit(benchmark::kMillisecond);

void BM_PicturesDragStep180(benchmark::State& state) {
    auto p = Shared().show();
    EventArgs a;
    a.leftButton = true;
    a.x = 5;
    a.y = 95;
    // The first move with the button held grabs the grid before timing starts, so the loop
    // measures drag steps alone.
    p->fire(ctl::PreviewPicture, Event::MouseMove, a);
    int i = 0;
    for (auto _ : state) {
        // x runs from 5 to 24 and then jumps back to 5, so consecutive timed moves always differ
        // in position.
        a.x = 5 + (i++ % 20);
        p->fire(ctl::PreviewPicture, Event::MouseMove, a);
    }
    PerDrawing(state);
}
BENCHMARK(BM_PicturesDragStep180)->Unit(benchmark::kMillisecond);

// A new program each time: every file is read and every portrait decoded.
void BM_PicturesFirstDrawing180(benchmark::State& state) {
    // Fetched before the loop so that writing the files is not timed.
    Install& install = Shared();
    for (auto _ : state) {
        // The timed body is all of show(), from starting the program to settling the pictures, and
        // also the program's destruction at the end of each pass.
        auto p = install.show();
        benchmark::DoNotOptimize(Preview(*p).canvas.data());
    }
    PerDrawing(state);
}
BENCHMARK(BM_PicturesFirstDrawing180)->Unit(benchmark::kMillisecond);

}  // namespace
