// Installing characters, stages, fonts and motifs from archives: what is found, where it
// goes, what is refused, and that a refusal, a failure or a cancel writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "app/controls/roster.h"
#include "app/program.h"
#include "archive_maker.h"
#include "compose/install_command.h"
#include "install/install_flow.h"
#include "install/install_rows.h"
#include "install/plan.h"
#include "install/unpack.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "roster/check_program.h"
#include "roster/roster_insert.h"
#include "test_support.h"
#include "text/text.h"

namespace quarlen {
namespace {

namespace fs = std::filesystem;
using install::ItemKind;
using test::ArchiveFormat;
using test::ArchiveItem;
using test::F;

// Every path below a folder, with the size of each file.
std::set<std::string> Tree(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string line = fs::relative(e.path(), root).string();
        if (e.is_regular_file()) line += " " + std::to_string(e.file_size());
        out.insert(line);
    }
    return out;
}

struct InstallHarness : test::Harness {
    fs::path archive(const std::string& name, ArchiveFormat format,
                     const std::vector<ArchiveItem>& items) {
        fs::path path = dir.path() / name;
        test::MakeArchive(path, format, items);
        return path;
    }
    std::string programForm(const fs::path& path) { return ProgramPath(path.string()); }
    install::Plan plan(const fs::path& path, install::Limits limits = {}) {
        return install::PlanArchive(programForm(path), mugenDir(), limits);
    }
    // Plans and unpacks; the refusal's reason, or "" when it installed.
    std::string tryInstall(const fs::path& path, install::Limits limits = {}) {
        try {
            install::Unpack(plan(path, limits), mugenDir(), false);
            return "";
        } catch (const install::Refusal& r) {
            return r.reason();
        }
    }
    std::vector<std::vector<std::string>> rows(ControlId grid) { return v().grid(grid).cellRows(); }
};

std::vector<ArchiveItem> Join(std::vector<std::vector<ArchiveItem>> parts) {
    std::vector<ArchiveItem> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::string kStage =
    "[Info]\r\nname = \"Arena\"\r\n\r\n[StageInfo]\r\nzoffset = 200\r\n\r\n[BGdef]\r\n"
    "spr = arena\\arena.sff\r\n";

class EveryFormat : public ::testing::TestWithParam<ArchiveFormat> {};

// One archive with a character wrapped in two folders, a second character, a stage with a
// sub-folder, a loose font, a motif and a read-me: each goes to its place, the roster gets
// the characters and the stage as one undo step, and undoing leaves the files.
TEST_P(EveryFormat, EachPieceGoesToItsPlaceAndItsRowsAreOneUndoStep) {
    InstallHarness h;
    const fs::path before = h.engine();
    fs::path zip = h.archive(
        "pack", GetParam(),
        Join({test::Character("Pack/Wrapper/Hero/", "hero", "The Hero"),
              test::Character("Pack/Villain/", "villain", "The Villain"),
              {F("Pack/Arena/arena.def", kStage), F("Pack/Arena/arena/arena.sff", "bg"),
               F("Pack/fonts/big.fnt", "font"), F("Pack/MyMotif/system.def", "[Files]\r\n"),
               F("Pack/MyMotif/title.fnt", "motif font"), F("Pack/readme.txt", "hello")}}));
    install::Plan plan = h.plan(zip);
    std::vector<std::pair<ItemKind, std::string>> found;
    for (const install::Item& i : plan.items) found.emplace_back(i.kind, i.name());
    EXPECT_EQ(found,
              (std::vector<std::pair<ItemKind, std::string>>{{ItemKind::Motif, "MyMotif"},
                                                             {ItemKind::Character, "The Hero"},
                                                             {ItemKind::Character, "The Villain"},
                                                             {ItemKind::Stage, "Arena"},
                                                             {ItemKind::Font, "big.fnt"}}));
    EXPECT_EQ(plan.ignored, std::vector<std::string>{"Pack/readme.txt"});
    EXPECT_FALSE(plan.replacesAny());

    install::Unpack(plan, h.mugenDir(), false);
    for (const char* file :
         {"chars/Hero/hero.def", "chars/Hero/hero.sff", "chars/Villain/villain.def",
          "stages/arena.def", "stages/arena/arena.sff", "font/big.fnt", "data/MyMotif/system.def",
          "data/MyMotif/title.fnt"})
        EXPECT_TRUE(fs::is_regular_file(h.engine() / file)) << file;
    EXPECT_FALSE(fs::exists(h.engine() / "readme.txt"));

    auto roster = h.rows(ctl::RosterGrid);
    auto stages = h.rows(ctl::StageGrid);
    const size_t steps = h.p().history().stepCount();
    install::AddInstalledRows(h.p(), plan);
    EXPECT_EQ(h.p().history().stepCount(), steps + 1);
    auto added = h.rows(ctl::RosterGrid);
    ASSERT_EQ(added.size(), roster.size() + 2);
    EXPECT_EQ(added[0], (std::vector<std::string>{"The Hero", "", "1", "Hero\\hero.def", "", ""}));
    EXPECT_EQ(added[1][3], "Villain\\villain.def");
    auto addedStages = h.rows(ctl::StageGrid);
    ASSERT_EQ(addedStages.size(), stages.size() + 1);
    EXPECT_EQ(addedStages[0], (std::vector<std::string>{"Arena", "STAGES\\ARENA.DEF"}));

    ASSERT_TRUE(h.p().history().undo());
    EXPECT_EQ(h.rows(ctl::RosterGrid), roster);
    EXPECT_EQ(h.rows(ctl::StageGrid), stages);
    EXPECT_TRUE(fs::is_regular_file(h.engine() / "chars/Hero/hero.def"));
    // Nothing of the unpacking is left beside what it installed.
    for (const auto& e : fs::recursive_directory_iterator(h.engine()))
        EXPECT_EQ(e.path().filename().string().find(".quarlen-"), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(Install, EveryFormat,
                         ::testing::Values(ArchiveFormat::Zip, ArchiveFormat::SevenZip,
                                           ArchiveFormat::Tar));

TEST(Install, TakenFolderIsMadeUniqueAndAStageAsksBeforeReplacing) {
    InstallHarness h;
    // The demo has chars/kfm and stages/dojo.def; folders differing in letter case are one.
    fs::path zip = h.archive("kfm.zip", ArchiveFormat::Zip,
                             Join({test::Character("KFM/", "kfm", "Kung Fu Man"),
                                   {F("kfm/extra.txt", "x"), F("dojo/dojo.def", kStage)}}));
    install::Plan plan = h.plan(zip);
    ASSERT_EQ(plan.items.size(), 2u);
    EXPECT_EQ(plan.items[0].folder, "KFM_2");
    EXPECT_EQ(plan.items[0].files.size(), 3u);  // KFM/ and kfm/ are one folder
    EXPECT_EQ(plan.items[1].replaces, std::vector<std::string>{"stages\\dojo.def"});

    const auto tree = Tree(h.engine());
    EXPECT_EQ(h.tryInstall(zip), "install.why.replaces");
    EXPECT_EQ(Tree(h.engine()), tree);

    install::Unpack(plan, h.mugenDir(), true);
    EXPECT_TRUE(fs::is_regular_file(h.engine() / "chars/KFM_2/extra.txt"));
    EXPECT_EQ(test::ReadBytes(h.engine() / "stages/dojo.def"), kStage);
    install::AddInstalledRows(h.p(), plan);
    EXPECT_EQ(h.rows(ctl::RosterGrid)[0][3], "KFM_2\\kfm.def");
}

// Each of these is refused with its reason, and nothing is written, inside the engine
// folder or beside it.
TEST(Install, UnsafeEntriesAreRefusedAndNothingIsWritten) {
    struct Case {
        const char* what;
        ArchiveFormat format;
        ArchiveItem bad;
        const char* reason;
    };
    const Case cases[] = {
        {"climbs", ArchiveFormat::Zip, F("hero/../../outside.def", "x"), "install.why.climbs"},
        {"climbs tar", ArchiveFormat::Tar, F("../outside.def", "x"), "install.why.climbs"},
        {"absolute", ArchiveFormat::Tar, F("/tmp/outside.def", "x"), "install.why.absolute"},
        {"drive", ArchiveFormat::Zip, F("C:/outside.def", "x"), "install.why.drive"},
        {"backslashes", ArchiveFormat::Zip, F("hero\\..\\..\\outside.def", "x"),
         "install.why.climbs"},
        {"symlink",
         ArchiveFormat::Tar,
         {ArchiveItem::Symlink, "hero/link.sff", "/etc/passwd"},
         "install.why.link"},
        {"hard link",
         ArchiveFormat::Tar,
         {ArchiveItem::Hardlink, "hero/copy.sff", "hero/hero.sff"},
         "install.why.link"},
        {"device", ArchiveFormat::Tar, {ArchiveItem::Device, "hero/dev", ""}, "install.why.device"},
        {"same name", ArchiveFormat::Zip, F("Hero/HERO.SFF", "other"), "install.why.samename"},
    };
    for (const Case& c : cases) {
        InstallHarness h;
        const auto tree = Tree(h.dir.path());
        std::vector<ArchiveItem> items = test::Character("hero/", "hero", "Hero");
        items.push_back(c.bad);
        fs::path path = h.dir.path() / "bad.archive";
        test::MakeArchive(path, c.format, items);
        auto after = Tree(h.dir.path());
        after.erase("bad.archive " + std::to_string(fs::file_size(path)));
        ASSERT_EQ(after, tree) << c.what;
        EXPECT_EQ(h.tryInstall(path), c.reason) << c.what;
        after = Tree(h.dir.path());
        after.erase("bad.archive " + std::to_string(fs::file_size(path)));
        EXPECT_EQ(after, tree) << c.what;
        EXPECT_FALSE(fs::exists(h.dir.path() / "outside.def")) << c.what;
    }
}

// The first local and central sizes of a zip's first entry, set to `stated`.
void StateSmallerSize(const fs::path& zip, std::uint32_t stated) {
    std::string bytes = test::ReadBytes(zip);
    auto put = [&](size_t at) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((stated >> (8 * i)) & 0xff);
    };
    size_t local = bytes.find("PK\x03\x04");
    size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(local, std::string::npos);
    ASSERT_NE(central, std::string::npos);
    put(local + 22);
    put(central + 24);
    test::WriteBytes(zip, bytes);
}

TEST(Install, SizesAreBoundedBeforeTheDiskFills) {
    InstallHarness h;
    const auto tree = Tree(h.engine());
    // A large entry that says it is small (bytes that do not compress, so the reading finds
    // out before the archive library does at the entry's end).
    std::string noise(600000, 0);
    unsigned x = 1;
    for (char& c : noise) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
    std::vector<ArchiveItem> items = {F("hero/hero.sff", noise)};
    auto character = test::Character("hero/", "hero", "Hero");
    items.push_back(character[0]);
    fs::path liar = h.archive("liar.zip", ArchiveFormat::Zip, items);
    StateSmallerSize(liar, 1000);
    EXPECT_EQ(h.tryInstall(liar), "install.why.longer");

    // An archive larger than the free space, or than the bound on one entry.
    fs::path big = h.archive("big.7z", ArchiveFormat::SevenZip, items);
    install::Limits tight;
    tight.freeSpace = 500000;
    EXPECT_EQ(h.tryInstall(big, tight), "install.why.space");
    install::Limits small;
    small.entryMax = 1000;
    EXPECT_EQ(h.tryInstall(big, small), "install.why.toolarge");
    install::Limits few;
    few.entriesMax = 1;
    EXPECT_EQ(h.tryInstall(big, few), "install.why.toolarge");

    // A truncated archive.
    fs::path cut = h.archive("cut.tar.gz", ArchiveFormat::TarGz, items);
    std::string bytes = test::ReadBytes(cut);
    test::WriteBytes(cut, bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(h.tryInstall(cut), "install.why.unreadable");
    EXPECT_EQ(Tree(h.engine()), tree);
}

// A cancel while unpacking, and a failure while moving into place after another item was
// already moved, both leave the engine folder as it was.
TEST(Install, CancelAndLateFailureLeaveNothing) {
    InstallHarness h;
    fs::create_directories(h.engine() / "stages/arena.def");  // a folder where a file goes
    fs::path zip =
        h.archive("two.zip", ArchiveFormat::Zip,
                  Join({test::Character("hero/", "hero", "Hero"), {F("arena/arena.def", kStage)}}));
    const auto tree = Tree(h.engine());
    install::Plan plan = h.plan(zip);
    int calls = 0;
    EXPECT_THROW(install::Unpack(plan, h.mugenDir(), false,
                                 [&](std::uint64_t, std::uint64_t) { return ++calls < 3; }),
                 install::Cancelled);
    EXPECT_EQ(Tree(h.engine()), tree);
    EXPECT_THROW(install::Unpack(plan, h.mugenDir(), false), IoError);
    EXPECT_EQ(Tree(h.engine()), tree);
}

// A folder a player unpacked is read as an archive would be, below its own name; a link in
// it that leads out is refused like a link entry.
TEST(Install, AFolderInstallsAsAnArchiveDoes) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    InstallHarness h;
    const fs::path folder = h.dir.path() / "Downloads" / "Hero";
    fs::create_directories(folder / "sounds");
    for (const ArchiveItem& item : test::Character("", "hero", "Hero"))
        test::WriteBytes(folder / item.name, item.data);
    test::WriteBytes(folder / "sounds" / "hero.snd", "snd");
    install::Plan plan = h.plan(folder);
    ASSERT_EQ(plan.items.size(), 1u);
    EXPECT_EQ(plan.items[0].folder, "Hero");
    install::Unpack(plan, h.mugenDir(), false);
    EXPECT_TRUE(fs::is_regular_file(h.engine() / "chars/Hero/sounds/hero.snd"));

    fs::create_symlink(h.dir.path() / "rzk.cfg", folder / "evil.sff");
    const auto tree = Tree(h.engine());
    EXPECT_EQ(h.tryInstall(folder), "install.why.link");
    EXPECT_EQ(Tree(h.engine()), tree);
}

// From the window: the player is asked before anything is written, and a stage whose name
// is not quoted is offered the stage list's repair, after which it gets its row.
TEST(Install, WindowAsksFirstAndOffersTheStageRepair) {
    InstallHarness h;
    fs::path zip = h.archive("old.zip", ArchiveFormat::Zip,
                             {F("old/old.def", "[Info]\r\nname = Old Arena\r\n[StageInfo]\r\n")});
    auto stages = h.rows(ctl::StageGrid);
    const auto tree = Tree(h.engine());
    h.platform.answers = {1};  // Cancel
    install::InstallArchives(h.p(), {h.programForm(zip)});
    ASSERT_EQ(h.platform.questions.size(), 1u);
    EXPECT_NE(h.platform.questions[0].text.find("old.zip"), std::string::npos);
    EXPECT_EQ(Tree(h.engine()), tree);

    h.platform.modalScripts["TfDlgErroStage"] = [](Program& p) {
        p.fire(ctl::StageRepairFix, Event::Click);
        return ModalResult::None;
    };
    install::InstallArchives(h.p(), {h.programForm(zip)});
    EXPECT_EQ(test::ReadBytes(h.engine() / "stages/old.def"),
              "[Info]\r\nNAME = \"Old Arena\"\r\n[StageInfo]\r\n");
    auto added = h.rows(ctl::StageGrid);
    ASSERT_EQ(added.size(), stages.size() + 1);
    EXPECT_EQ(added[0], (std::vector<std::string>{"Old Arena", "STAGES\\OLD.DEF"}));
    EXPECT_TRUE(h.platform.errors.empty());
}

TEST(Install, IncompatibleCharacterIsInstalledWithoutARow) {
    InstallHarness h;
    fs::path zip =
        h.archive("old.zip", ArchiveFormat::Zip,
                  {F("old/old.def", "[Info]\r\nname = Old\r\n[Files]\r\nsprite = old.sff\r\n"),
                   F("old/old.sff", "s")});
    install::Plan plan = h.plan(zip);
    ASSERT_EQ(plan.items.size(), 1u);
    EXPECT_FALSE(plan.items[0].defs[0].compatible);
    auto roster = h.rows(ctl::RosterGrid);
    install::Unpack(plan, h.mugenDir(), false);
    EXPECT_TRUE(install::AddInstalledRows(h.p(), plan).empty());
    EXPECT_EQ(h.rows(ctl::RosterGrid), roster);
    EXPECT_EQ(h.tryInstall(h.archive("empty.zip", ArchiveFormat::Zip, {F("readme.txt", "x")})),
              "install.why.nothing");
}

}  // namespace
}  // namespace quarlen

namespace quarlen {
namespace {

// `--install` unpacks, then writes the roster. When the roster cannot be written the files
// stay unpacked: the player is told where they are, that no row was added, and what to do.
TEST(Install, TheCommandSaysTheFilesStayWhenTheRosterCannotBeWritten) {
    InstallHarness h;
    fs::path zip =
        h.archive("hero.zip", ArchiveFormat::Zip, test::Character("Pack/kfm/", "kfm", "KFM 2"));
    const std::string roster = test::ReadBytes(h.engine() / "data/select.def");
    SetWriteFailureHook(
        [](const std::string& path) { return UpperCase(path).ends_with("SELECT.DEF"); });
    std::ostringstream out, err;
    int status = RunInstallCommand({zip.string()}, h.engine().string(), out, err);
    SetWriteFailureHook(nullptr);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(fs::is_regular_file(h.engine() / "chars/kfm_2/kfm.def")) << out.str();
    EXPECT_EQ(test::ReadBytes(h.engine() / "data/select.def"), roster);
    EXPECT_EQ(err.str(), "The roster " + test::Shown("data/select.def") +
                             " was not written: Cannot write \"" +
                             (h.engine() / "data" / "select.def").string() +
                             "\" (write failed). No row was added to it. The unpacked files "
                             "stay where they are: KFM 2 (" +
                             test::Shown("chars/kfm_2/") +
                             "). Make the roster writable, then add them on the Select page "
                             "(Add, Automatic).\n");
}

}  // namespace
}  // namespace quarlen

namespace quarlen {
namespace {

// A folder name outside ASCII that the engine's code page holds ("Z\xC3\xA9" in the archive)
// is installed under that name and named so: the roster row in Windows-1252, as the engine
// reads select.def, and the plan's lines in the program's own text (the window and the
// command line turn it into what they show); the check then finds the character.
TEST(Install, ANameOutsideAsciiIsTheSameNameInTheRosterAndTheLines) {
    InstallHarness h;
    fs::path zip =
        h.archive("z.zip", ArchiveFormat::Zip, test::Character("Z\xC3\xA9/", "z\xC3\xA9", "Ze"));
    install::Plan plan = h.plan(zip);
    install::Unpack(plan, h.mugenDir(), false);
    EXPECT_TRUE(fs::is_regular_file(h.engine() / "chars/Z\xC3\xA9/z\xC3\xA9.def"));
    const std::vector<std::string> lines = install::PlanLines(h.v(), plan);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find(test::Shown("chars/Z\xE9/")), std::string::npos) << lines[0];
    install::AddInstalledRows(h.p(), plan);
    EXPECT_EQ(h.rows(ctl::RosterGrid)[0][3], "Z\xE9\\z\xE9.def");
    roster::CheckNow(h.p());
    EXPECT_EQ(roster::RowProblems(h.p(), ctl::RosterGrid, 0).text, "");
}

}  // namespace
}  // namespace quarlen
