// What the error box says: a bad number names the file, the section, the key and the value as
// written; a failed write names the file as it is on disk and the reason; both in the caption
// set shown.
#include <gtest/gtest.h>

#include <filesystem>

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
    size_t end = text.find("\r\n[", at + 1);
    text.replace(at, end - at, sound);
    WriteBytes(cfg, text);
    WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), language}));
    h.p().fire("TfMain", Event::Show);
}

}  // namespace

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
        ASSERT_EQ(h.platform.errors.size(), 1u);
        EXPECT_EQ(h.platform.errors[0], message);
        EXPECT_EQ(h.v().text("EditSndWavVol"), "80");  // read up to the bad line
    }
}

TEST(Messages, TheLineReaderPlacesABadNumberWhereverTheParserMeetsIt) {
    ReaderSettings rs;
    rs.headers.push_back({"[OPTIONS]", "OPTIONS", nullptr});
    rs.parser = [](const std::string&, const std::string& line) {
        if (line.find('=') != std::string::npos) StrToInt(line.substr(line.find('=') + 1));
    };
    try {
        ReadEngineText("; top\r\n[Options]\nLife= 100\r\n life =  1O0 \r\n", rs, "\\M\\x.cfg");
        FAIL() << "no error";
    } catch (const InvalidNumber& e) {
        ASSERT_TRUE(e.place());
        EXPECT_EQ(e.place()->file, "\\M\\x.cfg");
        EXPECT_EQ(e.place()->section, "[Options]");
        EXPECT_EQ(e.place()->key, "life");
        EXPECT_EQ(e.place()->value, "1O0");
        EXPECT_STREQ(e.what(), "\\M\\x.cfg, [Options] life = 1O0: not a whole number");
    }
}

TEST(Messages, AFailedWriteNamesThePathOnDiskAndTheReasonInTheSetShown) {
    const std::pair<const char*, const char*> cases[] = {
        {"ING", "Cannot write \"%s\" (the file is read-only)"},
        {"PTBR", "Não foi possível gravar \"%s\" (o arquivo é somente leitura)"},
    };
    for (const auto& [language, pattern] : cases) {
        SCOPED_TRACE(language);
        Harness h(true, false);
        WriteBytes(h.dir.path() / "rzk.cfg", Crlf({h.mugenDir(), language}));
        h.p().fire("TfMain", Event::Show);
        fs::path cfg = h.engine() / "data" / "mugen.cfg";
        fs::permissions(cfg, fs::perms::owner_read | fs::perms::group_read);
        h.p().fire("btSave", Event::Click);
        fs::permissions(cfg, fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_FALSE(h.platform.errors.empty());
        std::string expected = W(pattern);
        expected.replace(expected.find("%s"), 2, cfg.string());
        EXPECT_EQ(h.platform.errors[0], expected);
    }
}
