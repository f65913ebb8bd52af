// Saves and repairs that fail for real: a folder without write access, a full file system
// (where this machine lets a test mount one) and an injected write failure. Each time the
// file on disk stays whole, the error box names it and the later steps do not run.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/mount.h>
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <set>

#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/motif.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "platform/files.h"
#include "test_support.h"
#include "text/text.h"

using namespace quarlen;
using namespace quarlen::test;
namespace fs = std::filesystem;

namespace {

// The engine files and the settings file as they are on disk.
struct Snapshot {
    std::map<std::string, std::string> bytes;
    explicit Snapshot(Harness& h) {
        for (const char* f : {"mugen.cfg", "select.def", "system.def", "fight.def"})
            bytes[f] = ReadBytes(h.engine() / "data" / f);
        bytes["rzk.cfg"] = ReadBytes(h.dir.path() / "rzk.cfg");
    }
};

std::string current(Harness& h, const std::string& name) {
    return name == "rzk.cfg" ? ReadBytes(h.dir.path() / "rzk.cfg")
                             : ReadBytes(h.engine() / "data" / name);
}

// Changes a value on every page, so that each file would differ if it were written.
void changeEveryPage(Harness& h) {
    h.v().setText(ctl::EditOptLife, "55", Origin::User);
    h.p().fire(ctl::AddRandom, Event::Click);
    h.v().setText(ctl::SysSelEditRows, "4", Origin::User);
    std::vector<std::string> life = h.v().lines(ctl::MemoLifeBar);
    life.push_back("; changed");
    h.v().setLines(ctl::MemoLifeBar, life);
    h.v().setIndex(ctl::LanguageChoice, 1, Origin::User);
}

bool mentions(const std::string& message, const std::string& file) {
    return UpperCase(message).find(UpperCase(file)) != std::string::npos;
}

struct HookReset {
    ~HookReset() { SetWriteFailureHook(nullptr); }
};

}  // namespace

TEST(SaveFailure, InjectedWriteFailureStopsAtThatFile) {
    // One table: the file whose write fails, and which files the earlier steps wrote.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"mugen.cfg", {}},
        {"select.def", {"mugen.cfg"}},
        {"system.def", {"mugen.cfg", "select.def"}},
        {"fight.def", {"mugen.cfg", "select.def", "system.def"}},
        {"rzk.cfg", {"mugen.cfg", "select.def", "system.def", "fight.def"}},
    };
    for (const auto& [failing, written] : cases) {
        SCOPED_TRACE(failing);
        Harness h;
        HookReset reset;
        Snapshot before(h);
        changeEveryPage(h);
        SetWriteFailureHook([f = failing](const std::string& path) {
            return UpperCase(path).find(UpperCase(f)) != std::string::npos;
        });
        EXPECT_FALSE(h.p().fire(ctl::SaveButton, Event::Click));
        ASSERT_EQ(h.platform.errors.size(), 1u);
        EXPECT_TRUE(mentions(h.platform.errors[0], failing)) << h.platform.errors[0];
        for (const auto& [name, bytes] : before.bytes) {
            bool wasWritten = std::find(written.begin(), written.end(), name) != written.end();
            if (wasWritten) {
                EXPECT_NE(current(h, name), bytes) << name << " should be saved";
            } else {
                EXPECT_EQ(current(h, name), bytes) << name << " should be untouched";
            }
        }
        // Play stops with the save: no engine start.
        EXPECT_FALSE(h.p().fire(ctl::PlayButton, Event::Click));
        EXPECT_TRUE(h.platform.starts.empty());
    }
}

// A data folder without write access (also for root, who could write there regardless):
// no backup is created in it, and its writable files are saved by rewriting them in place,
// to the same bytes an ordinary save gives. A read-only file in it is still refused.
TEST(FolderWithoutWriteAccess, TakesNoBackupAndItsFilesAreRewrittenInPlace) {
    QUARLEN_SKIP_ON_WINDOWS("a folder there has no write permission of its own to take away");
    Harness plain;
    changeEveryPage(plain);
    ASSERT_TRUE(plain.p().fire(ctl::SaveButton, Event::Click));

    Harness h(true, false);
    fs::permissions((h.engine() / "data"), fs::perms(0555));
    h.p().fire(ctl::MainWindow, Event::Show);
    auto names = [&h] {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(h.engine() / "data"))
            out.insert(e.path().filename().string());
        return out;
    };
    const std::set<std::string> engineFiles = {"mugen.cfg", "select.def", "system.def", "fight.def",
                                               "system.sff"};
    EXPECT_EQ(names(), engineFiles);  // no backup, and the player is told so at start
    ASSERT_EQ(h.platform.errors.size(), 1u);
    EXPECT_TRUE(mentions(h.platform.errors[0], "MUGEN.backupRZK")) << h.platform.errors[0];
    h.platform.errors.clear();
    changeEveryPage(h);
    EXPECT_TRUE(h.p().fire(ctl::SaveButton, Event::Click));
    EXPECT_TRUE(h.platform.errors.empty()) << h.platform.errors[0];
    for (const char* f : {"mugen.cfg", "select.def", "system.def", "fight.def"})
        EXPECT_EQ(current(h, f), current(plain, f)) << f;
    EXPECT_EQ(names(), engineFiles);  // nothing left behind

    fs::permissions((h.engine() / "data/select.def"), fs::perms(0444));
    const std::string select = current(h, "select.def");
    h.p().fire(ctl::AddRandom, Event::Click);
    EXPECT_FALSE(h.p().fire(ctl::SaveButton, Event::Click));
    ASSERT_EQ(h.platform.errors.size(), 1u);
    EXPECT_TRUE(mentions(h.platform.errors[0], "select.def")) << h.platform.errors[0];
    EXPECT_EQ(current(h, "select.def"), select);
}

// The in-place rewrite that fails part way puts the old bytes back and says so.
TEST(FolderWithoutWriteAccess, AnInPlaceRewriteCutShortKeepsTheOldFile) {
    QUARLEN_SKIP_ON_WINDOWS("a folder there has no write permission of its own to take away");
    Harness h;
    fs::permissions((h.engine() / "data"), fs::perms(0555));
    const std::string select = current(h, "select.def");
    for (int i = 0; i < 400; ++i) h.p().fire(ctl::AddRandom, Event::Click);

    // A file-size limit stops the write part way, as a full disk would.
    bool saved = false;
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        saved = h.p().fire(ctl::SaveButton, Event::Click);
    }

    EXPECT_FALSE(saved);
    ASSERT_EQ(h.platform.errors.size(), 1u);
    EXPECT_TRUE(mentions(h.platform.errors[0], "select.def")) << h.platform.errors[0];
    EXPECT_EQ(current(h, "select.def"), select);
}

// What a killed save left carries the program's own marker; files the player named like
// temporaries ("mugen.cfg.tmp1", "select.def.tmp2024") are the player's and stay.
TEST(StaleTemporaries, OnlyTheProgramsOwnAreRemovedAtTheNextStartAndSave) {
    Harness h(true, false);
    fs::path data = h.engine() / "data";
    const std::vector<std::string> stale = {
        ".select.def.quarlen-AbC123", ".mugen.cfg.quarlen-x1Y2z3", ".system.def.quarlen-000000",
        ".fight.def.quarlen-zzzzzz"};
    const std::vector<std::string> kept = {"select.def.tmp123456", "mugen.cfg.tmp1",
                                           "select.def.tmp2024",   "select.def.tmpx",
                                           "notes.tmp12",          "SELECT.DEF.tmp5",
                                           "system.def.tmp0",      ".select.def.quarlen-AbC12",
                                           ".notes.quarlen-AbC123"};
    for (const auto& n : stale) WriteBytes(data / n, "half a file");
    for (const auto& n : kept) WriteBytes(data / n, "mine");
    h.p().fire(ctl::MainWindow, Event::Show);
    for (const auto& n : stale) EXPECT_FALSE(fs::exists(data / n)) << n;
    for (const auto& n : kept) EXPECT_EQ(ReadBytes(data / n), "mine") << n;

    for (const auto& n : stale) WriteBytes(data / n, "half a file");
    WriteBytes(h.dir.path() / ".rzk.cfg.quarlen-AbC123", "half a file");
    WriteBytes(h.dir.path() / "rzk.cfg.tmp31", "mine");
    h.v().setIndex(ctl::LanguageChoice, 1);  // rzk.cfg is written only when it changes
    ASSERT_TRUE(h.p().fire(ctl::SaveButton, Event::Click));
    for (const auto& n : stale) EXPECT_FALSE(fs::exists(data / n)) << n;
    EXPECT_FALSE(fs::exists(h.dir.path() / ".rzk.cfg.quarlen-AbC123"));
    EXPECT_EQ(ReadBytes(h.dir.path() / "rzk.cfg.tmp31"), "mine");
    for (const auto& n : kept) EXPECT_EQ(ReadBytes(data / n), "mine") << n;
}

TEST(SaveFailure, FullFileSystemKeepsTheRosterWhole) {
    QUARLEN_SKIP_ON_WINDOWS("a test cannot mount a small file system there");
#ifndef _WIN32
    TempDir mountPoint;
    if (::mount("tmpfs", mountPoint.path().c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "this machine does not let a test mount a small file system";
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mountPoint.path().string()};

    Harness h(false, false);
    fs::path engine = mountPoint.path() / "mugen";
    CopyTree(ExamplesDir() / "mugen", engine);
    WriteBytes(h.dir.path() / "rzk.cfg", Crlf({ProgramPath(engine.string()) + "\\"}));
    h.p().fire(ctl::MainWindow, Event::Show);
    ASSERT_TRUE(h.platform.errors.empty());
    // Fill what is left of the file system.
    {
        std::ofstream fill(mountPoint.path() / "fill", std::ios::binary);
        std::string block(4096, 'x');
        while (fill.write(block.data(), block.size())) {
        }
    }
    const std::string select = ReadBytes(engine / "data" / "select.def");
    const std::string cfg = ReadBytes(engine / "data" / "mugen.cfg");
    h.v().setText(ctl::EditOptLife, "55", Origin::User);
    for (int i = 0; i < 200; ++i) h.p().fire(ctl::AddRandom, Event::Click);

    EXPECT_FALSE(h.p().fire(ctl::SaveButton, Event::Click));
    ASSERT_EQ(h.platform.errors.size(), 1u);
    // Whichever file first no longer fits is named, and stays as it was.
    const std::string& error = h.platform.errors[0];
    EXPECT_TRUE(mentions(error, "mugen.cfg") || mentions(error, "select.def")) << error;
    EXPECT_EQ(ReadBytes(engine / "data" / "select.def"), select);
    if (mentions(error, "mugen.cfg")) {
        EXPECT_EQ(ReadBytes(engine / "data" / "mugen.cfg"), cfg);
    }
#endif
}

TEST(RepairFailure, ReadOnlyStageFileIsNotChangedAndNothingIsAdded) {
    Harness h;
    fs::path stage = h.engine() / "stages" / "street.def";
    const std::string before = ReadBytes(stage);
    fs::permissions(stage, fs::perms(0444));
    const Grid stages = h.v().grid(ctl::StageGrid);
    h.platform.fileAnswers.push_back(ProgramPath(stage.string()));
    int shown = 0;
    h.platform.modalScripts["TfDlgErroStage"] = [&shown](Program& p) {
        // "Atualizar" the first time; the dialog would come back after a failed repair.
        if (shown++ == 0) p.fire(ctl::StageRepairFix, Event::Click);
        return shown == 1 ? ModalResult::Ok : ModalResult::Cancel;
    };
    h.p().fire(ctl::AddStage, Event::Click);
    EXPECT_EQ(ReadBytes(stage), before);
    ASSERT_FALSE(h.platform.errors.empty());
    EXPECT_TRUE(mentions(h.platform.errors[0], "street.def")) << h.platform.errors[0];
    EXPECT_EQ(h.v().grid(ctl::StageGrid).cellRows(), stages.cellRows());
}
