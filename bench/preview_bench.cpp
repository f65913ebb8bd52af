// Drawing the select-screen preview with the 180-cell layout over a roster that mixes
// characters, random slots and empty slots: once through RedrawPreview as a field change
// does it, once the drawing alone. Dragging redraws on every mouse move, so one drawing
// should stay well under a millisecond.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/controls/app.h"
#include "app/controls/motif.h"
#include "app/controls/preview.h"
#include "app/controls/roster.h"
#include "bench_support.h"
#include "preview/preview.h"

namespace {

using namespace quarlen;

// A program showing the preview with the "180 chars" layout over a roster of 200 rows.
struct Scene {
    bench::QuietPlatform platform;
    Program p{platform};

    Scene() {
        ComposeProgram(p);
        FormValues& v = p.values();
        v.editGrid(ctl::RosterGrid, [](Grid& g) {
            g.reset(200);
            for (int i = 0; i < 200; ++i) {
                const char* name = i % 7 == 3 ? "RandomSelect" : i % 11 == 5 ? "ESPACO" : "kfm";
                g.setCell(0, i, name);
                g.setCell(3, i, name);
            }
        });
        v.setIndex(ctl::SelectScreenPages, 3, Origin::User);
        v.setIndex(ctl::PreviewTemplates, 5);
        p.fire(ctl::PreviewTemplates, Event::Click);
        if (v.text(ctl::PrevIconCols) != "20" || !v.text(ctl::PreviewError).empty())
            throw std::runtime_error("the 180-cell layout did not draw");
    }
};

void BM_RedrawPreview180Cells(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        RedrawPreview(s.p);
        benchmark::DoNotOptimize(Preview(s.p).canvas.data());
    }
    // Goal: under 1000 microseconds per drawing.
    state.counters["per_drawing_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RedrawPreview180Cells)->Unit(benchmark::kMicrosecond);

void BM_DragStep180Cells(benchmark::State& state) {
    Scene s;
    EventArgs a;
    a.leftButton = true;
    a.x = 5;
    a.y = 95;
    s.p.fire(ctl::PreviewPicture, Event::MouseMove, a);  // grabs the grid
    int i = 0;
    for (auto _ : state) {
        a.x = 5 + (i++ % 20);
        s.p.fire(ctl::PreviewPicture, Event::MouseMove, a);
    }
}
BENCHMARK(BM_DragStep180Cells)->Unit(benchmark::kMicrosecond);

void BM_DrawSelectScreen180Cells(benchmark::State& state) {
    Scene s;
    const FormValues& v = s.p.values();
    Canvas canvas;
    for (auto _ : state) {
        DrawSelectScreen(canvas, v, &v.grid(ctl::RosterGrid));
        benchmark::DoNotOptimize(canvas.data());
    }
}
BENCHMARK(BM_DrawSelectScreen180Cells)->Unit(benchmark::kMicrosecond);

}  // namespace
