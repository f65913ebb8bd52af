// What the error box says: a bad number names the file, the section, the key and the value as
// written; a failed write names the file as it is on disk and the reason; both in the caption
// set shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "platform/files.h"
#include "test_support.h"
#include "text/encoding.h"
#include "text/errors.h"
#include "text/line_reader.h"
#include "text/text.h"

using namespace quarlen;
using namespace quarlen::test;
namespace fs = std::filesystem;

namespace {

// The demo installation started in one set, with mugen.cfg's [Sound] section replaced.
void StartWithSound(Harness& h, const char* language, const std::string& sound) {
    fs::path cfg = h.engine() / "data" / "mugen.cfg";
    std::string text = ReadBytes(cfg);
    size_t at = text.find("[SOUND]");
    ASSERT_NE(at, std::string::npos);
    // The range stops before the line break ahead of the next header, so that header stays on a
    // line of its own. If no section follows, `end` is npos and `replace` cuts the count down to
    // the end of the text.
    size_t end = text.find("\r\n[", at + 1);
    text.replace(at, end - at, sound);
    WriteBytes(cfg, text);
    // Both files must be in place before Show is fired, because the start is what reads them and
    // raises the errors the tests look at.
    WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), language}));
    h.p().fire(ctl::MainWindow, Event::Show);
}

}  // namespace

// Each set gets a fresh harness whose [Sound] section holds one good line and then a bad one. The
// expected text shows what is dropped from `  WavChannels = twelve ; all`: the indent before the
// key and the comment after the value. The section is named as the replaced text spells it,
// `[Sound]`.
TEST(Messages, ABadNumberNamesFileSectionKeyAndValueInTheSetShown) {
    const std::pair<const char*, std::string> cases[] = {
        {"ING", "data\\mugen.cfg, [Sound] WavChannels = twelve: not a whole number"},
        {"PORT", "data\\mugen.cfg, [Sound] WavChannels = twelve : pas un nombre entier"},
        {"PTBR", W("data\\mugen.cfg, [Sound] WavChannels = twelve: não é um número inteiro")},
    };
    for (const auto& [language, message] : cases) {
        SCOPED_TRACE(language);
        Harness h(true, false);
        StartWithSound(h, language,
                       "[Sound]\r\nWavVolume = 80\r\n  WavChannels = twelve ; all\r\n");
        // An ASSERT, because the next line indexes the list and must not run on an empty one.
        ASSERT_EQ(h.platform.errors.size(), 1u);
        EXPECT_EQ(h.platform.errors[0], message);
        EXPECT_EQ(h.v().text(ctl::EditSndWavVol), "80");  // read up to the bad line
    }
}

// Runs the line reader alone, with a parser that knows neither file nor key. The number conversion
// throws inside the parser, and the exception that comes out must still carry the place. The
// header is registered in capitals but reported as the text writes it.
TEST(Messages, TheLineReaderPlacesABadNumberWhereverTheParserMeetsIt) {
    ReaderSettings rs;
    rs.headers.push_back({"[OPTIONS]", "OPTIONS", nullptr});
    rs.parser = [](const std::string&, const std::string& line) {
        if (line.find('=') != std::string::npos) StrToInt(line.substr(line.find('=') + 1));
    };
    try {
        // The key occurs twice: `Life= 100` converts, while `1O0` has a letter O in the middle and
        // does not. Getting `life` and `1O0` back therefore shows that the failing line was
        // placed, not the first one with that key. The text also mixes bare \n with \r\n, and pads
        // the key and the value with spaces that must not be reported.
        ReadEngineText("; top\r\n[Options]\nLife= 100\r\n life =  1O0 \r\n", rs, "\\M\\x.cfg");
        FAIL() << "no error";
    } catch (const InvalidNumber& e) {
        // Checked first, since the lines below dereference the place.
        ASSERT_TRUE(e.place());
        EXPECT_EQ(e.place()->file, "\\M\\x.cfg");
        EXPECT_EQ(e.place()->section, "[Options]");
        EXPECT_EQ(e.place()->key, "life");
        EXPECT_EQ(e.place()->value, "1O0");
        EXPECT_STREQ(e.what(), "\\M\\x.cfg, [Options] life = 1O0: not a whole number");
    }
}

// The start has to succeed while the file is still writable, so the permissions change only
// between Show and the click on Save. The expected path is the one on disk, not the
// `data\mugen.cfg` form that the bad number message uses.
TEST(Messages, AFailedWriteNamesThePathOnDiskAndTheReasonInTheSetShown) {
    const std::pair<const char*, const char*> cases[] = {
        {"ING", "Cannot write \"%s\" (the file is read-only)"},
        {"PTBR", "Não foi possível gravar \"%s\" (o arquivo é somente leitura)"},
    };
    for (const auto& [language, pattern] : cases) {
        SCOPED_TRACE(language);
        Harness h(true, false);
        WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), language}));
        h.p().fire(ctl::MainWindow, Event::Show);
        fs::path cfg = h.engine() / "data" / "mugen.cfg";
        fs::permissions(cfg, fs::perms::owner_read | fs::perms::group_read);
        h.p().fire(ctl::SaveButton, Event::Click);
        // Write permission comes back before the checks, because a failing ASSERT leaves the test
        // at once and would skip it.
        fs::permissions(cfg, fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_FALSE(h.platform.errors.empty());
        // Only the pattern goes through W(); the path is put in afterwards, so its bytes stay as
        // the file system gives them.
        std::string expected = W(pattern);
        expected.replace(expected.find("%s"), 2, cfg.string());
        EXPECT_EQ(h.platform.errors[0], expected);
    }
}

namespace {

// Puts `key` `value` in the place of the motif's line that starts with `key`.
void SetMotifLine(Harness& h, const std::string& key, const std::string& value) {
    // `key` includes its equals sign: `FIGHT=` with `SYSTEM.DEF` gives the line
    // `FIGHT=SYSTEM.DEF`, which makes the motif name itself as the fight file.
    fs::path motif = h.engine() / "data" / "system.def";
    std::string text = ReadBytes(motif);
    // The leading line break ties the match to the start of a line, so the key is not found in the
    // middle of another one. The two characters skipped below keep that break in the text.
    size_t at = text.find("\r\n" + key);
    ASSERT_NE(at, std::string::npos);
    size_t end = text.find("\r\n", at + 2);
    text.replace(at + 2, end - at - 2, key + value);
    WriteBytes(motif, text);
}

// Replaces each occurrence in place. The search resumes after the inserted text, so a replacement
// that contains `from` is not expanded again. `from` must not be empty: it would match at every
// position and the loop would not end.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// The messages the program words itself, each provoked in each set: shown once, in that set.
// In the texts, {engine} is the engine folder on disk and {outside} a folder beside it.
TEST(Messages, EachMessageIsShownOnceInTheChosenSet) {
    QUARLEN_SKIP_WITHOUT_LINKS();
    struct Case {
        const char* what;
        std::function<void(Harness&)> before;  // the start
        std::function<void(Harness&)> after;   // nothing when the start shows it
        const char* texts[3];                  // ING, PORT, PTBR
    };
    // Returns a step that moves the data folder's contents outside and leaves a link at `inside`.
    // The copy comes before the removal, which would otherwise destroy its source. The captures
    // are by value because the step runs long after this call has returned; the pointers refer to
    // string literals, which live on.
    auto linkOut = [](const char* inside, const char* outside) {
        return [=](Harness& h) {
            fs::path out = h.dir.path() / "outside";
            CopyTree(h.engine() / "data", out / "data");
            fs::remove_all(h.engine() / inside);
            fs::create_symlink(out / outside, h.engine() / inside);
        };
    };
    // Makes its edits first and then saves once, so the refusal comes from the save and not from
    // the start.
    auto saveBoth = [](Harness& h) {
        h.p().fire(ctl::AddRandom, Event::Click);
        h.v().setLines(ctl::MemoRound, {"[Round]", "x = 1"});
        h.p().fire(ctl::SaveButton, Event::Click);
    };
    const Case cases[] = {
        {"an engine folder option without mugen.exe",
         [](Harness& h) {
             // Set before the start, and it wins over the folder written in rzk.cfg: the message
             // names this one. The option is in the program's backslash form, while the expected
             // text has the path on disk, ending in a slash.
             h.p().state().EngineFolderOption = ProgramPath(h.dir.path().string()) + "\\";
         },
         nullptr,
         {"No mugen.exe was found in the folder \"{dir}/\".",
          "mugen.exe est introuvable dans le dossier \"{dir}/\".",
          "mugen.exe não foi encontrado na pasta \"{dir}/\"."}},
        {"a link where a backup belongs",
         [](Harness& h) { fs::create_symlink("planted.cfg", h.engine() / "data/MUGEN.backupRZK"); },
         nullptr,
         {"No backup was made in the place of \"{engine}/data/MUGEN.backupRZK\": something that "
          "is not a file, such as a link, stands there.",
          "Aucune sauvegarde n'a été faite à la place de \"{engine}/data/MUGEN.backupRZK\" : "
          "quelque chose qui n'est pas un fichier, comme un lien, s'y trouve.",
          "Nenhum backup foi feito no lugar de \"{engine}/data/MUGEN.backupRZK\": algo que não é "
          "um arquivo, como um link, está lá."}},
        {"an engine file that is a link out",
         linkOut("data/mugen.cfg", "data/mugen.cfg"),
         nullptr,
         {"\"{engine}/data/mugen.cfg\" is not read or written: it is a link to "
          "\"{outside}/data/mugen.cfg\", outside the engine folder.",
          "\"{engine}/data/mugen.cfg\" n'est ni lu ni écrit : c'est un lien vers "
          "\"{outside}/data/mugen.cfg\", hors du dossier de Mugen.",
          "\"{engine}/data/mugen.cfg\" não é lido nem gravado: é um link para "
          "\"{outside}/data/mugen.cfg\", fora da pasta do Mugen."}},
        {"an engine file that is a link that loops",
         [](Harness& h) {
             // The real file has to go first, as a link cannot be created over an existing name.
             // The target is relative, so it resolves in the link's own folder and names the link
             // itself.
             fs::remove(h.engine() / "data/mugen.cfg");
             fs::create_symlink("mugen.cfg", h.engine() / "data/mugen.cfg");
         },
         nullptr,
         {"\"{engine}/data/mugen.cfg\" is not read or written: the link "
          "\"{engine}/data/mugen.cfg\" loops, it leads back to itself.",
          "\"{engine}/data/mugen.cfg\" n'est ni lu ni écrit : le lien "
          "\"{engine}/data/mugen.cfg\" boucle, il ramène à lui-même.",
          "\"{engine}/data/mugen.cfg\" não é lido nem gravado: o link "
          "\"{engine}/data/mugen.cfg\" está em laço, leva de volta a si mesmo."}},
        {"an engine file in a folder that is a link out",
         linkOut("data", "data"),
         nullptr,
         {"\"{engine}/data/mugen.cfg\" is not read or written: the folder \"{engine}/data\" is a "
          "link to \"{outside}/data\", outside the engine folder.",
          "\"{engine}/data/mugen.cfg\" n'est ni lu ni écrit : le dossier \"{engine}/data\" est un "
          "lien vers \"{outside}/data\", hors du dossier de Mugen.",
          "\"{engine}/data/mugen.cfg\" não é lido nem gravado: a pasta \"{engine}/data\" é um "
          "link para \"{outside}/data\", fora da pasta do Mugen."}},
        {"a page whose file another page owns",
         [](Harness& h) { SetMotifLine(h, "FIGHT=", "SYSTEM.DEF"); },
         saveBoth,
         {"The Fight page was not saved: its file \"{engine}/data/system.def\" is the motif "
          "file, which only the System page saves. Give the Fight page a file of its own.",
          "La page Fight n'a pas été sauvée : son fichier \"{engine}/data/system.def\" est le "
          "fichier du motif, que seule la page System sauve. Donnez à la page Fight un fichier à "
          "elle.",
          "A página Fight não foi gravada: seu arquivo \"{engine}/data/system.def\" é o arquivo "
          "do motif, que só a página System grava. Dê à página Fight um arquivo próprio."}},
        {"a page whose file another page saved already",
         [](Harness& h) { SetMotifLine(h, "SELECT=", "FIGHT.DEF"); },
         saveBoth,
         {"The Fight page was not saved: its file \"{engine}/data/fight.def\" is the file of the "
          "Select page, which was saved already. Give the Fight page a file of its own.",
          "La page Fight n'a pas été sauvée : son fichier \"{engine}/data/fight.def\" est le "
          "fichier de la page Select, qui a déjà été sauvé. Donnez à la page Fight un fichier à "
          "elle.",
          "A página Fight não foi gravada: seu arquivo \"{engine}/data/fight.def\" é o arquivo da "
          "página Select, que já foi gravado. Dê à página Fight um arquivo próprio."}},
    };
    // In the same order as `texts`, since `set` indexes both.
    const char* languages[] = {"ING", "PORT", "PTBR"};
    for (const Case& c : cases) {
        for (int set = 0; set < 3; ++set) {
            SCOPED_TRACE(std::string(c.what) + ", " + languages[set]);
            Harness h(true, false);
            WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), languages[set]}));
            c.before(h);
            h.p().fire(ctl::MainWindow, Event::Show);
            // A nullptr in the table becomes an empty std::function, and calling an empty one
            // throws.
            if (c.after) c.after(h);
            std::string expected = W(c.texts[set]);
            Replace(expected, "{engine}", h.engine().string());
            Replace(expected, "{outside}", (h.dir.path() / "outside").string());
            Replace(expected, "{dir}", h.dir.path().string());
            // Counts exact matches instead of checking the size of the list, so other errors may
            // appear beside the expected one, but a repeat of it (2) or its absence (0) fails.
            size_t shown = 0;
            for (const std::string& e : h.platform.errors) shown += e == expected;
            EXPECT_EQ(shown, 1u) << expected << "\nshown:\n"
                                 << [&] {
                                        // Runs only when the expectation fails, since gtest
                                        // evaluates the streamed text just then; it lists what was
                                        // shown instead.
                                        std::string all;
                                        for (const std::string& e : h.platform.errors)
                                            all += e + "\n";
                                        return all;
                                    }();
        }
    }
}
