#include "preview/sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "demo_sprites.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "sprite_writer.h"
#include "test_support.h"

using namespace quarlen;
using namespace quarlen::sprites;
using quarlen::test::RampPalette;
using quarlen::test::SpriteEntry;
using quarlen::test::SpriteFileBytes;

namespace {

const Palette kFirst = RampPalette({{1, {10, 20, 30}}});
const Palette kSecond = RampPalette({{9, {1, 2, 3}}});

// Own and shared palettes, odd widths (lines padded), a negative axis, runs longer than
// one run can hold, colours that need escaping, and a link.
std::vector<SpriteEntry> Sample() {
    std::vector<SpriteEntry> s(5);
    s[0] = {9000, 0, 1, 2, 3, 2, {1, 2, 3, 200, 200, 0}, kFirst};
    s[1] = {9000, 1, -4, 5, 5, 1, {7, 7, 7, 7, 193}, std::nullopt};
    s[2] = {150, 0, 0, 0, 1, 1, {9}, kSecond};
    s[3] = {151, 0, 0, 0, 71, 2, std::vector<std::uint8_t>(142, 4), std::nullopt};
    s[3].pixels[70] = 5;
    s[4] = {9000, 2, 6, 7, 0, 0, {}, std::nullopt, 0};
    return s;
}

SpriteArchive Open(std::string bytes) {
    return SpriteArchive(std::make_unique<MemorySource>(std::move(bytes)));
}

// Reads every sprite of the bytes, as the fuzz harness does.
void ReadAll(const std::string& bytes) {
    SpriteArchive a = Open(bytes);
    for (std::size_t i = 0; i < a.count(); ++i) (void)a.picture(i);
}

// Where the i-th sub-file header starts, following the list.
std::size_t SubHeader(const std::string& b, int i) {
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<std::uint8_t>(b[at + k]);
        return v;
    };
    std::size_t at = u32(24);
    while (i-- > 0) at = u32(at);
    return at;
}

}  // namespace

TEST(SpriteFile, DecodesPicturesPalettesAndLinks) {
    SpriteArchive a = Open(SpriteFileBytes(Sample()));

    auto small = a.find(9000, 0);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 3);
    EXPECT_EQ(small->height, 2);
    EXPECT_EQ(small->pixels, (std::vector<std::uint8_t>{1, 2, 3, 200, 200, 0}));
    EXPECT_EQ(small->axisX, 1);
    EXPECT_EQ(small->axisY, 2);
    EXPECT_EQ(small->palette[1], (Rgb{10, 20, 30}));

    auto shared = a.find(9000, 1);  // shares the first one's colours
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->pixels, (std::vector<std::uint8_t>{7, 7, 7, 7, 193}));
    EXPECT_EQ(shared->axisX, -4);
    EXPECT_EQ(shared->palette, kFirst);

    auto own = a.find(150, 0);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->pixels, std::vector<std::uint8_t>{9});
    EXPECT_EQ(own->palette, kSecond);

    auto wide = a.find(151, 0);  // 71 pixels a line: runs of 63 and 7, then the next line
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 71);
    EXPECT_EQ(wide->pixels, Sample()[3].pixels);
    EXPECT_EQ(wide->palette, kSecond);

    auto linked = a.find(9000, 2);  // the first picture with its own axis
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->pixels, small->pixels);
    EXPECT_EQ(linked->width, 3);
    EXPECT_EQ(linked->palette, kFirst);
    EXPECT_EQ(linked->axisX, 6);
    EXPECT_EQ(linked->axisY, 7);

    EXPECT_FALSE(a.find(9000, 3));
    EXPECT_EQ(a.count(), 5u);
    EXPECT_EQ(Open(SpriteFileBytes({})).count(), 0u);
}

TEST(SpriteFile, EveryCutShortCopyIsAnError) {
    const std::string whole = SpriteFileBytes(Sample());
    ASSERT_NO_THROW(ReadAll(whole));
    for (std::size_t n = 0; n < whole.size(); ++n)
        EXPECT_THROW(ReadAll(whole.substr(0, n)), SpriteError) << n << " bytes";
}

TEST(SpriteFile, DamagedFilesSayWhatIsWrong) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* message;
    };
    const Case cases[] = {
        {"version 2", [](std::string& b) { b[15] = 2; }, "a version 2 sprite file"},
        {"no version", [](std::string& b) { b[15] = 0; }, "not a sprite file"},
        {"first sub-file outside", [](std::string& b) { b[25] = 0x7F; }, "not a sprite file"},
        {"link to itself", [](std::string& b) { b[SubHeader(b, 4) + 16] = 4; },
         "sprite 9000,2 is linked to sprite 5, which does not come before it"},
        {"list goes back",
         [](std::string& b) {
             std::size_t at = SubHeader(b, 2);
             b[at] = 0, b[at + 1] = 2, b[at + 2] = 0, b[at + 3] = 0;
         },
         "sprite 150,0 points back to byte 512"},
        {"first sprite shares", [](std::string& b) { b[SubHeader(b, 0) + 18] = 1; },
         "the first sprite shares the palette"},
        {"four bits a pixel", [](std::string& b) { b[SubHeader(b, 2) + 32 + 3] = 4; },
         "sprite 150,0 is not an 8-bit run-length encoded picture"},
        {"lines too short", [](std::string& b) { b[SubHeader(b, 3) + 32 + 66] = 70; },
         "sprite 151,0 has lines shorter than its width (70 bytes for 71 pixels)"},
        {"picture larger than its runs",
         [](std::string& b) { b[SubHeader(b, 2) + 32 + 11] = 0x0F; }, "sprite 150,0 is cut short"},
        {"taller than any screen", [](std::string& b) { b[SubHeader(b, 2) + 32 + 11] = 0x40; },
         "larger than the engine can show"},
    };
    for (const Case& c : cases) {
        std::string bytes = SpriteFileBytes(Sample());
        c.damage(bytes);
        try {
            ReadAll(bytes);
            ADD_FAILURE() << c.what << ": read without an error";
        } catch (const SpriteError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

// The demo installation's sprite files are the ones the generator draws, and they read.
TEST(SpriteFile, TheDemoFilesAreTheGeneratorsDrawing) {
    for (const auto& [relative, bytes] : quarlen::test::demo::Files()) {
        EXPECT_EQ(quarlen::test::ReadBytes(quarlen::test::ExamplesDir() / "mugen" / relative),
                  bytes)
            << relative << ": run make_demo_sprites examples/mugen";
        EXPECT_NO_THROW(ReadAll(bytes)) << relative;
    }
}

// A file on disk reads to the same pictures as its bytes in memory, across the edges of the
// reading window and in reads larger than it; a file that cannot be read, or that is cut
// short after it was opened, fails with its name and never with made-up pixels.
TEST(SpriteFile, AFileOnDiskReadsItsPicturesOrFailsWithItsName) {
    std::vector<SpriteEntry> sprites = Sample();
    std::vector<std::uint8_t> noise(300 * 300);
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i % 191);
    sprites.insert(sprites.begin() + 1, SpriteEntry{9100, 0, 0, 0, 300, 300, noise, kSecond});
    const std::string bytes = SpriteFileBytes(sprites);
    ASSERT_GT(bytes.size(), 80000u);
    quarlen::test::TempDir dir;
    const std::filesystem::path file = dir.path() / "a.sff";
    quarlen::test::WriteBytes(file, bytes);
    const std::string name = ProgramPath(file.string());
    auto folder = std::make_shared<const ConfinedFolder>(ProgramPath(dir.path().string()));

    SpriteArchive inMemory = Open(bytes);
    SpriteArchive onDisk(std::make_unique<FileSource>(folder, "a.sff"));
    ASSERT_EQ(onDisk.count(), inMemory.count());
    for (std::size_t i = 0; i < inMemory.count(); ++i) {
        if (i == 3) onDisk.release();  // opened again on the next read
        Picture got = onDisk.picture(i), want = inMemory.picture(i);
        EXPECT_EQ(got.pixels, want.pixels) << i;
        EXPECT_EQ(got.palette, want.palette) << i;
    }

    auto failsNamingIt = [&](const char* what, const std::function<void()>& read) {
        try {
            read();
            ADD_FAILURE() << what << ": read without an error";
        } catch (const IoError& e) {
            EXPECT_EQ(e.file(), name) << what;
        }
    };
    failsNamingIt("cut short after opening", [&] {
        SpriteArchive a(std::make_unique<FileSource>(folder, "a.sff"));
        std::filesystem::resize_file(file, 70000);
        for (std::size_t i = 0; i < a.count(); ++i) (void)a.picture(i);
    });
    SetReadFailureHook([&](const std::string& path) { return path == name; });
    failsNamingIt("a failed read", [&] { FileSource(folder, "a.sff"); });
    SetReadFailureHook(nullptr);
    // Let go of it first: on Windows a file still open is only marked for deletion, and
    // stays there to be opened again until its last handle closes.
    onDisk.release();
    std::filesystem::remove(file);
    failsNamingIt("no file", [&] { FileSource(folder, "a.sff"); });
}
