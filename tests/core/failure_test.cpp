// Saves and repairs that fail for real: a folder without write access, a full file system
// (where this machine lets a test mount one) and an injected write failure. Each time the
// file on disk stays whole, the error box names it and the later steps do not run.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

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
    h.v().setText("EditOptLife", "55", Origin::User);
    h.p().fire("AddRandom", Event::Click);
    h.v().setText("SysSelEditRows", "4", Origin::User);
    std::vector<std::string> life = h.v().lines("MemoLifeBar");
    life.push_back("; changed");
    h.v().setLines("MemoLifeBar", life);
    h.v().setIndex("ComboLingua", 1, Origin::User);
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
        EXPECT_FALSE(h.p().fire("btSave", Event::Click));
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
        EXPECT_FALSE(h.p().fire("btPlay", Event::Click));
        EXPECT_TRUE(h.platform.starts.empty());
    }
}

TEST(SaveFailure, FolderWithoutWriteAccessKeepsEveryFile) {
    Harness h;
    Snapshot before(h);
    changeEveryPage(h);
    fs::permissions(h.engine() / "data", fs::perms::owner_read | fs::perms::owner_exec |
                                             fs::perms::group_read | fs::perms::group_exec);
    EXPECT_FALSE(h.p().fire("btSave", Event::Click));
    fs::permissions(h.engine() / "data", fs::perms::owner_all, fs::perm_options::add);
    ASSERT_EQ(h.platform.errors.size(), 1u);
    EXPECT_TRUE(mentions(h.platform.errors[0], "mugen.cfg")) << h.platform.errors[0];
    for (const auto& [name, bytes] : before.bytes) EXPECT_EQ(current(h, name), bytes) << name;
    // No temporary file is left behind.
    for (const auto& e : fs::directory_iterator(h.engine() / "data"))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
}

TEST(SaveFailure, FullFileSystemKeepsTheRosterWhole) {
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
    h.p().fire("TfMain", Event::Show);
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
    h.v().setText("EditOptLife", "55", Origin::User);
    for (int i = 0; i < 200; ++i) h.p().fire("AddRandom", Event::Click);

    EXPECT_FALSE(h.p().fire("btSave", Event::Click));
    ASSERT_EQ(h.platform.errors.size(), 1u);
    // Whichever file first no longer fits is named, and stays as it was.
    const std::string& error = h.platform.errors[0];
    EXPECT_TRUE(mentions(error, "mugen.cfg") || mentions(error, "select.def")) << error;
    EXPECT_EQ(ReadBytes(engine / "data" / "select.def"), select);
    if (mentions(error, "mugen.cfg")) {
        EXPECT_EQ(ReadBytes(engine / "data" / "mugen.cfg"), cfg);
    }
}

TEST(RepairFailure, ReadOnlyStageFileIsNotChangedAndNothingIsAdded) {
    Harness h;
    fs::path stage = h.engine() / "stages" / "street.def";
    const std::string before = ReadBytes(stage);
    ::chmod(stage.c_str(), 0444);
    const Grid stages = h.v().grid("StringGrid2");
    h.platform.fileAnswers.push_back(ProgramPath(stage.string()));
    int shown = 0;
    h.platform.modalScripts["TfDlgErroStage"] = [&shown](Program& p) {
        // "Atualizar" the first time; the dialog would come back after a failed repair.
        if (shown++ == 0) p.fire("TfDlgErroStage.BitBtn1", Event::Click);
        return shown == 1 ? ModalResult::Ok : ModalResult::Cancel;
    };
    h.p().fire("AddStage", Event::Click);
    EXPECT_EQ(ReadBytes(stage), before);
    ASSERT_FALSE(h.platform.errors.empty());
    EXPECT_TRUE(mentions(h.platform.errors[0], "street.def")) << h.platform.errors[0];
    EXPECT_EQ(h.v().grid("StringGrid2").rows, stages.rows);
}
