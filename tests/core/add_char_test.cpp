// Adding a character from its definition file and modifying a roster row.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/program.h"
#include "platform/files.h"
#include "roster/char_def.h"
#include "roster/roster_insert.h"
#include "test_support.h"
#include "text/encoding.h"

namespace quarlen {
namespace {

using roster::ColIncludeStage;
using roster::ColMusic;
using roster::ColName;
using roster::ColOrder;
using roster::ColPath;
using roster::ColStage;
using Row = std::vector<std::string>;
namespace fs = std::filesystem;

// The cases together pin the rule: nothing counts before a line that is just [INFO], in either
// letter case. After it, a name or displayname value has its comment dropped; if it holds a quote,
// it loses its first and last character, whatever they are, and if it holds none, the character is
// incompatible.
TEST(CharNames, NamesAfterInfoAndTheCompatibilityTest) {
    struct Case {
        const char* what;
        std::string bytes;
        bool compatible;
        std::vector<std::string> names;
    } cases[] = {
        {"quoted name and display name, in file order",
         test::Crlf({"[Info]", "name = \"Kung Fu Man\"", "displayname = \"KFM\"", "author = x"}),
         true,
         {"Kung Fu Man", "KFM"}},
        {"no [INFO] line: compatible, no names", test::Crlf({"[Files]", "name = Zeta"}), true, {}},
        {"lines before [INFO] do not count", test::Crlf({"name = Zeta", "[INFO]"}), true, {}},
        {"the header must be the whole line", test::Crlf({"[Info] ; x", "name = Zeta"}), true, {}},
        {"unquoted name", test::Crlf({"[Info]", "name = Zeta", "displayname = \"Z\""}), false, {}},
        {"names before an unquoted one stay",
         test::Crlf({"[Info]", "name = \"Ryo\"", "displayname = Ryo Sakazaki"}),
         false,
         {"Ryo"}},
        {"quoted name followed by a comment",
         test::Crlf({"[Info]", "name = \"Ryo\" ; the hero"}),
         true,
         {"Ryo"}},
        {"a quote in the middle passes; first and last characters go",
         test::Crlf({"[Info]", "name = Kung \"Fu Man"}),
         true,
         {"ung \"Fu Ma"}},
        {"a lone quote gives an empty name", test::Crlf({"[Info]", "name = \""}), true, {""}},
        {"the info part runs to the end of the file",
         test::Crlf({"[Info]", "name = \"A\"", "[Files]", "name = B"}),
         false,
         {"A"}},
        {"LF ends and no final line end are read too",
         "[Info]\nname = \"Lf\"\ndisplayname = \"Last\"",
         true,
         {"Lf", "Last"}},
        {"other keys are ignored, unquoted or not",
         test::Crlf({"[Info]", "author = me", "versiondate = 07,31,2000", "= \"x\""}),
         true,
         {}},
    };
    // Both results are checked in each case, because an incompatible file can still give the names
    // read before the bad one.
    for (const Case& c : cases) {
        roster::CharNames got = roster::ParseCharNames(c.bytes);
        EXPECT_EQ(got.compatible, c.compatible) << c.what;
        EXPECT_EQ(got.names, c.names) << c.what;
    }
    // Any bytes at all: no crash.
    std::string junk;
    // 37 is odd, so i * 37 runs through all 256 byte values, among them 0, 26, quotes and line
    // ends. A header on a line of its own at each seventh step, the first included, keeps the
    // parser in the info part, where names are read.
    for (int i = 0; i < 3000; ++i)
        junk += i % 7 == 0 ? std::string("\r[INFO]\r") : std::string(1, static_cast<char>(i * 37));
    // The results are dropped on purpose: the test fails only if a call crashes or throws.
    roster::ParseCharNames(junk);
    roster::ParseStageName(junk);
}

// The engine folder is given in upper or mixed case while the path has its own spelling, so the
// folder comparison must ignore case, yet the relative path has to come back as the file spells
// it: "Kfm\KFM.def" stays so.
TEST(CharPaths, FolderRuleAndPathBelowTheCharactersFolder) {
    struct Case {
        const char* path;
        const char* mugenDir;
        bool inChars;
        const char* rel;
    } cases[] = {
        {"\\home\\me\\mugen\\chars\\kfm\\kfm.def", "\\HOME\\ME\\MUGEN\\", true, "kfm\\kfm.def"},
        {"\\home\\me\\mugen\\Chars\\Kfm\\KFM.def", "\\HOME\\ME\\MUGEN\\", true, "Kfm\\KFM.def"},
        // Any folder whose name ends in the letters passes.
        {"\\home\\me\\mychars\\kfm\\kfm.def", "\\HOME\\ME\\MUGEN\\", true, "kfm\\kfm.def"},
        {"\\home\\me\\mugen\\stages\\kfm.def", "\\HOME\\ME\\MUGEN\\", false, ""},
        {"\\home\\me\\mugen\\chars", "\\HOME\\ME\\MUGEN\\", false, ""},
        // An engine folder below a "chars" folder: the engine's own characters folder counts.
        {"\\srv\\chars\\mugen\\chars\\kfm\\kfm.def", "\\SRV\\CHARS\\MUGEN\\", true, "kfm\\kfm.def"},
        {"\\srv\\chars\\mugen\\chars\\kfm\\kfm.def", "\\srv\\Chars\\Mugen\\", true, "kfm\\kfm.def"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roster::InCharsFolder(c.path), c.inChars) << c.path;
        // The relative path is asked for only when the folder rule accepts the path; the empty
        // `rel` of a refused case is a filler and is not compared.
        if (c.inChars) {
            EXPECT_EQ(roster::CharRelativePath(c.path, c.mugenDir), c.rel) << c.path;
        }
    }
}

// The demo installation, loaded; its roster is kfm, zeta\zeta.def and RandomSelect.
struct AddHarness : test::Harness {
    // Gives a file below the engine folder in the path form the file dialog's answers use; `rel`
    // is written with forward slashes.
    std::string file(const std::string& rel) { return ProgramPath((engine() / rel).string()); }
    std::vector<Row> rows() { return v().grid(ctl::RosterGrid).cellRows(); }
    // The path column alone, for checks of which rows exist and in what order.
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (const Row& r : rows()) out.push_back(r[ColPath]);
        return out;
    }
};

// Follows one showing from the file dialog to the new row, then a refused file, then a second
// showing that is cancelled. The three parts share one harness, so the later ones also check what
// the first left in the dialog and the roster.
TEST(AddChar, DialogShowsWhatWasReadAndOkInsertsAtTheSelection) {
    AddHarness h;
    // Rows count from 0, so this is the zeta row. The new character must take its place at 1 and
    // push it to 2.
    h.v().setSelectedRow(ctl::RosterGrid, 1);
    // Used up in the order the dialogs open: the character first, then the stage and the music
    // that the script below browses for.
    h.platform.fileAnswers = {h.file("chars/kfm/kfm.def"), h.file("stages/dojo.def"),
                              h.file("data/intro.mp3")};
    Control seen;
    // Plays the user while the dialog is up: it runs inside the fire call below, so its checks see
    // the fields as the dialog opened.
    h.platform.modalScripts["TfAddChar"] = [&](Program& p) {
        FormValues& v = p.values();
        // Copied before the script types a new name, since the list and text checked after the
        // dialog closes must be the ones it opened with.
        seen = v.get(ctl::AddCharName);
        EXPECT_EQ(v.text(ctl::AddCharOrder), "1");
        EXPECT_EQ(v.text(ctl::AddCharPath), "kfm\\kfm.def");
        EXPECT_EQ(v.text(ctl::AddCharStage), "");
        p.fire(ctl::AddCharStageBrowse, Event::Click);
        p.fire(ctl::AddCharMusicBrowse, Event::Click);
        v.setText(ctl::AddCharName, "My KFM", Origin::User);
        v.setText(ctl::AddCharOrder, "3", Origin::User);
        v.setChecked(ctl::AddCharIncludeStage, false, Origin::User);
        // The click itself asks for the dialog to close, which closeRequests records; the script's
        // own None result therefore decides nothing.
        p.fire(ctl::AddCharOk, Event::Click);
        return ModalResult::None;
    };
    ASSERT_TRUE(h.p().fire(ctl::AddChar, Event::Click));

    // The file's name and display name are the same text, and both stay in the list: duplicates
    // are not merged.
    EXPECT_EQ(seen.items, (std::vector<std::string>{"Kung Fu Man", "Kung Fu Man"}));
    EXPECT_EQ(seen.text, "Kung Fu Man");
    ASSERT_EQ(h.platform.dialogsShown.size(), 3u);
    EXPECT_EQ(h.platform.dialogsShown[0].title, "Localiser un personnage");
    // The folder name is appended without a separator because MugenDir already ends in one.
    EXPECT_EQ(h.platform.dialogsShown[0].initialDir, h.p().state().MugenDir + "Chars");
    EXPECT_EQ(h.platform.dialogsShown[0].filter, "*.def|*.def");
    // Each use says what the file is for.
    EXPECT_EQ(h.platform.dialogsShown[1].title, W("Choisir la scène du personnage"));
    EXPECT_EQ(h.platform.dialogsShown[2].title, "Choisir la musique du personnage");
    EXPECT_EQ(h.platform.dialogsShown[1].initialDir, h.p().state().MugenDir + "Stages");
    EXPECT_EQ(h.platform.dialogsShown[2].filter, "Music (*.mid;*.mp3;*.mod)|*.mid;*.mp3;*.mod");
    EXPECT_EQ(h.platform.closeRequests["TfAddChar"], ModalResult::Ok);

    EXPECT_EQ(h.paths(),
              (std::vector<std::string>{"kfm", "kfm\\kfm.def", "zeta\\zeta.def", "RandomSelect"}));
    // In column order: name, stage, order, path, music, include stage. The path is relative to the
    // characters folder, but stage and music are relative to the engine folder. The last cell is
    // "0" because the script cleared the check box.
    EXPECT_EQ(h.rows()[1],
              (Row{"My KFM", "stages\\dojo.def", "3", "kfm\\kfm.def", "data\\intro.mp3", "0"}));
    // The selected index does not move, so the selection is now on the new row and zeta has slid
    // below it.
    EXPECT_EQ(h.v().grid(ctl::RosterGrid).selected, 1);

    // A file the folder rule refuses in between shows no dialog.
    h.platform.fileAnswers = {h.file("stages/dojo.def")};
    // True means that the click ended without an error, not that a character was added. The first
    // script is still set, so if the dialog did open it would click OK and add a row, which the
    // row count at the end would show.
    ASSERT_TRUE(h.p().fire(ctl::AddChar, Event::Click));

    // The check box keeps its state for the next showing; the other fields are reset and
    // the path is the new file's.
    h.platform.fileAnswers = {h.file("chars/ryo/ryo.def")};
    // Replaces the first script. The checks run against what the earlier showing left: order "3"
    // must be back to "1" and the stage empty, while the cleared check box stays cleared.
    h.platform.modalScripts["TfAddChar"] = [&](Program& p) {
        EXPECT_FALSE(p.values().checked(ctl::AddCharIncludeStage));
        EXPECT_EQ(p.values().text(ctl::AddCharOrder), "1");
        EXPECT_EQ(p.values().text(ctl::AddCharPath), "ryo\\ryo.def");
        EXPECT_EQ(p.values().text(ctl::AddCharStage), "");
        EXPECT_EQ(p.values().text(ctl::AddCharName), "Ryo Sakazaki");
        p.fire(ctl::AddCharCancel, Event::Click);
        return ModalResult::None;
    };
    ASSERT_TRUE(h.p().fire(ctl::AddChar, Event::Click));
    EXPECT_EQ(h.platform.closeRequests["TfAddChar"], ModalResult::Cancel);
    // The three rows of the demo roster and the one added by the first showing.
    EXPECT_EQ(h.rows().size(), 4u);  // Cancel adds nothing
}

// Covers the ways a choice can end without a row: no file, a warning dialog, or an error message.
// The `error` flag marks the last kind, where the click itself reports failure.
TEST(AddChar, RefusedFilesAddNothing) {
    struct Case {
        const char* what;
        std::string file;   // below the engine folder; empty: the dialog is cancelled
        const char* modal;  // the warning shown, if any
        bool error;
    } cases[] = {
        {"cancelled file dialog", "", nullptr, false},
        {"outside the characters folder", "stages/kfm.def", "TfDlgErroPasta", false},
        {"unquoted name", "chars/zeta/zeta.def", "TfDlgErroChar", false},
        {"file gone", "chars/kfm/gone.def", nullptr, true},
    };
    for (const Case& c : cases) {
        // A new harness for each case, so the lists of errors and dialogs hold only what this case
        // caused.
        AddHarness h;
        auto before = h.rows();
        // With no answer queued, the file dialog counts as cancelled.
        if (!c.file.empty()) h.platform.fileAnswers = {h.file(c.file)};
        // Clicks OK if the add dialog opens after all, so a missing refusal shows up as an extra
        // row instead of passing unnoticed.
        h.platform.modalScripts["TfAddChar"] = [](Program& p) {
            p.fire(ctl::AddCharOk, Event::Click);
            return ModalResult::None;
        };
        EXPECT_EQ(h.p().fire(ctl::AddChar, Event::Click), !c.error) << c.what;
        EXPECT_EQ(h.platform.errors.size(), c.error ? 1u : 0u) << c.what;
        std::vector<std::string> modals;
        if (c.modal) modals.push_back(c.modal);
        // The whole list is compared, so a second warning fails the case as well as a missing one.
        EXPECT_EQ(h.platform.modalsShown, modals) << c.what;
        EXPECT_EQ(h.rows(), before) << c.what;
    }
}

// Every file the add dialogs take is read below the engine folder, where the engine finds
// it: a file outside it, or reached through a link that leads out, is refused with a message;
// a link that stays inside is followed. Each picker: the character, the stage list's Add, and
// the add dialog's stage and music.
TEST(AddDialogs, FilesOutsideOrLinkedOutAreRefusedLinksInsideFollowed) {
    // Comes first because the set-up below creates symbolic links with calls that throw where the
    // system refuses them.
    QUARLEN_SKIP_WITHOUT_LINKS();
    enum Picker { Character, Stage, DialogStage, DialogMusic };
    struct Case {
        const char* what;
        Picker picker;
        const char* chosen;  // below the test's folder: "mugen/..." is the engine folder
        const char* taken;   // the roster's cell for it; nullptr: refused
    } cases[] = {
        {"a character outside", Character, "outside/chars/kfm/kfm.def", nullptr},
        {"a character through a folder link out", Character, "mugen/chars/out/kfm.def", nullptr},
        {"a character through a link inside", Character, "mugen/chars/alias/kfm.def",
         "alias\\kfm.def"},
        {"a stage outside", Stage, "outside/stages/dojo.def", nullptr},
        {"a stage that is a link out", Stage, "mugen/stages/out.def", nullptr},
        {"a stage that is a link inside", Stage, "mugen/stages/alias.def", "STAGES\\ALIAS.DEF"},
        {"the dialog's stage outside", DialogStage, "outside/stages/dojo.def", nullptr},
        {"the dialog's stage inside", DialogStage, "mugen/stages/alias.def", "stages\\alias.def"},
        {"the dialog's music outside", DialogMusic, "outside/sound/song.mp3", nullptr},
        {"the dialog's music through a link out", DialogMusic, "mugen/chars/out/song.mp3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddHarness h;
        // Beside the engine folder, not in it. The files are copies of the engine's own characters
        // and stages, so a refusal comes from where they lie and not from what they hold.
        const fs::path outside = h.dir.path() / "outside";
        test::CopyTree(h.engine() / "chars", outside / "chars");
        test::CopyTree(h.engine() / "stages", outside / "stages");
        test::WriteBytes(outside / "sound/song.mp3", "x");
        // Lies in the character folder so that it can be reached as chars/out/song.mp3 through the
        // link made next.
        test::WriteBytes(outside / "chars/kfm/song.mp3", "x");
        fs::create_directory_symlink(outside / "chars/kfm", h.engine() / "chars/out");
        // A relative target is resolved from the folder that holds the link, so "kfm" means
        // chars/kfm. The roster is expected to keep the link's name, "alias\kfm.def", not the
        // target's.
        fs::create_directory_symlink("kfm", h.engine() / "chars/alias");
        fs::create_symlink(outside / "stages/dojo.def", h.engine() / "stages/out.def");
        fs::create_symlink("dojo.def", h.engine() / "stages/alias.def");
        const std::string chosen = ProgramPath((h.dir.path() / c.chosen).string());
        // Both grids are noted before the pick, since a refused file must change neither,
        // whichever picker took it.
        const auto roster = h.rows();
        const auto stages = h.v().grid(ctl::StageGrid).cellRows();
        // Holds the path the program took. It stays empty when the add dialog does not open or its
        // field is left blank, which is how a refusal is recognised.
        std::string cell;
        switch (c.picker) {
            case Character:
                h.platform.fileAnswers = {chosen};
                h.platform.modalScripts["TfAddChar"] = [&](Program& p) {
                    cell = p.values().text(ctl::AddCharPath);
                    // Cancels once the field is read: the case is about the path accepted, not
                    // about the row.
                    p.fire(ctl::AddCharCancel, Event::Click);
                    return ModalResult::None;
                };
                h.p().fire(ctl::AddChar, Event::Click);
                break;
            case Stage:
                h.platform.fileAnswers = {chosen};
                h.p().fire(ctl::AddStage, Event::Click);
                // This picker is checked without an add dialog, so success is seen by the grid
                // changing. The new stage is then read from the first row, where its path is the
                // second cell, in upper case.
                if (h.v().grid(ctl::StageGrid).cellRows() != stages)
                    cell = h.v().grid(ctl::StageGrid).rowCells(0)[1];
                break;
            case DialogStage:
            case DialogMusic:
                // Two answers are needed: a good character to open the add dialog, then the file
                // under test for the browse button in it.
                h.platform.fileAnswers = {h.file("chars/kfm/kfm.def"), chosen};
                h.platform.modalScripts["TfAddChar"] = [&](Program& p) {
                    const bool stage = c.picker == DialogStage;
                    p.fire(stage ? ctl::AddCharStageBrowse : ctl::AddCharMusicBrowse, Event::Click);
                    cell = p.values().text(stage ? ctl::AddCharStage : ctl::AddCharMusic);
                    p.fire(ctl::AddCharCancel, Event::Click);
                    return ModalResult::None;
                };
                h.p().fire(ctl::AddChar, Event::Click);
                break;
        }
        EXPECT_EQ(cell, c.taken ? c.taken : "");
        // An error must be present exactly when the file is refused, so a silent refusal fails,
        // and so does a message about a file that was taken.
        EXPECT_EQ(h.platform.errors.empty(), c.taken != nullptr)
            << testing::PrintToString(h.platform.errors);
        if (!c.taken) {
            EXPECT_EQ(h.rows(), roster);
            EXPECT_EQ(h.v().grid(ctl::StageGrid).cellRows(), stages);
        }
    }
}

// The include cell is the subtle one. Only "0" shows an unchecked box; an empty cell shows a
// checked one, and OK leaves it empty instead of writing "1", so a row whose box was not touched
// keeps its cell.
TEST(ModifyChar, FieldsFromTheSelectedRowAndBack) {
    struct Case {
        const char* include;                                            // cell 5 before
        bool checked;                                                   // as the dialog shows it
        const char* after;                                              // cell 5 after OK
    } cases[] = {{"1", true, "1"}, {"0", false, "0"}, {"", true, ""}};  // "1" kept as it was
    for (const Case& c : cases) {
        AddHarness h;
        // The row and the selection are set in one edit, because the double-click below opens the
        // dialog for the selected row.
        h.v().editGrid(ctl::RosterGrid, [&](Grid& g) {
            g.replaceRow(1, {"Zeta", "stages\\dojo.def", "2", "zeta\\zeta.def", "m.mp3", c.include},
                         true);
            g.selected = 1;
        });
        h.platform.modalScripts["TfAltChar"] = [&](Program& p) {
            FormValues& v = p.values();
            EXPECT_EQ(v.text(ctl::ModifyCharName), "Zeta");
            EXPECT_EQ(v.text(ctl::ModifyCharStage), "stages\\dojo.def");
            EXPECT_EQ(v.text(ctl::ModifyCharOrder), "2");
            EXPECT_EQ(v.text(ctl::ModifyCharPath), "zeta\\zeta.def");
            EXPECT_EQ(v.text(ctl::ModifyCharMusic), "m.mp3");
            EXPECT_EQ(v.checked(ctl::ModifyCharIncludeStage), c.checked) << c.include;
            v.setText(ctl::ModifyCharName, "Zeta 2", Origin::User);
            p.fire(ctl::ModifyCharMusicClear, Event::Click);  // music "X"
            p.fire(ctl::ModifyCharOk, Event::Click);
            return ModalResult::None;
        };
        // Double-clicking the roster opens the same dialog as the Modify button used in the next
        // test.
        ASSERT_TRUE(h.p().fire(ctl::RosterGrid, Event::DblClick));
        // Only the name and the music differ from the row set above. The cleared music must reach
        // the roster as an empty cell, not as the "X" the dialog shows.
        EXPECT_EQ(h.rows()[1],
                  (Row{"Zeta 2", "stages\\dojo.def", "2", "zeta\\zeta.def", "", c.after}))
            << c.include;
    }
}

TEST(ModifyChar, CancelKeepsTheRowAndPickersPresetTheCurrentFile) {
    AddHarness h;
    h.v().setSelectedRow(ctl::RosterGrid, 1);  // zeta, stage stages\dojo.def
    auto before = h.rows();
    // One answer for two browse clicks: the stage picker takes it, and the music picker, finding
    // none left, is cancelled.
    h.platform.fileAnswers = {h.file("stages/kfm.def")};
    h.platform.modalScripts["TfAltChar"] = [&](Program& p) {
        p.fire(ctl::ModifyCharStageBrowse, Event::Click);
        EXPECT_EQ(p.values().text(ctl::ModifyCharStage), "stages\\kfm.def");
        p.fire(ctl::ModifyCharMusicBrowse, Event::Click);  // blank music: no preset; cancelled
        p.fire(ctl::ModifyCharCancel, Event::Click);
        return ModalResult::None;
    };
    ASSERT_TRUE(h.p().fire(ctl::ModifyChar, Event::Click));
    ASSERT_EQ(h.platform.dialogsShown.size(), 2u);
    // The preset is the stage the field held when its button was clicked, joined to the engine
    // folder, so it names dojo.def and not the kfm.def picked afterwards.
    EXPECT_EQ(h.platform.dialogsShown[0].fileName, h.p().state().MugenDir + "stages\\dojo.def");
    EXPECT_EQ(h.platform.dialogsShown[1].fileName, "");
    EXPECT_EQ(h.platform.closeRequests["TfAltChar"], ModalResult::Cancel);
    // The stage picked in the dialog reached only its field; without OK the row keeps its old
    // stage.
    EXPECT_EQ(h.rows(), before);
}

}  // namespace
}  // namespace quarlen
