// The preview with the motif's and the characters' own pictures, on a small installation
// made in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <ostream>

#include "app/controls/app.h"
#include "app/controls/motif.h"
#include "app/controls/preview.h"
#include "app/controls/roster.h"
#include "app/program.h"
#include "platform/confined_folder.h"
#include "preview/preview.h"
#include "sprite_writer.h"
#include "test_support.h"

using namespace quarlen;
using namespace quarlen::test;
using sprites::Palette;

namespace {

// Colours that appear nowhere else in the picture.
const Palette kMotifColours =
    RampPalette({{1, {200, 10, 10}}, {2, {10, 200, 10}}, {3, {250, 250, 0}}});
const Palette kCharColours = RampPalette({{1, {0, 90, 160}}, {2, {255, 128, 0}}});

// A 7 x 7 cell background whose axis is one pixel in: it overhangs the 5 x 5 cell.
SpriteEntry CellBg() {
    // The axis (1, 1) is the point that lands on the cell corner: for the cell at (10, 100) the
    // picture covers x 9 to 15 and y 99 to 105. The next cell's background starts at 16, so
    // neighbours touch without overlapping.
    SpriteEntry s{150, 0, 1, 1, 7, 7, std::vector<std::uint8_t>(49, 1), kMotifColours};
    // Index 24 is row 3, column 3 (3 * 7 + 3), the centre of the picture.
    s.pixels[24] = 0;  // a see-through middle
    return s;
}
SpriteEntry RandomIcon() {
    // It has no palette of its own and Expected() paints it in kMotifColours, so the reader has to
    // carry over the palette of the background stored before it.
    return {151, 0, 0, 0, 3, 3, {3, 3, 3, 3, 0, 3, 3, 3, 3}, std::nullopt};
}
SpriteEntry Small() {
    // The rows are {2, 2, 1} and {1, 0, 2}, different from left to right, so a mirrored copy
    // cannot pass for a plain one.
    return {9000, 0, 0, 0, 3, 2, {2, 2, 1, 1, 0, 2}, kCharColours};
}
SpriteEntry Big() {  // odd width, axis inside, sharing the palette of the small one
    return {9000, 1, 1, 2, 5, 3, {1, 1, 1, 1, 2, 0, 2, 0, 2, 0, 1, 2, 1, 2, 1}, std::nullopt};
}

// The expected picture, painted the plain way: each source pixel fills its whole block.
void Paint(Canvas& c, const SpriteEntry& s, const Palette& pal, long long x, long long y, int scale,
           bool mirrored) {
    // Mirrored, the axis counts from the right edge: Small() at x 300 has axis 0 and width 3, so
    // left is 300 + 0 - 3 = 297 and the last column painted is 299, one short of the position.
    long long left = mirrored ? x + s.axisX * scale - s.width * scale : x - s.axisX * scale;
    long long top = y - s.axisY * scale;
    for (int sy = 0; sy < s.height; ++sy)
        for (int sx = 0; sx < s.width; ++sx) {
            auto index = s.pixels[static_cast<size_t>(sy * s.width + sx)];
            if (index == 0) continue;
            int col = mirrored ? s.width - 1 - sx : sx;
            Rgb colour = pal[index];
            c.fillRect(left + col * scale, top + sy * scale, left + (col + 1) * scale,
                       top + (sy + 1) * scale, colour);
        }
}

// Runs a whole composed program over a temporary engine folder. SetUp() prepares the files, the
// System page fields and the roster, show() opens the preview, and the tests then compare its
// canvas with Expected() or read its fields and notes.
class PreviewPictures : public ::testing::Test {
  public:
    TempDir dir;
    FakePlatform platform;
    // The order of these members matters: p is built on platform, and v is a reference into p.
    Program p{platform};
    FormValues& v = p.values();

    PreviewPictures() { ComposeProgram(p); }
    // Also called by hand between the cases of a table, so it has to rewrite whatever a case may
    // have changed: files, System fields and roster.
    void SetUp() override {
        platform.program = &p;
        p.state().MugenDir = dir.programDir();
        write("data/system.sff", SpriteFileBytes({CellBg(), RandomIcon()}));
        // The comment after the sprite name has to be cut off. B's definition below writes the key
        // with a capital and without spaces, and keeps its sprites in a subfolder.
        write("chars/a/a.def", "[Info]\r\nname = \"A\"\r\n[Files]\r\nsprite = a.sff ; art\r\n");
        write("chars/a/a.sff", SpriteFileBytes({Small(), Big()}));
        write("chars/b/b.def", "[Files]\r\nSprite=pics/b.sff\r\n");
        // A linked sprite: 0 x 0, no pixels, and a last field of 0 that points at entry 0. B's
        // 9000,1 therefore shows the picture of Small().
        SpriteEntry linked{9000, 1, 0, 0, 0, 0, {}, std::nullopt, 0};
        write("chars/b/pics/b.sff", SpriteFileBytes({Small(), linked}));

        // Cells start at x 10 and repeat every 5 + 2 = 7 pixels. The sprite file is named in
        // capitals but written in small letters, so finding it must not depend on case.
        std::map<std::string, std::string> system = {
            {"SysEditSpr", "SYSTEM.SFF"},      {"SysEditCellBgSpr", "150,0"},
            {"SysEditCellRandSpr", "151,0"},   {"SysEditPortOffset", "1,2"},
            {"SysSelEditPos", "10,100"},       {"SysEditCellSpacing", "2"},
            {"SysEditCellSize", "5,5"},        {"SysSelEditColumns", "4"},
            {"SysSelEditRows", "1"},           {"SysEditPortScale", "1,1"},
            {"SysEditP1FaceOffset", "20,20"},  {"SysEditP1FaceScale", "2.0,2.0"},
            {"SysEditP2FaceOffset", "300,20"}, {"SysEditP2FaceScale", "1,1"},
        };
        for (const auto& [name, text] : system) v.setText(ControlId(name), text);
        v.setIndex(ctl::SysComboShowEmpty, 1);  // OFF: empty slots show nothing
        // A is given by its folder name alone, which stands for a/a.def, and B by the path of its
        // definition file.
        roster({{"A", "a"}, {"RandomSelect", "RandomSelect"}, {"B", "b/b.def"}, {"blank", ""}});
    }

    void write(const std::string& relative, const std::string& bytes) {
        std::filesystem::create_directories((dir.path() / relative).parent_path());
        WriteBytes(dir.path() / relative, bytes);
    }
    void roster(const std::vector<std::pair<std::string, std::string>>& rows) {
        v.editGrid(ctl::RosterGrid, [&](Grid& g) {
            g.reset(static_cast<int>(rows.size()));
            for (size_t i = 0; i < rows.size(); ++i) {
                g.setCell(0, static_cast<int>(i), rows[i].first);
                g.setCell(3, static_cast<int>(i), rows[i].second);
            }
        });
    }
    // Shows the sub-tab and waits for the reader, as the window's redraws would.
    void show() {
        v.setIndex(ctl::SelectScreenPages, 3, Origin::User);
        SettlePreview(p);
    }
    const Canvas& canvas() { return Preview(p).canvas; }
    std::string notes() { return v.text(ctl::PreviewPictureNotes); }
    // Dragging is driven by moves alone: the first one with the button down grabs, later ones
    // drag, and one with left false lets go.
    void move(int x, int y, bool left = true) {
        EventArgs a;
        a.x = x;
        a.y = y;
        a.leftButton = left;
        p.fire(ctl::PreviewPicture, Event::MouseMove, a);
    }

    // What the engine shows for the layout above.
    Canvas Expected() {
        Canvas c;
        // The painting order matters, since later pictures cover earlier ones: background, then
        // icon or small portrait, then the two large portraits. The random icon sits on the cell
        // corner, while small portraits are shifted by the portrait offset (1, 2).
        for (int i = 0; i < 4; ++i) {
            long long x = 10 + 7 * i, y = 100;
            if (i != 3) Paint(c, CellBg(), kMotifColours, x, y, 1, false);  // "blank" is empty
            if (i == 1) Paint(c, RandomIcon(), kMotifColours, x, y, 1, false);
            if (i == 0 || i == 2) Paint(c, Small(), kCharColours, x + 1, y + 2, 1, false);
        }
        // With axis (1, 2) and scale 2 the block is 10 x 6 pixels, from (18, 16) to (27, 21), so
        // it begins above and left of its position.
        Paint(c, Big(), kCharColours, 20, 20, 2, false);
        Paint(c, Small(), kCharColours, 300, 20, 1, true);  // B's big portrait is its small one
        return c;
    }
};

// Stops at the first difference, row by row from the top, so a wrong picture gives one message
// with a place and both colours.
testing::AssertionResult SamePicture(const Canvas& got, const Canvas& want) {
    for (int y = 0; y < Canvas::Height; ++y)
        for (int x = 0; x < Canvas::Width; ++x)
            if (!(*got.pixel(x, y) == *want.pixel(x, y))) {
                Rgb g = *got.pixel(x, y), w = *want.pixel(x, y);
                return testing::AssertionFailure()
                       << "first difference at (" << x << "," << y << "): got " << int{g.r} << ","
                       << int{g.g} << "," << int{g.b} << ", want " << int{w.r} << "," << int{w.g}
                       << "," << int{w.b};
            }
    return testing::AssertionSuccess();
}

}  // namespace

TEST_F(PreviewPictures, DrawsTheEnginesPicturesPixelForPixel) {
    show();
    EXPECT_TRUE(v.checked(ctl::PreviewRealPictures));  // the motif's sprite file is there
    EXPECT_EQ(v.text(ctl::PreviewError), "");
    EXPECT_EQ(notes(), "");
    EXPECT_TRUE(SamePicture(canvas(), Expected()));

    // Cleared, the picture is the boxes of before.
    v.setChecked(ctl::PreviewRealPictures, false);
    Canvas boxes;
    DrawSelectScreen(boxes, v, &v.grid(ctl::RosterGrid));
    EXPECT_TRUE(SamePicture(canvas(), boxes));
    EXPECT_EQ(*canvas().pixel(11, 101), colors::Gray);
    EXPECT_EQ(*canvas().pixel(20, 20), colors::Blue);
    EXPECT_EQ(notes(), "");
}

// A case breaks one thing in a fresh installation, then checks a pixel of the box drawn instead
// and the note that gives the reason. The pixels keep clear of pictures that still draw: A's small
// portrait starts at y 102, so (11, 101) shows the cell itself.
TEST_F(PreviewPictures, WhatIsMissingIsTheBoxWithItsReason) {
    struct Case {
        const char* what;
        std::function<void(PreviewPictures&)> change;
        int x, y;  // a pixel that shows the box
        Rgb box;
        const char* note;
    };
    const Case cases[] = {
        {"no motif sprite file",
         [](PreviewPictures& t) { t.v.setText(ctl::SysEditSpr, "NONE.SFF"); }, 11, 101,
         colors::Gray, "cell.bg.spr: DATA\\NONE.SFF is missing"},
        {"no such cell sprite",
         [](PreviewPictures& t) { t.v.setText(ctl::SysEditCellRandSpr, "151,9"); }, 18, 101,
         colors::Navy, "cell.random.spr: DATA\\SYSTEM.SFF has no sprite 151,9"},
        {"no character file",
         [](PreviewPictures& t) {
             t.roster({{"A", "gone"}, {"B", "b\\b.def"}});
         },
         11, 101, colors::Gray, "A: chars\\gone\\gone.def is missing"},
        {"no portrait",
         [](PreviewPictures& t) { t.write("chars/b/pics/b.sff", SpriteFileBytes({Small()})); }, 250,
         30, colors::Red, "B: chars\\b\\pics\\b.sff has no sprite 9000,1"},
        {"damaged file",
         [](PreviewPictures& t) {
             // The first sprite starts at byte 512, so the cut leaves it 188 bytes, fewer than it
             // needs.
             t.write("chars/a/a.sff", SpriteFileBytes({Small(), Big()}).substr(0, 700));
         },
         30, 30, colors::Blue,
         "A: chars\\a\\a.sff cannot be read (sprite 9000,0 at byte 512 runs past"},
        {"sprite file outside the engine",
         [](PreviewPictures& t) {
             // From chars/a, three steps up end above the engine folder. The note then says that
             // no sprite file is named, not that x.sff is missing.
             t.write("chars/a/a.def", "[Files]\r\nsprite=..\\..\\..\\x.sff\r\n");
         },
         11, 101, colors::Gray, "A: chars\\a\\a.def names no sprite file"},
        {"one character",
         [](PreviewPictures& t) {
             t.roster({{"A", "a"}});
         },
         250, 30, colors::Red, "Player 2: the roster has no second character"},
    };
    v.setIndex(ctl::LanguageChoice, 1);  // English
    for (const Case& c : cases) {
        SetUp();
        c.change(*this);
        show();
        // Checked by hand, so that pictures are asked for even in the first case, where the motif
        // has no sprite file.
        v.setChecked(ctl::PreviewRealPictures, true);
        // The System fields are loaded on the first visit to the sub-tab and not on later ones, so
        // from the second case on this click brings the changed fields into the preview.
        p.fire(ctl::PreviewLoad, Event::Click);
        SettlePreview(p);
        EXPECT_EQ(*canvas().pixel(c.x, c.y), c.box) << c.what;
        EXPECT_NE(notes().find(c.note), std::string::npos) << c.what << ": " << notes();
    }
}

TEST_F(PreviewPictures, DraggingFindsTheItemByWhereItWasDrawn) {
    show();
    // A see-through pixel of player 1's portrait, above and left of its axis: it is still
    // the portrait.
    ASSERT_EQ(*canvas().pixel(18, 18), colors::Black);
    move(18, 18);
    EXPECT_EQ(Preview(p).DragItem, DragTarget::Player1);
    // Grabbed at 18 with the position at 20, the offset is -2, so the portrait goes to 28 + 2 = 30
    // on both axes.
    move(28, 28);
    EXPECT_EQ(v.text(ctl::PrevP1PosX), "30");
    EXPECT_EQ(v.text(ctl::PrevP1PosY), "30");
    move(0, 0, false);

    // The character's portrait in a cell grabs the grid, whatever its colours.
    move(12, 102);
    EXPECT_EQ(Preview(p).DragItem, DragTarget::Icons);
    // Grabbed 2 pixels into the grid at x 10, so 13 gives 13 - 2 = 11.
    move(13, 102);
    EXPECT_EQ(v.text(ctl::PrevIconPosX), "11");
    move(0, 0, false);

    move(150, 200);  // nothing drawn there
    EXPECT_EQ(Preview(p).DragItem, DragTarget::None);
    move(0, 0, false);
    move(299, 20);  // player 2 extends to the left of its position
    EXPECT_EQ(Preview(p).DragItem, DragTarget::Player2);
}

TEST_F(PreviewPictures, FilesAreReadOnceUntilTheyChange) {
    show();
    SpriteCache& cache = Preview(p).sprites;
    int reads = cache.reads();
    for (int x = 11; x < 20; ++x) v.setText(ctl::PrevIconPosX, std::to_string(x));
    EXPECT_EQ(cache.reads(), reads);

    SpriteEntry other = Small();
    other.width = 1;
    other.pixels = {2, 2};
    write("chars/a/a.sff", SpriteFileBytes({other, Big()}));
    // Moving the grid back to 10 redraws it, and that redraw has to notice the changed file.
    v.setText(ctl::PrevIconPosX, "10");
    SettlePreview(p);
    EXPECT_GT(cache.reads(), reads);
    EXPECT_EQ(*canvas().pixel(11, 102), kCharColours[2]);  // the new, narrower picture
    // The old picture had index 1 here and index 2 at (11, 102), so this is the pixel that tells
    // the new file from the old one.
    EXPECT_EQ(*canvas().pixel(11, 103), kCharColours[2]);
    EXPECT_EQ(*canvas().pixel(12, 103), kMotifColours[1]);
}

TEST_F(PreviewPictures, TheDrawingNeverWaitsForTheReader) {
    SpriteCache& cache = Preview(p).sprites;
    // Held before the sub-tab opens, or a quick reader could finish before the pending state is
    // checked. show() is not used below because it would wait for the reader held here.
    cache.holdReader(true);
    v.setIndex(ctl::SelectScreenPages, 3, Origin::User);
    // Nothing read yet: the boxes are drawn, and the notes say the rest is coming.
    EXPECT_EQ(v.text(ctl::PreviewPicturesPending), "1");
    EXPECT_NE(notes().find("..."), std::string::npos) << notes();
    EXPECT_EQ(*canvas().pixel(11, 101), colors::Gray);
    EXPECT_EQ(*canvas().pixel(30, 30), colors::Blue);

    int told = 0;
    std::mutex m;
    int id = cache.addReadyListener([&] {
        std::lock_guard lock(m);
        ++told;
    });
    cache.holdReader(false);
    SettlePreview(p);
    // The listener captures told and m by reference, so it must be gone before they leave scope.
    cache.removeReadyListener(id);
    EXPECT_GT(told, 0);
    EXPECT_EQ(v.text(ctl::PreviewPicturesPending), "");
    EXPECT_EQ(notes(), "");
    EXPECT_TRUE(SamePicture(canvas(), Expected()));
}

TEST_F(PreviewPictures, DecodedPicturesStayWithinTheBudget) {
    // Each 40 x 40 picture holds 1600 bytes and its palette: two fit, three do not.
    std::vector<SpriteEntry> faces;
    for (int n = 0; n < 3; ++n)
        faces.push_back({9000, n, 0, 0, 40, 40, std::vector<std::uint8_t>(1600, 1), kCharColours});
    write("chars/c/c.sff", SpriteFileBytes(faces));
    std::string file = dir.programDir() + "CHARS\\C\\C.SFF";
    // Room for two pictures and 100 spare bytes. A third needs at least 1600 more, so one has to
    // go.
    SpriteCache cache(2 * (1600 + sizeof(sprites::Picture)) + 100);
    // The first request for a picture not yet held answers Pending and starts the read; after
    // waitIdle() the same request gets the result.
    auto ask = [&](int n) {
        SpriteCache::Sprite s = cache.sprite(dir.programDir(), file, 9000, n);
        if (s.outcome == SpriteCache::Outcome::Pending) {
            cache.waitIdle();
            s = cache.sprite(dir.programDir(), file, 9000, n);
        }
        return s;
    };
    for (int n = 0; n < 3; ++n) ASSERT_EQ(ask(n).outcome, SpriteCache::Outcome::Found) << n;
    EXPECT_LE(cache.heldBytes(), cache.budget());
    // The least recently asked for went; the last two are still there, read once.
    int reads = cache.reads();
    EXPECT_EQ(cache.sprite(dir.programDir(), file, 9000, 2).outcome, SpriteCache::Outcome::Found);
    EXPECT_EQ(cache.sprite(dir.programDir(), file, 9000, 1).outcome, SpriteCache::Outcome::Found);
    // Picture 0 is asked for last, because its read pushes out one of the two that were just
    // checked.
    EXPECT_EQ(cache.sprite(dir.programDir(), file, 9000, 0).outcome, SpriteCache::Outcome::Pending);
    cache.waitIdle();
    EXPECT_EQ(cache.reads(), reads + 1);
}

// The reader opens every file below the engine folder: a sprite or definition file reached
// through a link that leads out of it is unreadable, and says why; one through a link that
// stays inside is read.
TEST_F(PreviewPictures, TheReaderFollowsOnlyLinksThatStayInside) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    TempDir outside;
    // Both are readable files, and o.sff holds the same 9000,0 as a.sff, so the place they lie in
    // is the one reason to refuse them.
    WriteBytes(outside.path() / "o.sff", SpriteFileBytes({Small(), Big()}));
    WriteBytes(outside.path() / "o.def", "[Info]\r\nname = \"O\"\r\n");
    const std::filesystem::path b = dir.path() / "chars/b";
    // A relative target counts from the folder of the link, chars/b, so these two lead to chars/a,
    // still inside the engine folder.
    std::filesystem::create_symlink("../a/a.sff", b / "in.sff");
    std::filesystem::create_symlink("../a/a.def", b / "in.def");
    std::filesystem::create_symlink(outside.path() / "o.sff", b / "out.sff");
    std::filesystem::create_symlink(outside.path() / "o.def", b / "out.def");
    SpriteCache cache;
    const struct {
        const char* file;
        bool read;
    } cases[] = {{"in.sff", true}, {"out.sff", false}, {"in.def", true}, {"out.def", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = dir.programDir() + "CHARS\\B\\" + c.file;
        const bool text = std::string(c.file).ends_with(".def");
        auto ask = [&] {
            if (text) {
                SpriteCache::Text t = cache.text(dir.programDir(), file);
                return std::pair{t.outcome, t.detail};
            }
            SpriteCache::Sprite s = cache.sprite(dir.programDir(), file, 9000, 0);
            return std::pair{s.outcome, s.detail};
        };
        ask();
        cache.waitIdle();
        auto [outcome, detail] = ask();
        if (c.read) {
            EXPECT_EQ(outcome, SpriteCache::Outcome::Found) << detail;
        } else {
            EXPECT_EQ(outcome, SpriteCache::Outcome::Unreadable);
            EXPECT_NE(detail.find(because::kLinkOut), std::string::npos) << detail;
        }
    }
}

// Typed values far beyond any screen still draw and stop (a hang would be stopped by the
// test time limit).
TEST_F(PreviewPictures, AbsurdTypedValuesStillDraw) {
    show();
    for (auto [field, text] :
         std::vector<std::pair<const char*, const char*>>{{"PrevIconCols", "2000000000"},
                                                          {"PrevIconRows", "2000000000"},
                                                          {"PrevIconSizeX", "1"},
                                                          {"PrevIconEsp", "0"},
                                                          {"PrevIconScaleX", "2000000000"},
                                                          {"PrevIconScaleY", "-5"},
                                                          {"PrevP1ScaleX", "2147483647"},
                                                          {"PrevP1PosX", "-2147483648"},
                                                          {"PrevP2ScaleY", "0"}}) {
        // The values pile up: a new one is drawn together with the extreme ones set before it.
        v.setText(ControlId(field), text);
        EXPECT_EQ(v.text(ctl::PreviewError), "") << field;
    }
    // Load puts the System page's layout back into the fields typed above. The offset's first half
    // no longer fits an int once it is added to a cell's x of 10.
    v.setText(ctl::SysEditPortOffset, "2147483647,-2147483648");
    p.fire(ctl::PreviewLoad, Event::Click);
    EXPECT_EQ(v.text(ctl::PreviewError), "");
}
