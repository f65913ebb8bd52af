// The settings file as a document: every byte it was read with comes back, an edit changes
// only its lines, and a save writes only what the player changed, over whatever another
// program or a hand put in the file meanwhile.
#include "formats/rzk_cfg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/program.h"
#include "app/settings_file.h"
#include "test_support.h"
#include "text/text.h"

using namespace quarlen;
using namespace quarlen::test;
namespace fs = std::filesystem;

TEST(SettingsDocument, GivesBackEveryByteItWasReadWith) {
    const std::string cases[] = {
        "",
        "C:\\MUGEN\\\r\nING\r\nPAGESOFF=SYS|ADD|\r\nKOF\\SYSTEM.DEF\r\n",
        "C:\\MUGEN\\\nPORT\nPAGESOFF=\n",              // line feeds only
        "c:\\mugen\\ \r\n ing\r\nPAGESOFF=XYZ|\r\nA",  // blanks, odd codes, no last line end
        "\xEF\xBB\xBF/home/me/mugen/\r\nING\r\n\x1A junk after the end",
        "C:\\MUGEN\\\r\nPORT\r\nKOF\\SYSTEM.DEF\r\n\r\n\r\nB\r\n",  // addons from line 3
        std::string("\0\xFF\r\r\n\n\x80", 7),
    };
    for (const std::string& bytes : cases)
        EXPECT_EQ(rzk::Document::Parse(bytes).print(), bytes) << bytes;
}

TEST(SettingsDocument, EditsChangeOnlyTheirLines) {
    struct Case {
        const char* what;
        std::string before;
        std::function<void(rzk::Document&)> edit;
        std::string after;
    };
    const std::vector<std::string> ab = {"A", "B"};
    const Case cases[] = {
        {"the same language", "X\nING\n", [](rzk::Document& d) { d.setLanguage("ING"); },
         "X\nING\n"},
        {"a language for a one-line file", "X\r\n", [](rzk::Document& d) { d.setLanguage("ING"); },
         "X\r\nING\r\n"},
        {"the page line before old-form addons", "X\nPORT\nKOF\\SYSTEM.DEF\n",
         [](rzk::Document& d) { d.setPages("PAGESOFF=SYS|"); },
         "X\nPORT\nPAGESOFF=SYS|\nKOF\\SYSTEM.DEF\n"},
        {"addons keep their line ends", "X\r\nPORT\r\nPAGESOFF=\r\nA\nB\r\nC",
         [&](rzk::Document& d) { d.setAddons(ab); }, "X\r\nPORT\r\nPAGESOFF=\r\nA\nB"},
        {"an addon after a last line without an end", "X\nPORT\nPAGESOFF=\nA",
         [&](rzk::Document& d) { d.setAddons(ab); }, "X\nPORT\nPAGESOFF=\nA\nB\n"},
        {"the folder keeps the rest", "old\r\nING\r\n\x1A tail",
         [](rzk::Document& d) { d.setEngineFolder("C:\\MUGEN\\"); },
         "C:\\MUGEN\\\r\nING\r\n\x1A tail"},
    };
    for (const Case& c : cases) {
        rzk::Document d = rzk::Document::Parse(c.before);
        c.edit(d);
        EXPECT_EQ(d.print(), c.after) << c.what;
    }
}

namespace {

// An installation whose rzk.cfg another hand changes while the program has it open.
struct OpenSettings {
    Harness h{true, false};
    fs::path file() const { return h.dir.path() / "rzk.cfg"; }
    void start(const std::string& bytes) {
        WriteBytes(file(), bytes);
        h.p().fire(ctl::MainWindow, Event::Show);
        ASSERT_TRUE(h.platform.errors.empty()) << h.platform.errors[0];
    }
    void addAddon(const std::string& entry) {
        h.v().editGrid(ctl::AddonGrid, [&](Grid& g) {
            if (g.isEmptyList())
                g.setCell(0, 0, entry);
            else
                g.setCell(0, g.rowCount(), entry);
        });
    }
};

}  // namespace

TEST(SettingsSave, KeepsWhatChangedInTheFileSinceItWasRead) {
    struct Case {
        const char* what;
        std::vector<std::string> read;       // lines 2 on; line 1 is the engine folder
        std::vector<std::string> meanwhile;  // the file's lines 2 on, changed by another hand
        std::function<void(OpenSettings&)> edit;
        std::vector<int> answers;        // to the question, when there is one
        std::vector<std::string> saved;  // the file's lines 2 on after the save
        bool asked;
    };
    const Case cases[] = {
        {"an addon added by hand, nothing changed here",
         {"PORT", "PAGESOFF=", "A"},
         {"PORT", "PAGESOFF=", "A", "HAND"},
         nullptr,
         {},
         {"PORT", "PAGESOFF=", "A", "HAND"},
         false},
        {"an addon added by hand and one here",
         {"PORT", "PAGESOFF=", "A"},
         {"PORT", "PAGESOFF=", "A", "HAND"},
         [](OpenSettings& t) { t.addAddon("MINE"); },
         {},
         {"PORT", "PAGESOFF=", "A", "MINE", "HAND"},
         false},
        {"an addon removed by hand, the language changed here",
         {"PORT", "PAGESOFF=", "A", "B"},
         {"PORT", "PAGESOFF=", "B"},
         [](OpenSettings& t) { t.h.v().setIndex(ctl::LanguageChoice, 1); },
         {},
         {"ING", "PAGESOFF=", "B"},
         false},
        {"another copy switched a page off, the language changed here",
         {"PORT", "PAGESOFF="},
         {"PORT", "PAGESOFF=SYS|"},
         [](OpenSettings& t) { t.h.v().setIndex(ctl::LanguageChoice, 1); },
         {},
         {"ING", "PAGESOFF=SYS|", ""},
         false},
        {"both changed the language: mine written",
         {"PORT", "PAGESOFF="},
         {"PTBR", "PAGESOFF="},
         [](OpenSettings& t) { t.h.v().setIndex(ctl::LanguageChoice, 1); },
         {0},
         {"ING", "PAGESOFF=", ""},
         true},
        {"both changed the language: the file's kept",
         {"PORT", "PAGESOFF="},
         {"PTBR", "PAGESOFF="},
         [](OpenSettings& t) { t.h.v().setIndex(ctl::LanguageChoice, 1); },
         {1},
         {"PTBR", "PAGESOFF="},
         true},
        {"lines as the player wrote them stay when others change",
         {"ing", "PAGESOFF=", "A "},
         {"ing", "PAGESOFF=", "A "},
         [](OpenSettings& t) { t.h.v().setChecked(ctl::CheckFight, false); },
         {},
         {"ing", "PAGESOFF=FIG|", "A "},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenSettings t;
        // A file that is written gets its engine folder in the program's (upper-cased) form
        // and an empty addon line for an empty list, as it always has.
        auto lines = [&](const std::vector<std::string>& rest, bool written = false) {
            std::vector<std::string> all = {written ? UpperCase(t.h.mugenDir()) : t.h.mugenDir()};
            all.insert(all.end(), rest.begin(), rest.end());
            return Crlf(all);
        };
        t.start(lines(c.read));
        WriteBytes(t.file(), lines(c.meanwhile));
        if (c.edit) c.edit(t);
        t.h.platform.answers.assign(c.answers.begin(), c.answers.end());
        ASSERT_TRUE(t.h.p().fire(ctl::SaveButton, Event::Click));
        EXPECT_EQ(ReadBytes(t.file()), lines(c.saved, c.saved != c.meanwhile));
        EXPECT_EQ(t.h.platform.questions.size(), c.asked ? 1u : 0u);
        // A second save has nothing more to write.
        std::string once = ReadBytes(t.file());
        t.h.platform.questions.clear();
        ASSERT_TRUE(t.h.p().fire(ctl::SaveButton, Event::Click));
        EXPECT_EQ(ReadBytes(t.file()), once);
        EXPECT_TRUE(t.h.platform.questions.empty());
    }
}

// Nothing changed here: the file is not written at all, whatever its form.
TEST(SettingsSave, AnUnchangedFileIsNotWritten) {
    OpenSettings t;
    const std::string odd = t.h.mugenDir() + "\nPORT \nPAGESOFF=\nA\n\nB";
    t.start(odd);
    fs::permissions(t.file(), fs::perms::owner_read);  // a write would fail
    EXPECT_TRUE(t.h.p().fire(ctl::SaveButton, Event::Click));
    EXPECT_TRUE(t.h.platform.errors.empty());
    EXPECT_EQ(ReadBytes(t.file()), odd);
    fs::permissions(t.file(), fs::perms::owner_all);
}
