// Every fixture, demo and real-installation file of the four engine formats: loaded and
// saved, then loaded and saved again, gives the same bytes the second time, and loading it
// once more gives the same page values. The first save already gives the file back
// unchanged, whatever its line ends, byte-order mark, end-of-file character or last line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/motif.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "test_support.h"
#include "text/text.h"

using namespace quarlen;
using namespace quarlen::test;
namespace fs = std::filesystem;

namespace {

struct Format {
    const char* file;  // below the engine's data folder
    const char* page;
    std::vector<std::string> fixtures;  // below tests/data
};

const std::vector<Format>& Formats() {
    static const std::vector<Format> kFormats = {
        {"mugen.cfg",
         "Setup",
         {"setup/hand_edited.cfg", "setup/hand_edited_saved.cfg", "setup/design_saved.cfg"}},
        {"select.def", "Select", {"roster/messy.def", "roster/messy.saved.def"}},
        {"system.def", "System", {"motif/system_edges.def"}},
        {"fight.def", "Fight", {"motif/fight_partial.def"}},
    };
    return kFormats;
}

// Every value of the window, as text per control.
std::map<std::string, std::string> Values(Program& p) {
    std::map<std::string, std::string> out;
    const FormValues& v = p.values();
    for (const std::string& name : v.names()) {
        const Control& c = v.get(ControlId(name));
        std::ostringstream o;
        o << c.text << '|' << c.index << '|' << c.checked << '|';
        for (const auto& l : c.lines) o << l << '\n';
        for (int r = 0; r < c.grid.rowCount(); ++r)
            for (const auto& cell : c.grid.rowCells(r)) o << cell << '\t';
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

// The same text with other line ends, a byte-order mark, no end on its last line, an
// end-of-file character with bytes after it, or tabs around its keys.
std::vector<std::pair<std::string, std::string>> Variants(const std::string& bytes) {
    std::string lf, cr, tabs;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes.compare(i, 2, "\r\n") == 0) {
            lf += '\n';
            cr += '\r';
            tabs += "\t\r\n";
            ++i;
            continue;
        }
        lf += bytes[i];
        cr += bytes[i];
        tabs += bytes[i] == '=' ? std::string("\t=\t") : std::string(1, bytes[i]);
    }
    std::string unended = bytes;
    while (!unended.empty() && (unended.back() == '\n' || unended.back() == '\r'))
        unended.pop_back();
    return {{"LF", lf},
            {"CR", cr},
            {"BOM", "\xEF\xBB\xBF" + bytes},
            {"no final line end", unended},
            {"Ctrl-Z", bytes + "\x1A" + "[OPTIONS]\r\nLIFE=1\r\n\x1A"},
            {"tabs", tabs}};
}

// The sources to try for one format: fixtures and the demo file with their variants, and
// the corpus files.
std::vector<std::pair<std::string, std::string>> Sources(const Format& f) {
    std::vector<std::pair<std::string, std::string>> out;
    auto add = [&](const fs::path& file, bool vary) {
        std::string bytes = ReadBytes(file);
        out.push_back({file.string(), bytes});
        if (vary)
            for (auto& [what, variant] : Variants(bytes))
                out.push_back({file.string() + " (" + what + ")", std::move(variant)});
    };
    for (const auto& rel : f.fixtures) add(TestDataDir() / rel, true);
    add(ExamplesDir() / "mugen" / "data" / f.file, true);
    if (auto corpus = CorpusDir()) {
        for (const auto& e : fs::recursive_directory_iterator(*corpus)) {
            std::string name = LowerCase(e.path().filename().string());
            if (e.is_regular_file() && name == f.file) add(e.path(), false);
        }
    }
    return out;
}

}  // namespace

TEST(RoundTrip, SecondSaveGivesTheSameBytesAndTheSameValues) {
    int checked = 0;
    for (const Format& f : Formats()) {
        for (const auto& [source, bytes] : Sources(f)) {
            SCOPED_TRACE(source);
            Harness h;
            fs::path target = h.engine() / "data" / f.file;
            WriteBytes(target, bytes);
            auto loadAndSave = [&] {
                h.p().fire(ControlId("RoundTrip"), Event::Click);
                return ReadBytes(target);
            };
            h.p().on(ControlId("RoundTrip"), Event::Click, [&] {
                h.p().files().load(h.p(), ControlId(f.page));
                h.p().files().write(h.p(), ControlId(f.page));
            });
            std::string first = loadAndSave();
            EXPECT_TRUE(first == bytes) << "a save without an edit changed the file";
            std::string second = loadAndSave();
            auto values = Values(h.p());
            EXPECT_TRUE(second == first) << "the second save changed the file";
            h.p().files().load(h.p(), ControlId(f.page));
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
            for (auto& source : Sources(f)) sources.push_back(std::move(source));

    for (const auto& [what, bytes] : sources) {
        SCOPED_TRACE(what);
        Harness h;
        fs::path target = h.engine() / "data" / "select.def";
        WriteBytes(target, bytes);
        h.p().files().load(h.p(), ctl::Select);
        auto values = Values(h.p());
        h.p().files().write(h.p(), ctl::Select);
        EXPECT_TRUE(ReadBytes(target) == bytes) << "the save changed the file";
        h.p().files().load(h.p(), ctl::Select);
        EXPECT_EQ(Differences(values, Values(h.p())), "");
    }
    EXPECT_GE(sources.size(), 20u);
}

// Lines with the same key twice, a code the list does not know, keys before any header and
// an unknown header: all kept, and a value changed on the page goes to the line it was
// read from.
TEST(RoundTrip, RepeatedKeysKeepTheirLinesAndAnEditGoesWhereTheValueCameFrom) {
    struct Case {
        const char* file;
        std::string bytes;
        std::function<void(FormValues&)> edit;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"mugen.cfg", "life=1\r\n[Options]\r\nLife = 5\r\nLIFE\t=\t6\t; last wins\r\n",
         [](FormValues& v) { v.setText(ctl::EditOptLife, "7", Origin::User); },
         "life=1\r\n[Options]\r\nLife = 5\r\nLIFE\t=\t7\t; last wins\r\n"},
        // "9" is no depth: the page shows the first line's 16, but the engine reads the last
        // line, so that is where the player's choice goes.
        {"mugen.cfg", "[Video]\r\nDepth = 16\r\n[Video Win]\r\nDepth = 9\r\n",
         [](FormValues& v) { v.setIndex(ctl::ComboVidDepth, 3, Origin::User); },
         "[Video]\r\nDepth = 16\r\n[Video Win]\r\nDepth = 32\r\n"},
        {"system.def", "[Select Info]\nrows = 2\nRows = 3 ;x\n[Select Info]\nwrapping = 2\n",
         [](FormValues& v) {
             v.setText(ctl::SysSelEditRows, "4", Origin::User);
             v.setIndex(ctl::SysComboWrapping, 0, Origin::User);
         },
         "[Select Info]\nrows = 2\nRows = 4 ;x\n[Select Info]\nwrapping = 1\n"},
        {"fight.def", "[Files]\rsff = a.sff\rSFF = b.sff\r[Lifebar]\rx = 1",
         [](FormValues& v) { v.setText(ctl::FgtEditSff, "C.SFF"); },
         "[Files]\rsff = a.sff\rSFF = C.SFF\r[Lifebar]\rx = 1"},
    };
    for (const Format& f : Formats()) {
        for (const Case& c : cases) {
            if (c.file != std::string(f.file)) continue;
            SCOPED_TRACE(c.bytes);
            Harness h;
            fs::path target = h.engine() / "data" / f.file;
            WriteBytes(target, c.bytes);
            h.p().files().load(h.p(), ControlId(f.page));
            h.p().files().write(h.p(), ControlId(f.page));
            EXPECT_EQ(ReadBytes(target), c.bytes);
            c.edit(h.v());
            h.p().files().write(h.p(), ControlId(f.page));
            EXPECT_EQ(ReadBytes(target), c.expected);
            auto values = Values(h.p());
            h.p().files().load(h.p(), ControlId(f.page));
            EXPECT_EQ(Differences(values, Values(h.p())), "");
        }
    }
}
