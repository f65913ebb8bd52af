// Every access below a confined folder, on a real file system: links out of it are refused
// wherever a file is written, removed or made, links inside still work, a rewrite in place is
// journaled and undone after a kill, and only the program's own temporaries are tidied away.
// Each table runs twice: with the system's confined open and with the walk used without it.
#include "platform/confined_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "platform/errors.h"
#include "platform/files.h"
#include "test_support.h"
#include "text/text.h"

namespace fs = std::filesystem;
using namespace quarlen;
using namespace quarlen::test;

namespace {

std::map<std::string, std::string> FilesBelow(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        std::string rel = fs::relative(e.path(), dir).string();
        if (e.is_symlink())
            out[rel] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file())
            out[rel] = ReadBytes(e.path());
        else
            out[rel] = "<folder>";
    }
    return out;
}

// An engine folder and a folder beside it that nothing may touch.
struct Scratch {
    TempDir t;
    ScopedConfigHome config{t.path() / "config-home"};
    fs::path engine = t.path() / "mugen";
    fs::path outside = t.path() / "outside";
    Scratch() {
        WriteBytes(engine / "data/select.def", "[Characters]\r\nkfm\r\n");
        WriteBytes(engine / "stages/kfm.def", "[Info]\r\nname = \"kfm\"\r\n");
        WriteBytes(outside / "stages/street.def", "[Info]\r\nname = \"street\"\r\n");
        WriteBytes(outside / "stages/.street.def.quarlen-AbC123", "not ours to remove");
        WriteBytes(outside / "bashrc", "export PATH=/usr/bin\n");
    }
    ConfinedFolder folder() const { return ConfinedFolder(ProgramPath(engine.string())); }
};

// The reason an IoError gave, or "" when the call did not throw.
std::string ReasonOf(const std::function<void()>& call, std::string* file = nullptr) {
    try {
        call();
    } catch (const IoError& e) {
        if (file) *file = e.file();
        return e.reason();
    }
    return "";
}

class BothOpens : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override { UseConfinedOpenOfTheSystem(GetParam()); }
    void TearDown() override { UseConfinedOpenOfTheSystem(true); }
};

}  // namespace

TEST_P(BothOpens, NothingIsWrittenRemovedOrMadeThroughALinkOut) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    struct Case {
        const char* what;
        std::function<void(Scratch&)> plant;
        std::function<void(const ConfinedFolder&)> write;
        const char* reason;  // the IoError's reason; nullptr: the call answers and does nothing
    };
    auto stagesOut = [](Scratch& s) {
        fs::remove_all(s.engine / "stages");
        fs::create_directory_symlink(s.outside / "stages", s.engine / "stages");
    };
    auto stagesOutByDots = [](Scratch& s) {
        fs::remove_all(s.engine / "stages");
        fs::create_directory_symlink("../outside/stages", s.engine / "stages");
    };
    auto cfgOut = [](Scratch& s) {
        fs::create_symlink(s.outside / "bashrc", s.engine / "data/mugen.cfg");
    };
    const std::string bytes = "[Info]\r\nname = \"Street\"\r\n";
    const Case cases[] = {
        {"replace below a linked folder", stagesOut,
         [&](const ConfinedFolder& f) { f.replaceFile("stages\\street.def", bytes); },
         because::kLinkOut},
        {"replace below a folder linked by ..", stagesOutByDots,
         [&](const ConfinedFolder& f) { f.replaceFile("STAGES\\Street.def", bytes); },
         because::kLinkOut},
        {"replace a file linked out", cfgOut,
         [&](const ConfinedFolder& f) { f.replaceFile("data\\mugen.cfg", bytes); },
         because::kLinkOut},
        {"create below a linked folder", stagesOut,
         [&](const ConfinedFolder& f) { f.createFile("stages\\new.def", bytes); },
         because::kLinkOut},
        {"create or replace a file linked out", cfgOut,
         [&](const ConfinedFolder& f) { f.writeFile("data\\mugen.cfg", bytes); }, because::kStands},
        {"copy over a file linked out", cfgOut,
         [&](const ConfinedFolder& f) { f.copyFile("data\\select.def", "data\\mugen.cfg", true); },
         because::kStands},
        {"remove below a linked folder", stagesOut,
         [&](const ConfinedFolder& f) { f.removeFile("stages\\street.def"); }, because::kLinkOut},
        {"make a folder below a linked folder", stagesOut,
         [&](const ConfinedFolder& f) { f.makeFolder("stages\\new"); }, because::kLinkOut},
        {"tidy temporaries below a linked folder", stagesOut,
         [&](const ConfinedFolder& f) { f.removeStaleTemporaries("stages\\street.def"); }, nullptr},
        {"a temporary folder below a linked folder", stagesOut,
         [&](const ConfinedFolder& f) { f.makeTemporaryFolder("stages\\new"); }, because::kLinkOut},
        {"climb out by name", [](Scratch&) {},
         [&](const ConfinedFolder& f) { f.replaceFile("data\\..\\..\\outside\\bashrc", bytes); },
         because::kLeaves},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch s;
        c.plant(s);
        const auto outside = FilesBelow(s.outside);
        ConfinedFolder f = s.folder();
        EXPECT_EQ(ReasonOf([&] { c.write(f); }), c.reason ? c.reason : "");
        EXPECT_EQ(FilesBelow(s.outside), outside);
    }
}

TEST_P(BothOpens, LinksThatStayInsideAreFollowedAndStayLinks) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    struct Case {
        const char* what;
        const char* link;    // below the engine folder
        std::string target;  // the link's text ("@" stands for the engine folder)
        const char* read;    // the path read and written
        const char* real;    // the file that holds the bytes
    } cases[] = {
        {"a file by a relative link", "data/select.def", "../rosters/main.def", "data\\select.def",
         "rosters/main.def"},
        {"a file by an absolute link", "data/select.def", "@/rosters/main.def", "DATA\\SELECT.DEF",
         "rosters/main.def"},
        {"a folder by a link", "data", "rosters", "data\\main.def", "rosters/main.def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch s;
        WriteBytes(s.engine / "rosters/main.def", "old");
        fs::remove_all(s.engine / c.link);
        std::string target = c.target;
        if (target[0] == '@') target = s.engine.string() + target.substr(1);
        fs::create_symlink(target, s.engine / c.link);
        ConfinedFolder f = s.folder();
        EXPECT_EQ(f.readFile(c.read), "old");
        EXPECT_TRUE(f.isFile(c.read));
        f.replaceFile(c.read, "new");
        EXPECT_EQ(ReadBytes(s.engine / c.real), "new");
        EXPECT_TRUE(fs::is_symlink(s.engine / c.link));
        // A create never goes through a link, inside or not.
        EXPECT_FALSE(f.createFile(c.read, "x"));
        EXPECT_EQ(ReadBytes(s.engine / c.real), "new");
    }
}

TEST_P(BothOpens, ALinkLoopIsNamedAndSaidToLoop) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
        const char* path;
        const char* named;  // the end of the file the error names
    } cases[] = {
        {"two files naming each other",
         [](const fs::path& e) {
             fs::create_symlink("b.def", e / "data/a.def");
             fs::create_symlink("a.def", e / "data/b.def");
         },
         "data\\a.def", "data\\a.def"},
        {"a folder naming itself",
         [](const fs::path& e) { fs::create_symlink("loop", e / "data/loop"); },
         "data\\loop\\x.def", "data\\loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch s;
        c.plant(s.engine);
        ConfinedFolder f = s.folder();
        for (auto call : std::vector<std::function<void()>>{[&] { f.readFile(c.path); },
                                                            [&] { f.replaceFile(c.path, "x"); }}) {
            std::string file;
            EXPECT_EQ(ReasonOf(call, &file), because::kLoops);
            EXPECT_TRUE(file.size() >= strlen(c.named) &&
                        file.compare(file.size() - strlen(c.named), std::string::npos, c.named) ==
                            0)
                << file;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ConfinedFolder, BothOpens, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "System" : "Walk"; });

TEST(ConfinedFolder, PathsAreTextBelowTheFolderInAnyLetterCase) {
    Scratch s;
    ConfinedFolder f = s.folder();
    const std::string full = ProgramPath(s.engine.string());
    EXPECT_EQ(f.readFile("DATA\\SELECT.DEF"), "[Characters]\r\nkfm\r\n");
    EXPECT_EQ(f.readFile(UpperCase(full) + "\\data\\select.def"), "[Characters]\r\nkfm\r\n");
    EXPECT_EQ(f.relative(full + "\\Data\\.\\x\\..\\select.def"), "Data\\select.def");
    EXPECT_EQ(f.relative("..\\mugen\\data"), std::nullopt);
    EXPECT_EQ(f.relative(ProgramPath(s.outside.string()) + "\\bashrc"), std::nullopt);
    EXPECT_EQ(ReasonOf([&] { f.readFile("\\etc\\passwd"); }), because::kLeaves);

    // A write in another letter case replaces the file that is there, adding no second one.
    f.replaceFile("Data\\Select.Def", "new");
    EXPECT_EQ(ReadBytes(s.engine / "data/select.def"), "new");
    EXPECT_EQ(FilesBelow(s.engine / "data").size(), 1u);
}

// A folder that remembers its listings still finds names in any letter case, and forgets
// them when it writes, so a file it made is found in another spelling at once; a file that
// grew after it was opened is read whole.
TEST(ConfinedFolder, RememberedListingsAreForgottenByAWriteAndAGrownFileIsReadWhole) {
    Scratch s;
    ConfinedFolder f = s.folder();
    f.rememberFolders();
    EXPECT_EQ(f.readFile("STAGES\\KFM.DEF"), "[Info]\r\nname = \"kfm\"\r\n");
    EXPECT_FALSE(f.isFile("stages\\NEW.DEF"));
    ASSERT_TRUE(f.createFile("stages\\New.def", "new"));
    EXPECT_EQ(f.readFile("STAGES\\NEW.DEF"), "new");
    f.makeFolder("stages\\Sub");
    ASSERT_TRUE(f.createFile("stages\\sub\\A.def", "a"));
    EXPECT_EQ(f.readFile("Stages\\SUB\\a.DEF"), "a");

    FileReader r = f.openForRead("stages\\new.def");
    WriteBytes(s.engine / "stages/New.def", std::string(70000, 'x'));
    EXPECT_EQ(r.readAll(), std::string(70000, 'x'));
}

// A file is read whole at every size around the one read that takes a small file at once,
// and only a regular file is read: a folder, or a device that never ends, is refused.
TEST(ConfinedFolder, AFileIsReadWholeAtAnySizeAndOnlyARegularOne) {
    Scratch s;
    ConfinedFolder f = s.folder();
    for (size_t size : {0, 1, 16383, 16384, 16385, 70000}) {
        SCOPED_TRACE(size);
        std::string bytes(size, 'x');
        for (size_t i = 0; i < size; i += 997) bytes[i] = static_cast<char>('a' + i % 26);
        WriteBytes(s.engine / "chars/kfm.def", bytes);
        EXPECT_EQ(f.readFile("chars\\kfm.def"), bytes);
    }
    EXPECT_NE(ReasonOf([&] { f.readFile("stages"); }), "");
}

#ifndef _WIN32
// The one look-up by the name as written answers as the engine would find the file: links
// followed wherever they lead; no answer where the name is not there as spelt (another
// letter case is left to the confined walk) or a link loops.
TEST(ConfinedFolder, AFileAtItsSpellingIsFoundAsTheEngineFindsIt) {
    Scratch s;
    fs::create_directories(s.engine / "chars");
    fs::create_symlink(s.outside / "stages/street.def", s.engine / "stages/street.def");
    fs::create_symlink("kfm.def", s.engine / "stages/inside.def");
    fs::create_symlink("loop.def", s.engine / "stages/loop.def");
    fs::create_symlink(s.outside / "gone.def", s.engine / "stages/gone.def");
    ConfinedFolder f = s.folder();
    f.rememberFolders();
    struct Case {
        const char* path;
        std::optional<bool> there;
    } cases[] = {
        {"stages\\kfm.def", true},
        {"stages\\inside.def", true},
        {"stages\\street.def", true},
        {"stages\\KFM.DEF", std::nullopt},
        {"stages", false},
        {"stages\\none.def", std::nullopt},
        {"stages\\loop.def", std::nullopt},
        {"stages\\gone.def", std::nullopt},
        {"..\\outside\\bashrc", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(f.fileAtSpelling(c.path), c.there) << c.path;
    // Reading still refuses the link out.
    EXPECT_EQ(ReasonOf([&] { f.readFile("stages\\street.def"); }), because::kLinkOut);
}
#endif

// A roster saved through the folder is on disk byte for byte: its CR LF line ends as written
// (a text-mode write would make them CR CR LF), under the names the folder and the file
// already have, whatever letter case the save typed.
TEST(ConfinedFolder, ASavedRosterIsOnDiskAsWrittenUnderTheNamesItHas) {
    Scratch s;
    fs::remove_all(s.engine / "data");
    WriteBytes(s.engine / "Data/Select.def", "[Characters]\r\nkfm\r\n");
    const std::string roster =
        Crlf({"[Characters]", "kfm, stages/kfm.def",
              "; \xc9"
              "b\xe8ne",
              "", "[ExtraStages]", "stages/kfm.def", "[Options]", "arcade.maxmatches = 6,1,1"});
    ConfinedFolder f = s.folder();
    f.replaceFile("DATA\\SELECT.DEF", roster);

    EXPECT_EQ(FilesBelow(s.engine / "Data"),
              (std::map<std::string, std::string>{{"Select.def", roster}}));
    std::set<std::string> top;
    for (const auto& e : fs::directory_iterator(s.engine)) top.insert(e.path().filename().string());
    EXPECT_EQ(top, (std::set<std::string>{"Data", "stages"})) << "no second folder in another case";
    EXPECT_EQ(ReadBytes(s.engine / "Data/Select.def").find("\r\r"), std::string::npos);
    EXPECT_EQ(f.readFile("data\\select.def"), roster);
}

// A folder link (Linux) or junction (Windows) below the engine folder that leads out of it
// is refused for a save, a new file and a read alike, and what it leads to is left alone.
TEST(ConfinedFolder, AFolderLinkOrJunctionOutIsRefused) {
    Scratch s;
    if (!MakeFolderLink(s.engine / "chars", s.outside / "stages"))
        GTEST_SKIP() << "this system makes neither a folder link nor a junction (wine 8 makes no "
                        "reparse points)";
    const auto outside = FilesBelow(s.outside);
    ConfinedFolder f = s.folder();
    const std::string bytes = "[Info]\r\nname = \"Street\"\r\n";
    std::string file;
    EXPECT_EQ(ReasonOf([&] { f.replaceFile("chars\\street.def", bytes); }, &file),
              because::kLinkOut);
    EXPECT_NE(file.find("chars"), std::string::npos) << file;
    EXPECT_EQ(ReasonOf([&] { f.createFile("chars\\new.def", bytes); }), because::kLinkOut);
    EXPECT_EQ(ReasonOf([&] { f.readFile("CHARS\\street.def"); }), because::kLinkOut);
    EXPECT_EQ(FilesBelow(s.outside), outside);
}

TEST(ConfinedFolder, ReadOnlyFilesAndFoldersAreRefusedNotForced) {
    QUARLEN_SKIP_ON_WINDOWS("a folder there has no write permission of its own to take away");
    Scratch s;
    ConfinedFolder f = s.folder();
    fs::permissions(s.engine / "stages/kfm.def", fs::perms::owner_read);
    EXPECT_EQ(ReasonOf([&] { f.replaceFile("stages\\kfm.def", "x"); }), because::kReadOnly);
    fs::permissions(s.engine / "data", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(ReasonOf([&] { f.createFile("data\\new.def", "x"); }), because::kFolderReadOnly);
    EXPECT_EQ(ReasonOf([&] { f.replaceFile("data\\new.def", "x"); }), because::kFolderReadOnly);
    EXPECT_EQ(ReadBytes(s.engine / "stages/kfm.def"), "[Info]\r\nname = \"kfm\"\r\n");
    EXPECT_FALSE(fs::exists(s.engine / "data/new.def"));
}

TEST(ConfinedFolder, AFileWithOtherHardLinksIsNeverRewrittenInPlace) {
    QUARLEN_SKIP_ON_WINDOWS("a folder there has no write permission of its own to take away");
    for (bool folderWritable : {true, false}) {
        SCOPED_TRACE(folderWritable ? "the folder takes a new file" : "a read-only folder");
        Scratch s;
        const std::string old = ReadBytes(s.engine / "data/select.def");
        fs::create_hard_link(s.engine / "data/select.def", s.outside / "select-copy.def");
        if (!folderWritable)
            fs::permissions(s.engine / "data", fs::perms::owner_read | fs::perms::owner_exec);
        ConfinedFolder f = s.folder();
        std::string reason = ReasonOf([&] { f.replaceFile("data\\select.def", "new"); });
        EXPECT_EQ(ReadBytes(s.outside / "select-copy.def"), old);
        EXPECT_EQ(reason, folderWritable ? "" : because::kHardLinks);
        EXPECT_EQ(ReadBytes(s.engine / "data/select.def"), folderWritable ? "new" : old);
    }
}

TEST(ConfinedFolder, ARewriteInPlaceIsJournaledAndPutBackAfterAKill) {
    QUARLEN_SKIP_ON_WINDOWS("a folder there has no write permission of its own to take away");
    Scratch s;
    const std::string old = "[Characters]\r\nkfm\r\nsuave\r\nkfm2\r\n";
    const std::string edited = "[Characters]\r\nkfm\r\n";
    WriteBytes(s.engine / "data/select.def", old);
    fs::permissions(s.engine / "data", fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path journals = s.config.journalFolder();

    // Whole: the file changes in place, and no journal stays behind.
    s.folder().replaceFile("data\\select.def", edited);
    EXPECT_EQ(ReadBytes(s.engine / "data/select.def"), edited);
    EXPECT_TRUE(fs::is_empty(journals));

    // Another copy of the program starting while the rewrite runs leaves its journal alone.
    WriteBytes(s.engine / "data/select.def", old);
    SetWriteStageHook([&](std::string_view stage) {
        if (stage != "rewritten") return;
        EXPECT_TRUE(RestoreInterruptedRewrites().empty());
        EXPECT_FALSE(fs::is_empty(journals));
    });
    s.folder().replaceFile("data\\select.def", edited);
    SetWriteStageHook(nullptr);
    EXPECT_EQ(ReadBytes(s.engine / "data/select.def"), edited);
    EXPECT_TRUE(fs::is_empty(journals));

    // Killed after the new bytes went in and before the old tail was cut.
    WriteBytes(s.engine / "data/select.def", old);
    EXPECT_EXIT(
        {
            SetWriteStageHook([](std::string_view stage) {
                if (stage == "rewritten") ::_exit(9);
            });
            s.folder().replaceFile("data\\select.def", edited);
        },
        ::testing::ExitedWithCode(9), "");
    EXPECT_EQ(ReadBytes(s.engine / "data/select.def"), edited + old.substr(edited.size()));
    EXPECT_FALSE(fs::is_empty(journals));

    std::vector<InterruptedRewrite> put = RestoreInterruptedRewrites();
    ASSERT_EQ(put.size(), 1u);
    EXPECT_TRUE(put[0].restored);
    EXPECT_EQ(put[0].file, ProgramPath((fs::canonical(s.engine) / "data/select.def").string()));
    EXPECT_EQ(ReadBytes(s.engine / "data/select.def"), old);
    EXPECT_TRUE(fs::is_empty(journals));
    EXPECT_TRUE(RestoreInterruptedRewrites().empty());

    // A journal whose file has since been replaced by another is not applied to it.
    EXPECT_EXIT(
        {
            SetWriteStageHook([](std::string_view stage) {
                if (stage == "rewritten") ::_exit(9);
            });
            s.folder().replaceFile("data\\select.def", edited);
        },
        ::testing::ExitedWithCode(9), "");
    fs::permissions(s.engine / "data", fs::perms::owner_all);
    // Renamed over it while the old one still exists, so it cannot get the same inode.
    WriteBytes(s.engine / "data/other.def", "the player's own");
    fs::rename(s.engine / "data/other.def", s.engine / "data/select.def");
    put = RestoreInterruptedRewrites();
    ASSERT_EQ(put.size(), 1u);
    EXPECT_FALSE(put[0].restored);
    EXPECT_FALSE(put[0].reason.empty());
    EXPECT_EQ(ReadBytes(s.engine / "data/select.def"), "the player's own");
    // The old bytes are kept for the player, and said once.
    EXPECT_EQ(ReadBytes(HostPath(put[0].journal)), old);
    EXPECT_TRUE(RestoreInterruptedRewrites().empty());
}

TEST(ConfinedFolder, OnlyItsOwnTemporariesAreTidiedAway) {
    Scratch s;
    const fs::path data = s.engine / "data";
    const char* kept[] = {"select.def.tmp1",           "select.def.tmp2024",
                          ".select.def.quarlen-AbC12", ".select.def.quarlen-AbC1234",
                          ".mugen.cfg.quarlen-AbC123", "select.def.quarlen-AbC123"};
    for (const char* k : kept) WriteBytes(data / k, "the player's");
    WriteBytes(data / ".select.def.quarlen-Zz9Zz9", "left by a killed save");
    fs::create_directories(data / ".select.def.quarlen-AAAAAA");
    ConfinedFolder f = s.folder();
    for (auto tidy :
         std::vector<std::function<void()>>{[&] { f.removeStaleTemporaries("data\\select.def"); },
                                            [&] { f.replaceFile("data\\select.def", "new"); }}) {
        tidy();
        for (const char* k : kept) EXPECT_EQ(ReadBytes(data / k), "the player's") << k;
        EXPECT_FALSE(fs::exists(data / ".select.def.quarlen-Zz9Zz9"));
        EXPECT_TRUE(fs::is_directory(data / ".select.def.quarlen-AAAAAA"));
        WriteBytes(data / ".select.def.quarlen-Zz9Zz9", "left by a killed save");
    }
}

TEST(ConfinedFolder, AFolderIsFilledAsATemporaryAndMovedIntoPlace) {
    Scratch s;
    ConfinedFolder f = s.folder();
    f.makeFolder("chars");
    std::string tmp = f.makeTemporaryFolder("chars\\kfm");
    EXPECT_TRUE(StartsWith(tmp, "chars\\.kfm.quarlen-")) << tmp;
    f.makeFolder(tmp + "\\sprites");
    ASSERT_TRUE(f.createFile(tmp + "\\kfm.def", "[Info]"));
    f.moveInto(tmp, "chars\\kfm");
    EXPECT_EQ(ReadBytes(s.engine / "chars/kfm/kfm.def"), "[Info]");
    EXPECT_TRUE(fs::is_directory(s.engine / "chars/kfm/sprites"));

    // Nothing is moved over what stands there, and only the program's own folders are removed.
    std::string again = f.makeTemporaryFolder("chars\\kfm");
    EXPECT_EQ(ReasonOf([&] { f.moveInto(again, "chars\\kfm"); }), because::kStands);
    EXPECT_EQ(ReasonOf([&] { f.removeTemporaryFolder("chars\\kfm"); }), because::kStands);
    f.removeTemporaryFolder(again);
    EXPECT_FALSE(f.isFolder(again));
    EXPECT_TRUE(f.isFile("chars\\kfm\\kfm.def"));
}
