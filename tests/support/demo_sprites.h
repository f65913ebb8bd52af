#pragma once
// The demo installation's sprite files, drawn from simple shapes: the motif's cell
// background and random-select icon, and each demo character's small and big portraits.
// make_demo_sprites writes them into examples/mugen; a test checks the files there are
// still what this draws.
#include <map>
#include <string>
#include <vector>

#include "sprite_writer.h"

namespace quarlen::test::demo {

// A picture of colour indexes being drawn.
struct Art {
    int width, height;
    std::vector<std::uint8_t> px;
    Art(int w, int h) : width(w), height(h), px(static_cast<size_t>(w * h), 0) {}

    void rect(int x1, int y1, int x2, int y2, std::uint8_t c) {  // x2, y2 excluded
        for (int y = std::max(y1, 0); y < std::min(y2, height); ++y)
            for (int x = std::max(x1, 0); x < std::min(x2, width); ++x)
                px[static_cast<size_t>(y * width + x)] = c;
    }
    void ellipse(int cx, int cy, int rx, int ry, std::uint8_t c) {
        for (int y = cy - ry; y <= cy + ry; ++y)
            for (int x = cx - rx; x <= cx + rx; ++x) {
                long dx = x - cx, dy = y - cy;
                if (dx * dx * ry * ry + dy * dy * rx * rx <= long{rx} * rx * ry * ry)
                    rect(x, y, x + 1, y + 1, c);
            }
    }
    // A shape given as rows of text: '#' is colour c, anything else is left alone.
    void bitmap(int x, int y, int scale, const std::vector<const char*>& rows, std::uint8_t c) {
        for (size_t r = 0; r < rows.size(); ++r)
            for (int k = 0; rows[r][k] != '\0'; ++k)
                if (rows[r][k] == '#')
                    rect(x + k * scale, y + static_cast<int>(r) * scale, x + (k + 1) * scale,
                         y + (static_cast<int>(r) + 1) * scale, c);
    }
    SpriteEntry sprite(int group, int number) const {
        return {group, number, 0, 0, width, height, px, std::nullopt};
    }
};

inline sprites::Palette Colours(std::initializer_list<Rgb> list) {
    sprites::Palette p{};
    std::uint8_t i = 0;
    for (Rgb c : list) p[++i] = c;
    return p;
}

inline std::string MotifFile() {
    // 1 deep blue, 2 steel blue, 3 pale blue, 4 gold, 5 dark gold
    sprites::Palette pal =
        Colours({{18, 22, 58}, {64, 86, 156}, {170, 188, 236}, {244, 200, 48}, {150, 110, 20}});
    Art bg(27, 27);
    bg.rect(0, 0, 27, 27, 3);
    bg.rect(1, 1, 26, 26, 2);
    bg.rect(2, 2, 26, 26, 1);
    SpriteEntry cell = bg.sprite(150, 0);
    cell.palette = pal;

    Art random(27, 27);  // a gold "?" on the cell's own colours, sharing its palette
    random.rect(3, 3, 24, 24, 1);
    random.bitmap(6, 3, 3, {".###.", "#...#", "....#", "...#.", "..#..", "..#..", ".....", "..#.."},
                  5);
    random.bitmap(5, 2, 3, {".###.", "#...#", "....#", "...#.", "..#..", "..#..", ".....", "..#.."},
                  4);
    return SpriteFileBytes({cell, random.sprite(151, 0)});
}

struct Fighter {
    Rgb skin, hair, gi, belt, backdrop;
    bool longHair;
};

// 1 skin, 2 hair, 3 gi, 4 belt, 5 eyes, 6 backdrop
inline sprites::Palette FighterColours(const Fighter& f) {
    return Colours({f.skin, f.hair, f.gi, f.belt, {20, 16, 16}, f.backdrop});
}

inline Art SmallFace(const Fighter& f) {
    Art a(27, 27);  // a face on its backdrop, one pixel inside the cell
    a.rect(1, 1, 26, 26, 6);
    a.rect(4, 19, 23, 26, 3);
    a.ellipse(13, 12, 7, 8, 1);
    a.ellipse(13, 6, 8, 4, 2);
    if (f.longHair) a.rect(5, 6, 8, 20, 2), a.rect(18, 6, 21, 20, 2);
    a.rect(10, 11, 12, 13, 5);
    a.rect(15, 11, 17, 13, 5);
    return a;
}

inline Art BigFace(const Fighter& f) {
    Art a(120, 140);                // head and shoulders, facing right
    a.ellipse(60, 150, 58, 50, 3);  // shoulders
    a.rect(30, 128, 90, 140, 3);
    a.rect(56, 100, 74, 140, 1);   // the open collar
    a.rect(20, 132, 100, 136, 4);  // belt
    a.rect(50, 84, 70, 108, 1);    // neck
    a.ellipse(60, 58, 30, 36, 1);  // head
    a.ellipse(58, 30, 34, 18, 2);  // hair
    if (f.longHair) a.rect(26, 30, 36, 100, 2);
    a.rect(64, 52, 72, 58, 5);  // eyes, looking right
    a.rect(82, 52, 88, 58, 5);
    a.rect(70, 78, 84, 81, 5);  // mouth
    return a;
}

// The files by their path below the engine folder.
inline std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> out;
    out["data/system.sff"] = MotifFile();

    // Kung Fu Man: own palettes for both portraits, and a standing pose linked to the big one.
    Fighter kfm{{232, 184, 136}, {48, 32, 20}, {236, 236, 228}, {24, 24, 24}, {150, 40, 36}, false};
    SpriteEntry small = SmallFace(kfm).sprite(9000, 0), big = BigFace(kfm).sprite(9000, 1);
    small.palette = big.palette = FighterColours(kfm);
    SpriteEntry stand{0, 0, 60, 140, 0, 0, {}, std::nullopt, 1};
    out["chars/kfm/kfm.sff"] = SpriteFileBytes({small, big, stand});

    // Ryo: other sprites first, as most characters have them, then the portraits, the big one
    // sharing the small one's palette.
    Fighter ryo{{226, 170, 120}, {110, 60, 24}, {240, 128, 32}, {20, 20, 20}, {40, 90, 150}, false};
    std::vector<SpriteEntry> r;
    for (int k = 0; k < 4; ++k) {
        Art pose(40, 80);
        pose.rect(10 + k, 0, 30 + k, 80, 3);
        r.push_back(pose.sprite(k, 0));
    }
    r[0].palette = FighterColours(ryo);
    SpriteEntry ryoSmall = SmallFace(ryo).sprite(9000, 0);
    ryoSmall.palette = FighterColours(ryo);
    r.push_back(ryoSmall);
    r.push_back(BigFace(ryo).sprite(9000, 1));
    out["chars/ryo/ryo.sff"] = SpriteFileBytes(r);

    Fighter zeta{{210, 200, 236}, {200, 204, 216}, {112, 56, 168},
                 {230, 200, 60},  {36, 110, 70},   true};
    SpriteEntry zSmall = SmallFace(zeta).sprite(9000, 0), zBig = BigFace(zeta).sprite(9000, 1);
    zSmall.palette = FighterColours(zeta);
    out["chars/zeta/zeta.sff"] = SpriteFileBytes({zSmall, zBig});
    return out;
}

}  // namespace quarlen::test::demo
