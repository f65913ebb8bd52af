// The select-screen picture: cells in roster order, then the two big portraits.
#include <algorithm>

#include "app/form_values.h"
#include "preview/preview.h"
#include "preview/rounding.h"
#include "text/text.h"

namespace quarlen {

namespace {

long long Field(const FormValues& v, const char* name) {
    return StrToInt(v.text(name));
}

long long FloorDiv(long long a, long long b) {  // b > 0
    long long q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The indexes 0..count-1 along one axis whose cell, covering [o + lo, o + hi) with
// o = pos + k * step, reaches the picture's [0, extent). Empty when first > last.
std::pair<long long, long long> Visible(long long pos, long long step, long long count,
                                        long long lo, long long hi, long long extent) {
    long long first = 0, last = count - 1;
    if (step > 0) {
        first = std::max(first, -FloorDiv(pos + hi - 1, step));
        last = std::min(last, FloorDiv(extent - 1 - lo - pos, step));
    } else if (step < 0) {
        long long s = -step;
        last = std::min(last, FloorDiv(pos + hi - 1, s));
        first = std::max(first, FloorDiv(pos + lo - extent, s) + 1);
    } else if (pos + hi <= 0 || pos + lo >= extent) {
        return {0, -1};
    }
    return {first, last};
}

enum class CellKind { Character, Random, Empty };

CellKind KindOf(const Grid* roster, long long i) {
    if (!roster || i >= roster->rowCount()) return CellKind::Character;
    const std::string& name = roster->cell(0, static_cast<int>(i));
    if (SameText(name, "RANDOMSELECT")) return CellKind::Random;
    if (SameText(name, "BLANK") || SameText(name, "ESPACO")) return CellKind::Empty;
    return CellKind::Character;
}

void DrawCell(Canvas& c, long long x, long long y, long long w, long long h, CellKind kind) {
    switch (kind) {
        case CellKind::Random:
            c.rectangle(x, y, x + w, y + h, colors::Navy, colors::White);
            c.text(x + 3, y + 1, "?", colors::White, colors::Navy);
            break;
        case CellKind::Empty:
            c.rectangle(x, y, x + w, y + h, colors::Black, colors::Gray);
            c.line(x, y, x + w, y + h, colors::Gray);
            c.line(x + w - 1, y, x - 1, y + h, colors::Gray);
            break;
        case CellKind::Character:
            c.rectangle(x, y, x + w, y + h, colors::Gray, colors::White);
            break;
    }
}

// Enough for any sensible layout many times over; only absurd typed values (huge
// overlapping cells) reach it, and then the picture stops rather than the program.
constexpr long long kPixelBudget = 64LL * Canvas::Width * Canvas::Height * 16;

void DrawCells(Canvas& c, const FormValues& v, const Grid* roster) {
    long long posX = Field(v, "PrevIconPosX"), posY = Field(v, "PrevIconPosY");
    long long esp = Field(v, "PrevIconEsp");
    long long w = Field(v, "PrevIconSizeX"), h = Field(v, "PrevIconSizeY");
    long long cols = Field(v, "PrevIconCols"), rows = Field(v, "PrevIconRows");
    if (cols <= 0 || rows <= 0) return;

    long long stepX = w + esp, stepY = h + esp;
    // What one cell can touch around its corner: the rectangle, the cross, the "?".
    long long loX = std::min(0LL, w) - 1, hiX = std::max(w, 3LL + Canvas::GlyphWidth) + 1;
    long long loY = std::min(0LL, h) - 1, hiY = std::max(h, 1LL + Canvas::GlyphHeight) + 1;
    auto [r0, r1] = Visible(posY, stepY, rows, loY, hiY, Canvas::Height);
    auto [c0, c1] = Visible(posX, stepX, cols, loX, hiX, Canvas::Width);
    long long rosterRows = roster ? roster->rowCount() : 0;
    // Cells on one spot drawn one after another with the same kind leave the same
    // picture as one of them: past the roster's end every cell is a plain one.
    if (stepY == 0) r1 = std::min(r1, std::max(r0, (rosterRows + cols - 1) / cols));
    long long budget = kPixelBudget;
    for (long long r = r0; r <= r1; ++r) {
        long long y = posY + r * stepY;
        long long last = c1;
        if (stepX == 0) last = std::min(c1, std::max(c0, rosterRows - r * cols));
        for (long long col = c0; col <= last; ++col) {
            long long x = posX + col * stepX;
            DrawCell(c, x, y, w, h, KindOf(roster, r * cols + col));
            long long area = std::min(std::llabs(w), 320LL) * std::min(std::llabs(h), 240LL);
            if ((budget -= area + 1) < 0) return;
        }
    }
}

void DrawPortrait(Canvas& c, const FormValues& v, const char* posX, const char* posY,
                  const char* scaleX, const char* scaleY, bool extendsLeft, Rgb color) {
    long long x = Field(v, posX), y = Field(v, posY);
    long long w = preview::RoundDiv(Field(v, scaleX) * 120, 100);
    long long h = preview::RoundDiv(Field(v, scaleY) * 140, 100);
    if (extendsLeft)
        c.rectangle(x - w, y, x, y + h, color, color);
    else
        c.rectangle(x, y, x + w, y + h, color, color);
}

}  // namespace

void DrawSelectScreen(Canvas& canvas, const FormValues& v, const Grid* roster) {
    canvas.fill(colors::Black);
    DrawCells(canvas, v, roster);
    DrawPortrait(canvas, v, "PrevP1PosX", "PrevP1PosY", "PrevP1ScaleX", "PrevP1ScaleY", false,
                 colors::Blue);
    DrawPortrait(canvas, v, "PrevP2PosX", "PrevP2PosY", "PrevP2ScaleX", "PrevP2ScaleY", true,
                 colors::Red);
}

}  // namespace quarlen
