// Nothing outside the engine folder is read or written: links that lead out of it, names that
// start at the root and ".." that climbs above it are all stopped where engine paths are made,
// and nothing is ever created through a link. Links that stay inside keep working.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/controls/app.h"
#include "app/controls/motif.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "test_support.h"
#include "text/text.h"

namespace fs = std::filesystem;
using namespace quarlen;
using namespace quarlen::test;

namespace {

// Every file below a folder with its bytes: what must come out of a run unchanged.
std::map<std::string, std::string> FilesBelow(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[fs::relative(e.path(), dir).string()] = ReadBytes(e.path());
    return out;
}

size_t Mentioning(const std::vector<std::string>& errors, const std::string& text) {
    size_t n = 0;
    for (const auto& e : errors) n += UpperCase(e).find(UpperCase(text)) != std::string::npos;
    return n;
}

// Changes a value on every page and saves, then presses every restore button.
void EditSaveAndRestore(Harness& h) {
    h.v().setText(ctl::EditOptLife, "55", Origin::User);
    h.p().fire(ctl::AddRandom, Event::Click);
    h.v().setText(ctl::SysSelEditRows, "4", Origin::User);
    h.p().fire(ctl::btSave, Event::Click);
    for (const char* b : {"btBackupSetup", "btBackupSelect", "btBackupSystem", "btBackupFight"})
        h.p().fire(ControlId(b), Event::Click);
    h.p().fire(ctl::btSave, Event::Click);
}

}  // namespace

TEST(Confinement, NoBackupIsCreatedThroughALinkAndThePlayerIsToldOnce) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    Harness h(true, false);
    fs::path outside = h.dir.path() / "outside";
    fs::create_directories(outside / "autostart");
    // A dangling link to a place outside, and one to a place inside: neither is followed.
    fs::create_symlink(outside / "autostart" / "x.desktop", h.engine() / "data/SELECT.backupRZK");
    fs::create_symlink("planted.cfg", h.engine() / "data/MUGEN.backupRZK");

    h.p().fire(ctl::TfMain, Event::Show);
    EXPECT_TRUE(FilesBelow(outside).empty());
    EXPECT_FALSE(fs::exists(h.engine() / "data/planted.cfg"));
    EXPECT_TRUE(fs::is_symlink(h.engine() / "data/SELECT.backupRZK"));
    EXPECT_TRUE(fs::is_regular_file(h.engine() / "data/SYSTEM.backupRZK"));
    EXPECT_TRUE(fs::is_regular_file(h.engine() / "data/FIGHT.backupRZK"));
    EXPECT_EQ(Mentioning(h.platform.errors, "SELECT.backupRZK"), 1u);
    EXPECT_EQ(Mentioning(h.platform.errors, "MUGEN.backupRZK"), 1u);

    // The next backup run (a re-locate) says nothing new.
    size_t told = h.platform.errors.size();
    h.platform.fileAnswers.push_back(h.mugenDir() + "mugen.exe");
    h.p().fire(ctl::btMugenDir, Event::Click);
    EXPECT_EQ(h.platform.errors.size(), told);
    EXPECT_TRUE(FilesBelow(outside).empty());
}

TEST(Confinement, ALinkLeadingOutsideIsNeitherReadNorWritten) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    struct Case {
        const char* what;
        const char* link;    // below the engine folder
        const char* target;  // below the outside folder
        const char* named;   // what the message names
    } cases[] = {
        {"the file itself", "data/mugen.cfg", "bashrc", "mugen.cfg"},
        {"the data folder", "data", "data", "data"},
        {"the motif's folder", "data/kof", "kof", "kof"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h(true, false);
        fs::path outside = h.dir.path() / "outside";
        CopyTree(h.engine() / "data", outside / "data");
        CopyTree(h.engine() / "data", outside / "kof");
        WriteBytes(outside / "bashrc", "export PATH=/usr/bin\n");
        fs::remove_all(h.engine() / c.link);
        fs::create_symlink(outside / c.target, h.engine() / c.link);
        const auto before = FilesBelow(outside);

        h.p().fire(ctl::TfMain, Event::Show);
        h.v().setText(ctl::EditOptMotif, "DATA\\KOF\\SYSTEM.DEF");
        EditSaveAndRestore(h);

        EXPECT_EQ(FilesBelow(outside), before);
        // Told which file and why, once, however often it was met (in French, the set of a
        // settings file without a language line).
        size_t told = 0;
        for (const auto& e : h.platform.errors)
            told += Contains(e, "hors du dossier de Mugen") && Mentioning({e}, c.named);
        EXPECT_EQ(told, 1u);
    }
}

TEST(Confinement, AMugenCfgLinkedOutsideIsNotReadOntoThePage) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    Harness h(true, false);
    fs::path outside = h.dir.path() / "outside" / "mugen.cfg";
    WriteBytes(outside, Crlf({"[Options]", "Life = 177"}));
    fs::remove(h.engine() / "data/mugen.cfg");
    fs::create_symlink(outside, h.engine() / "data/mugen.cfg");

    h.p().fire(ctl::TfMain, Event::Show);
    EXPECT_NE(h.v().text(ctl::EditOptLife), "177");
    EXPECT_EQ(h.p().state().completeLoad.count(ctl::Setup), 0u);
    EXPECT_EQ(Mentioning(h.platform.errors, "hors du dossier de Mugen"), 1u);  // French
}

TEST(Confinement, LinksThatStayInsideAreFollowed) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    Harness h(true, false);
    fs::path data = h.engine() / "data";
    fs::create_directories(h.engine() / "rosters");
    fs::rename(data / "select.def", h.engine() / "rosters/main.def");
    fs::create_symlink("../rosters/main.def", data / "select.def");
    const std::string roster = ReadBytes(h.engine() / "rosters/main.def");

    h.p().fire(ctl::TfMain, Event::Show);
    EXPECT_EQ(ReadBytes(data / "SELECT.backupRZK"), roster);
    EXPECT_EQ(h.v().grid(ctl::StringGrid1).cell(3, 0), "kfm");
    h.p().fire(ctl::AddRandom, Event::Click);
    ASSERT_TRUE(h.p().fire(ctl::btSave, Event::Click));
    EXPECT_TRUE(fs::is_symlink(data / "select.def"));
    EXPECT_NE(ReadBytes(h.engine() / "rosters/main.def").find("RandomSelect"), std::string::npos);
    EXPECT_TRUE(h.platform.errors.empty());
}

TEST(Confinement, FileNamesAreResolvedAsTextThenConfined) {
    struct Case {
        const char* select;  // the SELECT value of the motif
        const char* loaded;  // the first roster path after the load ("" for no load)
    } cases[] = {
        {"/select.def", ""},                // the root, not data\select.def
        {"\\data\\select.def", ""},         // not data\data\select.def
        {"C:\\select.def", ""},             // a drive
        {"chars/../../select.def", "top"},  // ".." on the text: <engine>\select.def
        {"..\\select.def", "top"},
        {"..\\..\\select.def", ""},  // above the engine folder
        {"select.def", "kfm"},
    };
    Harness h;
    const std::string decoy = Crlf({"[Characters]", "decoy"});
    WriteBytes(h.engine() / "data/data/select.def", decoy);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        WriteBytes(h.engine() / "select.def", Crlf({"[Characters]", "top"}));
        h.v().editGrid(ctl::StringGrid1, [](Grid& g) {
            g.rows = {{"", "", "", "marker", "", ""}};
        });
        h.v().setText(ctl::SysEditSelect, c.select);
        h.p().files().load(h.p(), ctl::Select);
        EXPECT_EQ(h.v().grid(ctl::StringGrid1).cell(3, 0), *c.loaded ? c.loaded : "marker");
        h.p().fire(ctl::AddRandom, Event::Click);
        h.p().fire(ctl::btSave, Event::Click);
        EXPECT_EQ(ReadBytes(h.engine() / "data/data/select.def"), decoy);
    }
    EXPECT_TRUE(h.platform.errors.empty());
}
