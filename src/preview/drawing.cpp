// The select-screen picture: cells in roster order, then the two big portraits.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "app/form_values.h"
#include "preview/preview.h"
#include "preview/rounding.h"
#include "preview/sprite.h"
#include "text/errors.h"
#include "text/text.h"

namespace quarlen {

namespace {

long long Field(const FormValues& v, const char* name) {
    return StrToInt(v.text(ControlId(name)));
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

// Typed scales can be huge; past this the picture only clips.
constexpr long long kScaleLimit = 1LL << 20;

long long Scaled(long long v, long long percent) {
    return preview::RoundDiv(v * std::clamp(percent, 0LL, kScaleLimit), 100);
}

// A sprite placed as the engine places it: its axis at (x, y), stretched by the percents;
// mirrored, it is flipped about its axis. Returns the rectangle it covers.
Area DrawSprite(Canvas& c, const sprites::Picture& pic, long long x, long long y, long long scaleX,
                long long scaleY, bool mirrored) {
    long long w = Scaled(pic.width, scaleX), h = Scaled(pic.height, scaleY);
    long long ax = Scaled(pic.axisX, scaleX), ay = Scaled(pic.axisY, scaleY);
    long long left = mirrored ? x + ax - w : x - ax, top = y - ay;
    std::array<std::uint32_t, 256> colours;
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = Canvas::Pack(pic.palette[i]);
    c.image(left, top, pic.width, pic.height, pic.pixels.data(), colours, w, h, mirrored);
    return {left, top, left + std::max(w, 0LL), top + std::max(h, 0LL)};
}

// How far a sprite drawn at a cell's corner can reach beyond it, in each direction.
long long Reach(const sprites::Picture* pic, long long scaleX, long long scaleY) {
    if (!pic) return 0;
    long long w = Scaled(pic->width, scaleX), h = Scaled(pic->height, scaleY);
    long long ax = Scaled(std::llabs(pic->axisX), scaleX),
              ay = Scaled(std::llabs(pic->axisY), scaleY);
    return std::max(w + ax, h + ay);
}

struct RealCells {
    const ScreenPictures& pics;
    long long iconScaleX, iconScaleY;
};

// A cell with the motif's and the character's pictures; each missing one is the box.
void DrawRealCell(Canvas& c, long long x, long long y, long long w, long long h, CellKind kind,
                  const ScreenPictures::Cell* row, const RealCells& r) {
    const ScreenPictures& pics = r.pics;
    auto background = [&](CellKind box) {
        if (pics.cellBg)
            DrawSprite(c, *pics.cellBg, x, y, 100, 100, false);
        else
            DrawCell(c, x, y, w, h, box);
    };
    if (kind == CellKind::Character && (!row || !row->character)) kind = CellKind::Empty;
    switch (kind) {
        case CellKind::Random:
            if (pics.randomIcon) {
                if (pics.cellBg) DrawSprite(c, *pics.cellBg, x, y, 100, 100, false);
                DrawSprite(c, *pics.randomIcon, x, y, 100, 100, false);
            } else {
                DrawCell(c, x, y, w, h, CellKind::Random);
            }
            break;
        case CellKind::Empty:
            if (pics.showEmptyBoxes) background(CellKind::Empty);
            break;
        case CellKind::Character:
            if (!row->portrait) {
                DrawCell(c, x, y, w, h, CellKind::Character);
                break;
            }
            background(CellKind::Character);
            DrawSprite(c, *row->portrait, x + pics.portraitOffsetX, y + pics.portraitOffsetY,
                       r.iconScaleX, r.iconScaleY, false);
            break;
    }
}

// Enough for any sensible layout many times over; only absurd typed values (huge
// overlapping cells) reach it, and then the picture stops rather than the program.
constexpr long long kPixelBudget = 64LL * Canvas::Width * Canvas::Height * 16;

void DrawCells(Canvas& c, const FormValues& v, const Grid* roster, const ScreenPictures* real) {
    long long posX = Field(v, "PrevIconPosX"), posY = Field(v, "PrevIconPosY");
    long long esp = Field(v, "PrevIconEsp");
    long long w = Field(v, "PrevIconSizeX"), h = Field(v, "PrevIconSizeY");
    long long cols = Field(v, "PrevIconCols"), rows = Field(v, "PrevIconRows");
    std::optional<RealCells> pictures;
    long long spriteArea = 0;  // what a cell's sprites may cover, for the pixel budget
    if (real)
        pictures.emplace(RealCells{*real, Field(v, "PrevIconScaleX"), Field(v, "PrevIconScaleY")});
    if (cols <= 0 || rows <= 0) return;

    long long stepX = w + esp, stepY = h + esp;
    // What one cell can touch around its corner: the rectangle, the cross, the "?".
    long long loX = std::min(0LL, w) - 1, hiX = std::max(w, 3LL + Canvas::GlyphWidth) + 1;
    long long loY = std::min(0LL, h) - 1, hiY = std::max(h, 1LL + Canvas::GlyphHeight) + 1;
    if (real) {  // and the sprites drawn at its corner
        long long reach =
            std::max(Reach(real->cellBg, 100, 100), Reach(real->randomIcon, 100, 100));
        for (const ScreenPictures::Cell& cell : real->cells)
            reach =
                std::max(reach, Reach(cell.portrait, pictures->iconScaleX, pictures->iconScaleY));
        reach += std::max(std::llabs(real->portraitOffsetX), std::llabs(real->portraitOffsetY));
        reach = std::min(reach, 1LL << 40);
        loX -= reach, loY -= reach, hiX += reach, hiY += reach;
        spriteArea = std::min(reach, 320LL) * std::min(reach, 240LL);
    }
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
            long long i = r * cols + col;
            if (pictures) {
                const ScreenPictures::Cell* row = nullptr;
                if (i < static_cast<long long>(real->cells.size()))
                    row = &real->cells[static_cast<size_t>(i)];
                DrawRealCell(c, x, y, w, h, KindOf(roster, i), row, *pictures);
            } else {
                DrawCell(c, x, y, w, h, KindOf(roster, i));
            }
            long long area = std::min(std::llabs(w), 320LL) * std::min(std::llabs(h), 240LL);
            if ((budget -= area + spriteArea + 1) < 0) return;
        }
    }
}

// Player 2's portrait extends to the left of its position: it faces the other way.
Area DrawPortrait(Canvas& c, const FormValues& v, const char* posX, const char* posY,
                  const char* scaleX, const char* scaleY, bool extendsLeft, Rgb color,
                  const sprites::Picture* picture) {
    long long x = Field(v, posX), y = Field(v, posY);
    long long sx = Field(v, scaleX), sy = Field(v, scaleY);
    if (picture) return DrawSprite(c, *picture, x, y, sx, sy, extendsLeft);
    long long w = preview::RoundDiv(sx * 120, 100);
    long long h = preview::RoundDiv(sy * 140, 100);
    Area a = extendsLeft ? Area{x - w, y, x, y + h} : Area{x, y, x + w, y + h};
    c.rectangle(a.x1, a.y1, a.x2, a.y2, color, color);
    if (a.x1 > a.x2) std::swap(a.x1, a.x2);
    if (a.y1 > a.y2) std::swap(a.y1, a.y2);
    return a;
}

}  // namespace

void DrawSelectScreen(Canvas& canvas, const FormValues& v, const Grid* roster,
                      const ScreenPictures* real, DrawnAreas* areas) {
    DrawnAreas drawn;
    if (areas) *areas = drawn;
    canvas.fill(colors::Black);
    DrawCells(canvas, v, roster, real);
    drawn.player1 =
        DrawPortrait(canvas, v, "PrevP1PosX", "PrevP1PosY", "PrevP1ScaleX", "PrevP1ScaleY", false,
                     colors::Blue, real ? real->player1 : nullptr);
    if (areas) areas->player1 = drawn.player1;
    drawn.player2 = DrawPortrait(canvas, v, "PrevP2PosX", "PrevP2PosY", "PrevP2ScaleX",
                                 "PrevP2ScaleY", true, colors::Red, real ? real->player2 : nullptr);
    if (areas) areas->player2 = drawn.player2;
}

DragTarget ItemAt(const FormValues& v, const DrawnAreas& areas, long long x, long long y) {
    if (areas.player2.contains(x, y)) return DragTarget::Player2;
    if (areas.player1.contains(x, y)) return DragTarget::Player1;
    try {
        long long posX = Field(v, "PrevIconPosX"), posY = Field(v, "PrevIconPosY");
        long long esp = Field(v, "PrevIconEsp");
        long long w = Field(v, "PrevIconSizeX"), h = Field(v, "PrevIconSizeY");
        long long cols = Field(v, "PrevIconCols"), rows = Field(v, "PrevIconRows");
        if (cols <= 0 || rows <= 0) return DragTarget::None;
        // The cells whose rectangle holds the point, along each axis.
        auto [c0, c1] = Visible(posX - x, w + esp, cols, std::min(0LL, w), std::max(0LL, w), 1);
        auto [r0, r1] = Visible(posY - y, h + esp, rows, std::min(0LL, h), std::max(0LL, h), 1);
        if (c0 <= c1 && r0 <= r1) return DragTarget::Icons;
    } catch (const InvalidNumber&) {
    }
    return DragTarget::None;
}

}  // namespace quarlen
