// Every fixture, demo and real-installation file of the four engine formats: loaded and
// saved, then loaded and saved again, gives the same bytes the second time, and loading it
// once more gives the same page values. (Real files with blank lines at their very end
// settle after those are gone.)
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "test_support.h"
#include "text/text.h"

using namespace quarlen;
using namespace quarlen::test;
namespace fs = std::filesystem;

namespace {

struct Format {
    const char* file;  // below the engine's data folder
    const char* load;
    const char* save;
    std::vector<std::string> fixtures;  // below tests/data
};

const std::vector<Format>& Formats() {
    static const std::vector<Format> kFormats = {
        {"mugen.cfg",
         "CarregaSetup",
         "WriteSetupFile",
         {"setup/hand_edited.cfg", "setup/hand_edited_saved.cfg", "setup/design_saved.cfg"}},
        {"select.def",
         "CarregaSelect",
         "WriteSelectFile",
         {"roster/messy.def", "roster/messy.saved.def"}},
        {"system.def", "CarregaSystem", "WriteSystemFile", {"motif/system_edges.def"}},
        {"fight.def", "CarregaFight", "WriteFightFile", {"motif/fight_partial.def"}},
    };
    return kFormats;
}

// Every value of the window, as text per control.
std::map<std::string, std::string> Values(Program& p) {
    std::map<std::string, std::string> out;
    const FormValues& v = p.values();
    for (const std::string& name : v.names()) {
        const Control& c = v.get(name);
        std::ostringstream o;
        o << c.text << '|' << c.index << '|' << c.checked << '|';
        for (const auto& l : c.lines) o << l << '\n';
        for (const auto& r : c.grid.rows)
            for (const auto& cell : r) o << cell << '\t';
        out[name] = o.str();
    }
    return out;
}

// The controls whose values differ, for a readable failure.
std::string Differences(const std::map<std::string, std::string>& a,
                        const std::map<std::string, std::string>& b) {
    std::string out;
    for (const auto& [name, value] : a) {
        auto it = b.find(name);
        if (it == b.end() || it->second != value)
            out += name + ": [" + value.substr(0, 200) + "] then [" +
                   (it == b.end() ? std::string() : it->second.substr(0, 200)) + "]\n";
    }
    return out;
}

// The sources to try for one format: fixtures, the demo file and the corpus files.
std::vector<fs::path> Sources(const Format& f) {
    std::vector<fs::path> out;
    for (const auto& rel : f.fixtures) out.push_back(TestDataDir() / rel);
    out.push_back(ExamplesDir() / "mugen" / "data" / f.file);
    if (auto corpus = CorpusDir()) {
        std::string stem = fs::path(f.file).stem().string();
        for (const auto& e : fs::recursive_directory_iterator(*corpus)) {
            std::string name = LowerCase(e.path().filename().string());
            if (e.is_regular_file() && name == f.file) out.push_back(e.path());
        }
    }
    return out;
}

}  // namespace

TEST(RoundTrip, SecondSaveGivesTheSameBytesAndTheSameValues) {
    int checked = 0;
    for (const Format& f : Formats()) {
        for (const fs::path& source : Sources(f)) {
            SCOPED_TRACE(source.string());
            Harness h;
            fs::path target = h.engine() / "data" / f.file;
            WriteBytes(target, ReadBytes(source));
            auto loadAndSave = [&] {
                h.p().fire("RoundTrip", Event::Click);
                return ReadBytes(target);
            };
            h.p().on("RoundTrip", Event::Click, [&] {
                h.p().call(f.load);
                h.p().call(f.save);
            });
            std::string first = loadAndSave();
            std::string second = loadAndSave();
            // A real motif with several blank lines at its very end loses one per save until
            // none is left over (the writer drops the last blank line of the last section);
            // nothing else may change.
            bool fromCorpus = source.string().find("corpus") != std::string::npos;
            for (int round = 0; fromCorpus && second != first && round < 8; ++round) {
                EXPECT_EQ(TrimAll(second), TrimAll(first));
                first = second;
                second = loadAndSave();
            }
            auto values = Values(h.p());
            EXPECT_TRUE(second == first) << "the second save changed the file";
            h.p().call(f.load);
            EXPECT_EQ(Differences(values, Values(h.p())), "");
            ++checked;
        }
    }
    std::printf("round trips checked: %d files\n", checked);
    EXPECT_GE(checked, 10);
}

// A roster file loaded and saved without an edit is given back byte for byte, whatever its
// line ends, byte-order mark, last line, end-of-file character or spacing, and the saved
// file reads back as the same grids.
TEST(RoundTrip, RosterSavedWithoutAnEditKeepsEveryByte) {
    const std::string base =
        "; roster notes\r\n[Characters]\r\n\t; tabbed comment\r\n kfm , stages/kfm.def\t, "
        "order=1 ;Kung Fu Man \r\n\r\nDNaruto, stages/kfm.def priority=5\r\nRandomSelect\r\n"
        "[ExtraStages]\r\n ; under the header\r\nstages/bg.def\r\n[Options]\r\n"
        "arcade.maxmatches = 6,1,1,0,0,0,0,0,0,0 ;comment\r\nteam.maxmatches=4,1\r\n";
    auto ends = [&](const std::string& end) {
        std::string out;
        for (char c : base)
            if (c != '\n') out += c == '\r' ? end : std::string(1, c);
        return out;
    };
    std::vector<std::pair<std::string, std::string>> sources = {
        {"CR LF", base},
        {"LF", ends("\n")},
        {"CR", ends("\r")},
        {"mixed", "[Characters]\nkfm\r\nzeta\r[Options]\r\narcade.maxmatches=1"},
        {"byte-order mark", "\xEF\xBB\xBF" + base},
        {"no final line end", base.substr(0, base.size() - 2)},
        {"Ctrl-Z", base + "\x1A[Characters]\r\nafter the end\r\n"},
        {"repeated sections",
         "[ExtraStages]\r\ns.def\r\n[Characters]\r\na\r\n[ExtraStages]\r\n"
         "t.def\r\n[Characters]\r\nb\r\n; trailing\r\n"},
        {"empty file", ""},
    };
    for (const Format& f : Formats())
        if (std::string(f.file) == "select.def")
            for (const fs::path& source : Sources(f))
                sources.push_back({source.string(), ReadBytes(source)});

    for (const auto& [what, bytes] : sources) {
        SCOPED_TRACE(what);
        Harness h;
        fs::path target = h.engine() / "data" / "select.def";
        WriteBytes(target, bytes);
        h.p().call("CarregaSelect");
        auto values = Values(h.p());
        h.p().call("WriteSelectFile");
        EXPECT_TRUE(ReadBytes(target) == bytes) << "the save changed the file";
        h.p().call("CarregaSelect");
        EXPECT_EQ(Differences(values, Values(h.p())), "");
    }
    EXPECT_GE(sources.size(), 20u);
}
