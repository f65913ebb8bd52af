/*
 * Draws rectangles, lines, text cells and stretched indexed pictures into a fixed-size array of
 * packed colours. Coordinates may lie far outside the surface: shapes are cut down to the visible
 * part before their loops run, so cost depends on the surface and not on the numbers given.
 * Rectangles, including the background of each text cell, come down to one clipped fill, and later
 * calls paint over earlier ones. Single pixels can be read back as colours.
 */
#include "preview/canvas.h"

#include <algorithm>
#include <cstdlib>

namespace quarlen {

namespace {

// Typed values can be huge; beyond this the picture cannot tell the difference, and
// the products below stay far from overflowing.
constexpr long long kLimit = 1LL << 28;
// Two clamped values differ by at most 2^29, so the product 2 * k * minor in line() stays below
// 2^59 and fits a long long.
long long Clamp(long long v) {
    return std::clamp(v, -kLimit, kLimit);
}

// "?" as the small sans face draws it: 5 columns, rows 2 to 9 of a 13-row cell.
constexpr const char* kQuestion[] = {
    ".XXX.",  //
    "X...X",  //
    "....X",  //
    "...X.",  //
    "..X..",  //
    "..X..",  //
    ".....",  //
    "..X..",  //
};
constexpr int kQuestionTop = 2;

}  // namespace

void Canvas::fill(Rgb color) {
    pixels_.fill(Pack(color));
}

void Canvas::fillRect(long long x1, long long y1, long long x2, long long y2, Rgb color) {
    // Corners may come in either order. After the swap the right and bottom edges are exclusive: x
    // from 2 to 5 paints columns 2, 3 and 4.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    long long left = std::max(x1, 0LL), right = std::min(x2, static_cast<long long>(Width));
    long long top = std::max(y1, 0LL), bottom = std::min(y2, static_cast<long long>(Height));
    if (left >= right || top >= bottom) return;
    std::uint32_t value = Pack(color);
    for (long long y = top; y < bottom; ++y) {
        auto* row = pixels_.data() + y * Width;
        std::fill(row + left, row + right, value);
    }
}

void Canvas::rectangle(long long x1, long long y1, long long x2, long long y2, Rgb fillColor,
                       Rgb outline) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return;
    // The outline colour fills the whole area first and the inside is painted over it, one pixel
    // in from each side: a 4 by 4 rectangle keeps a 2 by 2 middle.
    fillRect(x1, y1, x2, y2, outline);
    fillRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fillColor);
}

void Canvas::line(long long x1, long long y1, long long x2, long long y2, Rgb color) {
    x1 = Clamp(x1), y1 = Clamp(y1), x2 = Clamp(x2), y2 = Clamp(y2);
    long long dx = x2 - x1, dy = y2 - y1;
    long long adx = std::llabs(dx), ady = std::llabs(dy);
    // One step per pixel along the longer axis leaves no gaps. The end point itself is not drawn,
    // as the steps run from 0 to n - 1, and a line of no length draws nothing.
    long long n = std::max(adx, ady);
    if (n == 0) return;
    bool xMajor = adx >= ady;
    long long start = xMajor ? x1 : y1;
    long long step = (xMajor ? dx : dy) < 0 ? -1 : 1;
    long long minorStart = xMajor ? y1 : x1;
    long long minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    long long major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    long long extent = xMajor ? Width : Height;

    // Only the steps whose major coordinate falls on the surface.
    long long first = 0, last = n - 1;
    // Going up, a start of -5 skips to step 5, which lands on coordinate 0. Going down, the
    // coordinate is start - k, so the bounds swap roles. When no step is visible, first ends up
    // above last and the loop does not run.
    if (step > 0) {
        first = std::max(first, -start);
        last = std::min(last, extent - 1 - start);
    } else {
        first = std::max(first, start - (extent - 1));
        last = std::min(last, start);
    }
    std::uint32_t value = Pack(color);
    for (long long k = first; k <= last; ++k) {
        long long a = start + step * k;
        // Rounds k * minor / major to the nearest pixel, halves away from the start: major 4 and
        // minor 2 give offsets 0, 1, 1, 2. Working from k rather than a running sum keeps the
        // slope unchanged when the first steps are clipped away.
        long long b = minorStart + minorStep * ((2 * k * minor + major) / (2 * major));
        if (xMajor)
            put(a, b, value);
        else
            put(b, a, value);
    }
}

void Canvas::text(long long x, long long y, std::string_view s, Rgb color, Rgb background) {
    x = Clamp(x), y = Clamp(y);
    std::uint32_t ink = Pack(color);
    for (char ch : s) {
        // Each character clears its whole cell and advances by one glyph width; ink is laid only
        // for "?".
        fillRect(x, y, x + GlyphWidth, y + GlyphHeight, background);
        if (ch == '?') {
            for (int row = 0; row < static_cast<int>(std::size(kQuestion)); ++row)
                for (int col = 0; kQuestion[row][col] != '\0'; ++col)
                    if (kQuestion[row][col] == 'X') put(x + col, y + kQuestionTop + row, ink);
        }
        x += GlyphWidth;
    }
}

void Canvas::image(long long left, long long top, int width, int height,
                   const std::uint8_t* indexes, const std::array<std::uint32_t, 256>& colours,
                   long long drawWidth, long long drawHeight, bool mirrored) {
    // Also keeps the divisions by drawWidth and drawHeight below from dividing by zero.
    if (width <= 0 || height <= 0 || drawWidth <= 0 || drawHeight <= 0) return;
    // Each drawn pixel takes the source pixel under its place: the surface is small, the
    // stretch never reads outside the picture, and huge sizes only clip.
    long long x0 = std::max(left, 0LL),
              x1 = std::min(left + drawWidth, static_cast<long long>(Width));
    long long y0 = std::max(top, 0LL),
              y1 = std::min(top + drawHeight, static_cast<long long>(Height));
    if (x0 >= x1 || y0 >= y1) return;
    // The source column for each x is the same in every row, so it is worked out once.
    std::array<int, Width> column{};
    for (long long x = x0; x < x1; ++x) {
        // A picture 4 wide drawn 8 wide takes columns 0, 0, 1, 1, 2, 2, 3, 3, and mirrored 3, 3,
        // 2, 2, 1, 1, 0, 0. As x stays below left + drawWidth, c never passes width - 1.
        auto c = static_cast<int>((x - left) * width / drawWidth);
        column[static_cast<size_t>(x)] = mirrored ? width - 1 - c : c;
    }
    for (long long y = y0; y < y1; ++y) {
        auto row = static_cast<long long>((y - top) * height / drawHeight);
        const std::uint8_t* src = indexes + row * width;
        std::uint32_t* dst = pixels_.data() + y * Width;
        for (long long x = x0; x < x1; ++x) {
            std::uint8_t index = src[column[static_cast<size_t>(x)]];
            // Index 0 is transparent: what was drawn there before stays.
            if (index != 0) dst[x] = colours[index];
        }
    }
}

std::optional<Rgb> Canvas::pixel(int x, int y) const {
    if (x < 0 || x >= Width || y < 0 || y >= Height) return std::nullopt;
    std::uint32_t v = pixels_[static_cast<size_t>(y * Width + x)];
    // The casts keep the low eight bits of each shift, so 0x102030 splits into 0x10, 0x20 and
    // 0x30.
    return Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
               static_cast<std::uint8_t>(v)};
}

}  // namespace quarlen
