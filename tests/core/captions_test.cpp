// The two caption sets and the language list.
#include "app/captions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "test_support.h"
#include "text/encoding.h"

using namespace quarlen;
using namespace quarlen::test;

namespace {

std::string Owner(const std::string& control) {
    size_t dot = control.find('.');
    if (dot != std::string::npos) return control.substr(0, dot);
    return control.rfind("Tf", 0) == 0 ? control : "TfMain";
}

void ExpectSet(const FormValues& v, bool english) {
    for (const CaptionRow& row : CaptionTable())
        for (const std::string& c : row.controls)
            EXPECT_EQ(v.text(c), english ? row.ing : row.port) << c;
}

// Every caption outside the table, to see that no set touches it.
std::map<std::string, std::string> OtherCaptions(const FormValues& v) {
    std::set<std::string> inTable;
    for (const CaptionRow& row : CaptionTable())
        inTable.insert(row.controls.begin(), row.controls.end());
    std::map<std::string, std::string> out;
    for (const std::string& name : v.names())
        if (!inTable.count(name)) out[name] = v.text(name);
    return out;
}

void StartWithLanguage(Harness& h, const std::string& line2) {
    WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), line2}));
    h.p().fire("TfMain", Event::Show);
}

}  // namespace

TEST(Captions, TableCoversEachControlOnceWithTheKnownCounts) {
    EXPECT_EQ(CaptionTable().size(), 65u);
    std::set<std::string> seen;
    std::map<std::string, int> perWindow;
    for (const CaptionRow& row : CaptionTable()) {
        for (const std::string& c : row.controls) {
            EXPECT_TRUE(seen.insert(c).second) << c << " is in two rows";
            ++perWindow[Owner(c)];
        }
    }
    EXPECT_EQ(seen.size(), 105u);
    std::map<std::string, int> expected = {
        {"TfMain", 77},        {"TfAddChar", 6},      {"TfAltChar", 6},   {"TfDlgErroChar", 3},
        {"TfDlgErroPasta", 3}, {"TfDlgErroStage", 4}, {"TfAutoSearch", 6}};
    EXPECT_EQ(perWindow, expected);
}

TEST(Captions, EnglishAtStartReachesWindowAndDialogsBeforeTheyShow) {
    Harness h(true, false);
    // Every control of the table exists before any window is shown.
    for (const CaptionRow& row : CaptionTable())
        for (const std::string& c : row.controls) EXPECT_TRUE(h.v().has(c)) << c;

    StartWithLanguage(h, "ING");
    EXPECT_EQ(h.v().index("ComboLingua"), 1);
    EXPECT_EQ(h.v().text("btSave"), "Save");
    const std::pair<const char*, const char*> headers[] = {{"SelCharLabel1", "Name"},
                                                           {"SelCharLabel2", "Stage"},
                                                           {"SelCharLabel3", "Order"},
                                                           {"SelCharLabel4", "Path"},
                                                           {"SelCharLabelMusic", "Music"}};
    for (const auto& [label, caption] : headers) EXPECT_EQ(h.v().text(label), caption);
    EXPECT_EQ(h.v().text("SelCharIncludeStage"), "Include\rStage");
    EXPECT_EQ(h.v().text("TfAddChar"), "Add Character");
    EXPECT_EQ(h.v().text("TfAutoSearch.Button1"), "Unmark All");
    ExpectSet(h.v(), true);
}

TEST(Captions, SwitchingBackAndForthGivesTheSameSetsAndTouchesNothingElse) {
    Harness h(true, false);
    StartWithLanguage(h, "ING");
    std::map<std::string, std::string> others = OtherCaptions(h.v());

    h.v().setIndex("ComboLingua", 0, Origin::User);
    ExpectSet(h.v(), false);
    EXPECT_EQ(h.v().text("TfDlgErroChar"), W("Erreur de compatibilité"));
    EXPECT_EQ(h.v().text("TfDlgErroChar.Label1"), "INCOMPATIBILITE!");
    EXPECT_EQ(h.v().text("TfDlgErroChar.Label2"),
              "Ce personnage est incompatible avec cette version   ");
    EXPECT_EQ(h.v().text("SelCharIncludeStage"), "");

    h.v().setIndex("ComboLingua", 1, Origin::User);
    ExpectSet(h.v(), true);
    EXPECT_EQ(OtherCaptions(h.v()), others);

    // Only the user's choice switches; the index set by code changes no caption.
    h.v().setIndex("ComboLingua", 0);
    EXPECT_EQ(h.v().text("btSave"), "Save");
}

TEST(Captions, AnyOtherLanguageLineGivesTheFirstSet) {
    for (const char* line : {"PORT", "ing", " ING", ""}) {
        SCOPED_TRACE(line);
        Harness h(true, false);
        StartWithLanguage(h, line);
        ExpectSet(h.v(), false);
        EXPECT_EQ(h.v().text("btPlay"), "Jouer");
    }
}

TEST(Captions, BlanksAccentsAndLineBreaksAreKeptByteForByte) {
    // Written as the Windows-1252 bytes the window receives, trailing blanks counted.
    struct Case {
        const char* control;
        const char* port;
        const char* ing;
    };
    const Case cases[] = {
        {"SelCharLabel2", "Sc\xE8ne  ", "Stage"},
        {"Stages",
         "D\xE9"
         "cors  ",
         "Stages"},
        {"TfAddChar", "Ajouter un perso    ", "Add Character"},
        {"TfAutoSearch.BitBtn4", "Actualiser    ", "Search New"},
        {"TfAutoSearch.Button1",
         "Tout d\xE9"
         "cocher  ",
         "Unmark All"},
        {"TfDlgErroStage.Label2", "Este cen\xE1rio n\xE3o \xE9 compativel com Mugen 2000.07.31",
         "This Stage is not compatible with Mugen 2000.07.31"},
        {"Label35", "Posi\xE7\xE3o", "Position"},
        {"Label51", "Attention! Un clic et les fichiers sont r\xE9staur\xE9s!!! ",
         "To recreate the backup delete the files above"},
        {"SelCharIncludeStage", "", "Include\rStage"},
    };
    Harness h(true, false);
    StartWithLanguage(h, "PORT");
    for (const Case& c : cases) EXPECT_EQ(h.v().text(c.control), c.port) << c.control;
    h.v().setIndex("ComboLingua", 1, Origin::User);
    for (const Case& c : cases) EXPECT_EQ(h.v().text(c.control), c.ing) << c.control;
}

TEST(Captions, ControlsOfOtherKindsKeepTheirKind) {
    Harness h(true, false);
    StartWithLanguage(h, "ING");
    // The keyboard switches are check boxes of the Setup page that carry a caption.
    for (const char* check : {"CheckImpP1Key", "CheckImpP2Key"}) {
        EXPECT_EQ(h.v().get(check).kind, Kind::Check) << check;
        EXPECT_EQ(h.v().text(check), "Keyboard");
    }
}
