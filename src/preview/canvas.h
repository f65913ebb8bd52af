#pragma once
// The preview's drawing surface: 320 x 240 RGB pixels, origin at the top left, with the
// few primitives the select-screen picture needs. Everything clips to the surface.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quarlen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

namespace colors {
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Gray{128, 128, 128};
inline constexpr Rgb Navy{0, 0, 128};
inline constexpr Rgb Blue{0, 0, 255};
inline constexpr Rgb Red{255, 0, 0};
}  // namespace colors

class Canvas {
  public:
    static constexpr int Width = 320;
    static constexpr int Height = 240;

    Canvas() { fill(colors::Black); }

    void fill(Rgb color);
    // Covers x1..x2-1 and y1..y2-1 (the corners may come in any order).
    void fillRect(long long x1, long long y1, long long x2, long long y2, Rgb color);
    // A filled rectangle whose one-pixel outline lies inside it.
    void rectangle(long long x1, long long y1, long long x2, long long y2, Rgb fillColor,
                   Rgb outline);
    // Covers the start point and not the end point.
    void line(long long x1, long long y1, long long x2, long long y2, Rgb color);
    // Text in the small built-in face, each character cell painted with `background`;
    // (x, y) is the top left corner of the first cell.
    void text(long long x, long long y, std::string_view s, Rgb color, Rgb background);

    // A picture of colour indexes, `width` x `height`, stretched to `drawWidth` x
    // `drawHeight` with its top left corner at (left, top), flipped left to right when
    // `mirrored`. Index 0 is see-through; `colours` packs each index as data() does.
    void image(long long left, long long top, int width, int height, const std::uint8_t* indexes,
               const std::array<std::uint32_t, 256>& colours, long long drawWidth,
               long long drawHeight, bool mirrored);

    // The colour at (x, y), or nothing outside the surface.
    std::optional<Rgb> pixel(int x, int y) const;

    // 0xFFRRGGBB per pixel, row by row: ready for a 32-bit RGB image.
    const std::uint32_t* data() const { return pixels_.data(); }

    static std::uint32_t Pack(Rgb c) {
        return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }

    static constexpr int GlyphWidth = 6;    // advance of one character cell
    static constexpr int GlyphHeight = 13;  // height of one character cell

  private:
    void put(long long x, long long y, std::uint32_t value) {
        if (x >= 0 && x < Width && y >= 0 && y < Height)
            pixels_[static_cast<size_t>(y * Width + x)] = value;
    }
    std::array<std::uint32_t, Width * Height> pixels_{};
};

}  // namespace quarlen
