// The caption sets, the language list and the phrases.
#include "app/captions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "i18n/catalogue.h"
#include "test_support.h"
#include "text/encoding.h"

using namespace quarlen;
using namespace quarlen::test;

namespace {

// Checks each control named by a Caption entry against the catalogue. The set's numeric value is
// the position of its text in the entry, so enumerators and texts must keep the same order. The
// expected texts come from the catalogue too, so this proves that a set was applied, not that its
// words are right; literal texts in the tests cover that.
void ExpectSet(const FormValues& v, CaptionSet set) {
    for (const i18n::Entry& e : i18n::Catalogue())
        if (e.kind == i18n::EntryKind::Caption) {
            for (const std::string& c : e.controls)
                EXPECT_EQ(v.text(ControlId(c)), e.in(static_cast<size_t>(set))) << c;
        }
}

void StartWithLanguage(Harness& h, const std::string& line2) {
    WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), line2}));
    h.p().fire(ctl::MainWindow, Event::Show);
}

}  // namespace

TEST(Captions, CatalogueNamesRealControlsEachInOneEntry) {
    Harness h(true, false);
    std::set<std::string> seen;
    for (const i18n::Entry& e : i18n::Catalogue()) {
        EXPECT_EQ(e.text.size(), i18n::Languages().size()) << e.id;
        for (const std::string& c : e.controls) {
            // insert reports false for a name already seen. A control in two entries would get two
            // captions, and ExpectSet could hold for both only if their texts agreed.
            EXPECT_TRUE(seen.insert(c).second) << c << " is in two entries";
            // Dialogs included: a set applied at start-up reaches them before they show.
            EXPECT_TRUE(h.v().has(ControlId(c))) << c << " is no control";
        }
    }
    // Phrases are looked up by id, so of two with the same id only one could be returned.
    std::set<std::string> ids;
    for (const i18n::Entry& e : i18n::Catalogue())
        if (e.kind == i18n::EntryKind::Phrase) {
            EXPECT_TRUE(ids.insert(e.id).second) << e.id;
        }
}

TEST(Captions, EnglishAtStartReachesWindowAndDialogsBeforeTheyShow) {
    Harness h(true, false);
    StartWithLanguage(h, "ING");
    EXPECT_EQ(h.v().index(ctl::LanguageChoice), 1);
    EXPECT_EQ(h.v().text(ctl::SaveButton), "Save");
    const std::pair<const char*, const char*> headers[] = {{"SelCharLabel1", "Name"},
                                                           {"SelCharLabel2", "Stage"},
                                                           {"SelCharLabel3", "Order"},
                                                           {"SelCharLabel4", "Path"},
                                                           {"SelCharLabelMusic", "Music"}};
    for (const auto& [label, caption] : headers) EXPECT_EQ(h.v().text(ControlId(label)), caption);
    EXPECT_EQ(h.v().text(ctl::RosterIncludeStageHeader), "Include\rStage");
    EXPECT_EQ(h.v().text(ctl::AddCharDialog), "Add Character");
    EXPECT_EQ(h.v().text(ctl::AutoSearchUnmarkAll), "Unmark All");
    ExpectSet(h.v(), CaptionSet::English);
}

// Every caption and list, to compare one showing of a set with another.
std::map<std::string, std::string> AllCaptions(const FormValues& v) {
    // Each value is the text, then "|" before each list item, then "#" and the selected index: an
    // empty text with items A and B and index 1 gives "|A|B#1". The index makes a lost selection
    // count as a difference.
    std::map<std::string, std::string> out;
    for (const std::string& name : v.names()) {
        if (name == "TfMain") continue;  // the title carries the "*" marker
        const Control& c = v.get(ControlId(name));
        std::string text = c.text;
        for (const std::string& item : c.items) text += "|" + item;
        out[name] = text + "#" + std::to_string(c.index);
    }
    return out;
}

TEST(Captions, SwitchingBackAndForthGivesTheSameSets) {
    Harness h(true, false);
    StartWithLanguage(h, "ING");
    std::map<std::string, std::string> english = AllCaptions(h.v());

    // Origin::User makes this the user's choice. The switch happens inside the call, so the next
    // line already reads French.
    h.v().setIndex(ctl::LanguageChoice, 0, Origin::User);
    ExpectSet(h.v(), CaptionSet::French);
    EXPECT_EQ(h.v().text(ctl::CharErrorDialog), W("Erreur de compatibilité"));
    EXPECT_EQ(h.v().text(ctl::CharErrorWarning), W("INCOMPATIBILITÉ !"));
    EXPECT_EQ(h.v().text(ctl::CharErrorMessage),
              "Ce personnage est incompatible avec cette version   ");
    EXPECT_EQ(h.v().text(ctl::AddonLoad), "Charger");
    std::map<std::string, std::string> french = AllCaptions(h.v());

    h.v().setIndex(ctl::LanguageChoice, 2, Origin::User);
    EXPECT_EQ(h.v().text(ctl::SaveButton), "Salvar");
    EXPECT_EQ(h.v().text(ctl::ProgramOptionsTab), W("Opções"));
    std::map<std::string, std::string> portuguese = AllCaptions(h.v());

    // Goes from Portuguese through 2 to 1, 1 to 0, 0 to 2 and 2 to 1, so English is now reached
    // from another set and not from start-up. Anything a switch left behind would differ from the
    // first snapshot.
    for (int index : {1, 0, 2, 1}) h.v().setIndex(ctl::LanguageChoice, index, Origin::User);
    ExpectSet(h.v(), CaptionSet::English);
    EXPECT_EQ(AllCaptions(h.v()), english);
    h.v().setIndex(ctl::LanguageChoice, 0, Origin::User);
    EXPECT_EQ(AllCaptions(h.v()), french);
    h.v().setIndex(ctl::LanguageChoice, 2, Origin::User);
    EXPECT_EQ(AllCaptions(h.v()), portuguese);

    // Only the user's choice switches; the index set by code changes no caption.
    h.v().setIndex(ctl::LanguageChoice, 1);
    EXPECT_EQ(h.v().text(ctl::SaveButton), "Salvar");
}

TEST(Captions, WordListsChangeTheirWordsAndKeepTheirChoice) {
    Harness h(true, false);
    StartWithLanguage(h, "ING");
    // Position 1 is chosen first so that there is a selection to lose: a switch must leave it on
    // the same position while the word there changes.
    h.v().setIndex(ctl::ComboSndWavDevice, 1, Origin::User);
    const auto& items = [&h] { return h.v().get(ctl::ComboSndWavDevice).items; };
    EXPECT_EQ(items()[1], "Autodetect");
    h.v().setIndex(ctl::LanguageChoice, 0, Origin::User);
    EXPECT_EQ(items()[0], W("Aucun périphérique wave"));
    EXPECT_EQ(items()[1], W("Détection automatique"));
    EXPECT_EQ(items()[2], "SoundBlaster (auto)");  // a product's name stays
    EXPECT_EQ(h.v().index(ctl::ComboSndWavDevice), 1);
    h.v().setIndex(ctl::LanguageChoice, 2, Origin::User);
    EXPECT_EQ(items()[1], W("Detecção automática"));
    // The language list names each language in its own words, whatever the set.
    EXPECT_EQ(h.v().get(ctl::LanguageChoice).items,
              (std::vector<std::string>{W("Français"), "English", W("Português")}));
}

TEST(Captions, LanguageLinesAndLocales) {
    for (CaptionSet set : {CaptionSet::French, CaptionSet::English, CaptionSet::Portuguese})
        EXPECT_EQ(SetOfLanguageCode(LanguageCode(set)), set);
    // The code "PORT" means French, not Portuguese. Swapping it would change the language of
    // configuration files that hold it.
    EXPECT_EQ(LanguageCode(CaptionSet::French), "PORT");
    EXPECT_EQ(LanguageCode(CaptionSet::English), "ING");
    // Only the language part decides, in either letter case; what follows it is ignored, as in
    // "fr_BE@euro". "C" and an empty locale fall to English, whereas an unknown line in rzk.cfg
    // falls to French.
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
    // Tr finds a phrase by id and fills in the arguments; InChosenSet finds it by its wording in
    // another set, here French. Both return what they were passed when nothing matches, so a wrong
    // id shows as itself.
    EXPECT_EQ(Tr(h.v(), "name.browse", {"Sprites"}), "Sprites, browse");
    EXPECT_EQ(InChosenSet(h.v(), "Localiser Mugen"), "Locate Mugen");
    EXPECT_EQ(InChosenSet(h.v(), "not a phrase"), "not a phrase");
    EXPECT_EQ(Tr(h.v(), "no.such.id"), "no.such.id");
    h.v().setIndex(ctl::LanguageChoice, 2, Origin::User);
    EXPECT_EQ(Tr(h.v(), "name.joy.button", {"1", "A"}), W("Jogador 1, botão do joystick A"));
    // A dialog title written in another set reads in the set shown.
    h.v().setIndex(ctl::LanguageChoice, 0, Origin::User);
    EXPECT_EQ(InChosenSet(h.v(), "Adicionar Stage"), W("Ajouter une scène"));
}

TEST(Captions, AnyOtherLanguageLineGivesTheFirstSet) {
    // The code is matched exactly: "ing" fails on letter case, " ING" on its leading blank and ""
    // is empty, so these give French, as does "PORT", its real code.
    for (const char* line : {"PORT", "ing", " ING", ""}) {
        SCOPED_TRACE(line);
        Harness h(true, false);
        StartWithLanguage(h, line);
        ExpectSet(h.v(), CaptionSet::French);
        EXPECT_EQ(h.v().text(ctl::PlayButton), "Jouer");
    }
}

TEST(Captions, BlanksAccentsAndLineBreaksAreKeptByteForByte) {
    // Written as the Windows-1252 bytes the window receives, trailing blanks counted.
    struct Case {
        const char* control;
        // Named after the language codes: port holds the French text and ing the English one.
        const char* port;
        const char* ing;
    };
    // A hex escape takes in every hex digit after it, so "\xE9" before a "c" is split into two
    // literals, or the c would join the number. "Sc\xE8ne" needs no split, as n is no hex digit.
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
        {"TfDlgErroStage.Label2", "Cette sc\xE8ne est incompatible avec Mugen 2000.07.31",
         "This Stage is not compatible with Mugen 2000.07.31"},
        {"Label42",
         "\xC9"
         "chelle %",
         "Scale %"},
        {"SelCharIncludeStage", "Inclure\rla sc\xE8ne", "Include\rStage"},
    };
    Harness h(true, false);
    StartWithLanguage(h, "PORT");
    for (const Case& c : cases) EXPECT_EQ(h.v().text(ControlId(c.control)), c.port) << c.control;
    h.v().setIndex(ctl::LanguageChoice, 1, Origin::User);
    for (const Case& c : cases) EXPECT_EQ(h.v().text(ControlId(c.control)), c.ing) << c.control;
}

TEST(Captions, ControlsOfOtherKindsKeepTheirKind) {
    Harness h(true, false);
    StartWithLanguage(h, "ING");
    // The keyboard switches are check boxes of the Setup page that carry a caption.
    for (const char* check : {"CheckImpP1Key", "CheckImpP2Key"}) {
        // Applying a caption may change the text only; with another kind the control would no
        // longer be a check box.
        EXPECT_EQ(h.v().get(ControlId(check)).kind, Kind::Check) << check;
        EXPECT_EQ(h.v().text(ControlId(check)), "Keyboard");
    }
}
