// The caption sets, the language list and the phrases.
#include "app/captions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/controls/app.h"
#include "app/controls/roster.h"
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
            EXPECT_EQ(v.text(ControlId(c)), english ? row.ing : row.port) << c;
}

void StartWithLanguage(Harness& h, const std::string& line2) {
    WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), line2}));
    h.p().fire(ctl::TfMain, Event::Show);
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
        for (const std::string& c : row.controls) EXPECT_TRUE(h.v().has(ControlId(c))) << c;

    StartWithLanguage(h, "ING");
    EXPECT_EQ(h.v().index(ctl::ComboLingua), 1);
    EXPECT_EQ(h.v().text(ctl::btSave), "Save");
    const std::pair<const char*, const char*> headers[] = {{"SelCharLabel1", "Name"},
                                                           {"SelCharLabel2", "Stage"},
                                                           {"SelCharLabel3", "Order"},
                                                           {"SelCharLabel4", "Path"},
                                                           {"SelCharLabelMusic", "Music"}};
    for (const auto& [label, caption] : headers) EXPECT_EQ(h.v().text(ControlId(label)), caption);
    EXPECT_EQ(h.v().text(ctl::SelCharIncludeStage), "Include\rStage");
    EXPECT_EQ(h.v().text(ctl::TfAddChar), "Add Character");
    EXPECT_EQ(h.v().text(ctl::TfAutoSearch_Button1), "Unmark All");
    ExpectSet(h.v(), true);
}

// Every caption, to compare one showing of a set with another.
std::map<std::string, std::string> AllCaptions(const FormValues& v) {
    std::map<std::string, std::string> out;
    for (const std::string& name : v.names())
        if (name != "TfMain")
            out[name] = v.text(ControlId(name));  // the title carries the "*" marker
    return out;
}

TEST(Captions, SwitchingBackAndForthGivesTheSameSets) {
    Harness h(true, false);
    StartWithLanguage(h, "ING");
    std::map<std::string, std::string> english = AllCaptions(h.v());

    h.v().setIndex(ctl::ComboLingua, 0, Origin::User);
    ExpectSet(h.v(), false);
    EXPECT_EQ(h.v().text(ctl::TfDlgErroChar), W("Erreur de compatibilité"));
    EXPECT_EQ(h.v().text(ctl::TfDlgErroChar_Label1), "INCOMPATIBILITE!");
    EXPECT_EQ(h.v().text(ctl::TfDlgErroChar_Label2),
              "Ce personnage est incompatible avec cette version   ");
    EXPECT_EQ(h.v().text(ctl::SelCharIncludeStage), "");
    std::map<std::string, std::string> french = AllCaptions(h.v());

    h.v().setIndex(ctl::ComboLingua, 2, Origin::User);
    EXPECT_EQ(h.v().text(ctl::btSave), "Salvar");
    EXPECT_EQ(h.v().text(ctl::Opcoes), W("Opções"));
    std::map<std::string, std::string> portuguese = AllCaptions(h.v());

    for (int index : {1, 0, 2, 1}) h.v().setIndex(ctl::ComboLingua, index, Origin::User);
    ExpectSet(h.v(), true);
    EXPECT_EQ(AllCaptions(h.v()), english);
    h.v().setIndex(ctl::ComboLingua, 0, Origin::User);
    EXPECT_EQ(AllCaptions(h.v()), french);
    h.v().setIndex(ctl::ComboLingua, 2, Origin::User);
    EXPECT_EQ(AllCaptions(h.v()), portuguese);

    // Only the user's choice switches; the index set by code changes no caption.
    h.v().setIndex(ctl::ComboLingua, 1);
    EXPECT_EQ(h.v().text(ctl::btSave), "Salvar");
}

TEST(Captions, EverySetNamesRealControlsAndCoversTheHistoricalRows) {
    Harness h(true, false);
    std::set<std::string> firsts;
    for (const PortugueseCaption& r : PortugueseCaptions()) firsts.insert(r.firstControl);
    for (const CaptionRow& row : CaptionTable())
        EXPECT_TRUE(firsts.count(row.controls.front())) << row.controls.front();
    EXPECT_EQ(firsts.size(), CaptionTable().size());

    std::set<std::string> historical;
    for (const CaptionRow& row : CaptionTable())
        historical.insert(row.controls.begin(), row.controls.end());
    std::set<std::string> seen;
    for (const SetCaptionRow& row : SetCaptionTable()) {
        for (const std::string& c : row.controls) {
            EXPECT_TRUE(h.v().has(ControlId(c))) << c << " is no control";
            EXPECT_FALSE(historical.count(c)) << c << " is in the historical table";
            EXPECT_TRUE(seen.insert(c).second) << c << " is in two rows";
        }
    }
    for (const SetItemsRow& row : SetItemsTable())
        EXPECT_EQ(row.items.size(), h.v().get(ControlId(row.control)).items.size()) << row.control;
}

TEST(Captions, LanguageLinesAndLocales) {
    for (CaptionSet set : {CaptionSet::French, CaptionSet::English, CaptionSet::Portuguese})
        EXPECT_EQ(SetOfLanguageCode(LanguageCode(set)), set);
    EXPECT_EQ(LanguageCode(CaptionSet::French), "PORT");
    EXPECT_EQ(LanguageCode(CaptionSet::English), "ING");
    const std::pair<const char*, CaptionSet> locales[] = {
        {"pt_BR.UTF-8", CaptionSet::Portuguese},
        {"PT", CaptionSet::Portuguese},
        {"fr", CaptionSet::French},
        {"fr_BE@euro", CaptionSet::French},
        {"en_GB", CaptionSet::English},
        {"C", CaptionSet::English},
        {"", CaptionSet::English},
    };
    for (const auto& [locale, set] : locales) EXPECT_EQ(SetOfLocale(locale), set) << locale;
}

TEST(Captions, PhrasesTakeTheChosenSetAndTheirArguments) {
    Harness h(true, false);
    StartWithLanguage(h, "ING");
    EXPECT_EQ(Tr(h.v(), "name.browse", {"Sprites"}), "Sprites, browse");
    EXPECT_EQ(InChosenSet(h.v(), "Localiser Mugen"), "Locate Mugen");
    EXPECT_EQ(InChosenSet(h.v(), "not a phrase"), "not a phrase");
    EXPECT_EQ(Tr(h.v(), "no.such.id"), "no.such.id");
    h.v().setIndex(ctl::ComboLingua, 2, Origin::User);
    EXPECT_EQ(Tr(h.v(), "name.joy.button", {"1", "A"}), W("Jogador 1, botão do joystick A"));
    // A file dialog asked for in Portuguese is titled in the set shown.
    h.v().setIndex(ctl::ComboLingua, 0, Origin::User);
    h.p().askFile("\\", "*.def|*.def", "", "Adicionar Stage");
    EXPECT_EQ(h.platform.dialogsShown.back().title, W("Ajouter une scène"));
}

TEST(Captions, AnyOtherLanguageLineGivesTheFirstSet) {
    for (const char* line : {"PORT", "ing", " ING", ""}) {
        SCOPED_TRACE(line);
        Harness h(true, false);
        StartWithLanguage(h, line);
        ExpectSet(h.v(), false);
        EXPECT_EQ(h.v().text(ctl::btPlay), "Jouer");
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
    for (const Case& c : cases) EXPECT_EQ(h.v().text(ControlId(c.control)), c.port) << c.control;
    h.v().setIndex(ctl::ComboLingua, 1, Origin::User);
    for (const Case& c : cases) EXPECT_EQ(h.v().text(ControlId(c.control)), c.ing) << c.control;
}

TEST(Captions, ControlsOfOtherKindsKeepTheirKind) {
    Harness h(true, false);
    StartWithLanguage(h, "ING");
    // The keyboard switches are check boxes of the Setup page that carry a caption.
    for (const char* check : {"CheckImpP1Key", "CheckImpP2Key"}) {
        EXPECT_EQ(h.v().get(ControlId(check)).kind, Kind::Check) << check;
        EXPECT_EQ(h.v().text(ControlId(check)), "Keyboard");
    }
}
