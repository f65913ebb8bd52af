/*
 * Carries one roster check from the pages to the marks and texts that show its findings. A click
 * on the check button reaches StartCheck, which runs an installed check or falls back to CheckNow:
 * copy the pages, run the check on the copy, store the result. StoreCheck files each row problem
 * under the contents of its row, and the row queries build the same kind of key from the live grid
 * to find it again. The stored input and report belong together, because a problem's row number is
 * an index into that input. The report texts come from the same problems, grouped by kind.
 */
#include "roster/check_program.h"

#include <algorithm>
#include <optional>

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "app/grid_filter.h"
#include "app/program.h"
#include "platform/files.h"
#include "platform/places.h"
#include "roster/roster_insert.h"
#include "text/encoding.h"
#include "text/text.h"

namespace quarlen::roster {

namespace {

// The kinds' texts are the phrases "check.<name>".
const char* const kKindNames[kCheckKinds] = {
    "EngineFileMissing",      "CharMissing",     "CharUnreadable",    "CharIncompatible",
    "StageMissing",           "MusicMissing",    "ExtraStageMissing", "ExtraStageUnreadable",
    "ExtraStageIncompatible", "ResourceMissing", "CharTwice",
};

// The report's controls: name and design caption.
const std::pair<const char*, const char*> kControls[] = {
    {"btCheck", "Verificar"},
    {"TfCheck", "Verificação"},
    {"TfCheck.BitBtn1", "Fechar"},
    {"TfCheck.None", "Nenhum problema encontrado"},
    {"TfCheck.Running", "Verificando..."},
};

// The separator keeps neighbouring cells apart: entry "ab" with an empty stage and entry "a" with
// stage "b" would otherwise give the same key.
std::string rosterKey(const CheckRow& r) {
    return r.entry + '\x1f' + r.stage + '\x1f' + r.music;
}

// The values follow CheckRow's field order (entry, stage, music), which is not the order of the
// grid's columns (3, 1, 4).
CheckRow rowOf(const Grid& g, int row) {
    return {g.cell(ColPath, row), g.cell(ColStage, row), g.cell(ColMusic, row)};
}

// The key a problem's row had when it was checked, and the grid it belongs to.
std::optional<ControlId> gridOf(const CheckProblem& problem) {
    if (problem.place == CheckPlace::Roster) return ctl::RosterGrid;
    if (problem.place == CheckPlace::Stages) return ctl::StageGrid;
    // Problems of the engine files lie on no grid, so ProblemRow answers -1 for them.
    return std::nullopt;
}

// Builds a live row's key. It must stay in step with checkedKey, or marks no longer match their
// rows.
std::string keyAt(const Grid& g, ControlId grid, int row) {
    if (grid == ctl::RosterGrid) return rosterKey(rowOf(g, row));
    return g.cell(StageColPath, row);
}

std::string checkedKey(const CheckInput& in, const CheckProblem& problem) {
    // A row of -1 becomes a huge unsigned value here, so it fails both size tests below and gives
    // an empty key.
    size_t row = static_cast<size_t>(problem.row);
    if (problem.place == CheckPlace::Roster && row < in.roster.size())
        return rosterKey(in.roster[row]);
    if (problem.place == CheckPlace::Stages && row < in.stages.size()) return in.stages[row];
    return {};
}

CheckResults& results(Program& p) {
    return p.ext<CheckResults>();
}

// Rows count from 0 in the code and from 1 in the text: row 0 reads as 1.
std::string rowWord(const FormValues& v, int row) {
    return Tr(v, "check.row", {std::to_string(row + 1)});
}

// The engine files a report names, as on disk.
struct ShownFiles {
    std::string select, motif, fight, cfg;
    explicit ShownFiles(const CheckInput& in) {
        ResolutionScope folders;
        auto shown = [&in](const std::string& file) {
            return DisplayPathBelow(in.mugenDir, in.mugenDir + file);
        };
        select = shown(in.selectFile);
        motif = shown(in.motifFile);
        fight = shown(in.fightFile);
        cfg = shown("data\\mugen.cfg");
    }
};

// The file and the place in it that names the problem's file. A roster row's entry is
// quoted as the roster has it.
std::string where(const FormValues& v, const CheckInput& in, const ShownFiles& files,
                  const CheckProblem& problem) {
    // A missing file is reported where it is named, so the key "MOTIF" leads to mugen.cfg and
    // "FIGHT" to the motif file, while other keys lie in the motif or fight file itself.
    switch (problem.place) {
        case CheckPlace::Roster: {
            std::string entry = static_cast<size_t>(problem.row) < in.roster.size()
                                    ? in.roster[static_cast<size_t>(problem.row)].entry
                                    : std::string();
            return files.select + ", [Characters] " + rowWord(v, problem.row) + " (" + entry + ")";
        }
        case CheckPlace::Stages:
            return files.select + ", [ExtraStages] " + rowWord(v, problem.row);
        case CheckPlace::Select:
            return files.motif + ", SELECT";
        case CheckPlace::Motif:
            return problem.key == "MOTIF" ? files.cfg + ", MOTIF"
                                          : files.motif + ", " + problem.key;
        case CheckPlace::Fight:
            return problem.key == "FIGHT" ? files.motif + ", FIGHT"
                                          : files.fight + ", " + problem.key;
    }
    return {};
}

}  // namespace

// The result holds only copied values, so RunCheck needs neither the program nor its pages
// afterwards.
CheckInput TakeCheckInput(Program& p) {
    const FormValues& v = p.values();
    auto text = [&v](ControlId control) {
        // A control that is not defined counts as empty text.
        return v.has(control) ? TrimAll(v.text(control)) : std::string();
    };
    CheckInput in;
    in.mugenDir = p.state().MugenDir;
    in.selectFile = "data\\" + text(ctl::SysEditSelect);
    // The motif's text already starts at the engine folder, unlike the roster and fight file
    // names, which get their data folder put in front.
    in.motifFile = text(ctl::EditOptMotif);
    in.fightFile = "DATA\\" + text(ctl::SysEditFight);
    const auto& loads = p.state().completeLoad;
    in.motifLoaded = loads.count(ctl::System) != 0;
    in.fightLoaded = loads.count(ctl::Fight) != 0;

    const Grid& chars = v.grid(ctl::RosterGrid);
    in.roster.reserve(static_cast<size_t>(chars.rowCount()));
    // Blank rows are copied too, so an index into in.roster equals the grid row that a problem
    // reports.
    for (int r = 0; r < chars.rowCount(); ++r) in.roster.push_back(rowOf(chars, r));
    const Grid& stages = v.grid(ctl::StageGrid);
    in.stages.reserve(static_cast<size_t>(stages.rowCount()));
    for (int r = 0; r < stages.rowCount(); ++r) in.stages.push_back(stages.cell(StageColPath, r));

    enum { Other, Font, Music };
    // Adds one named file. An undefined control adds nothing, but a defined one with empty text
    // still adds an entry.
    auto named = [&](std::vector<NamedFile>& out, const std::string& control,
                     const std::string& key, int kind = Other) {
        if (v.has(ControlId(control)))
            out.push_back({key, v.text(ControlId(control)), kind == Font, kind == Music});
    };
    named(in.motifFiles, "SysEditSpr", "SPR");
    named(in.motifFiles, "SysEditSnd", "SND");
    for (int k = 1; k <= 9; ++k)
        named(in.motifFiles, "SysEditFont" + std::to_string(k), "FONT" + std::to_string(k), Font);
    named(in.motifFiles, "SysEditTitleMusic", "TITLE.BGM", Music);
    named(in.motifFiles, "SysEditSelectMusic", "SELECT.BGM", Music);
    named(in.motifFiles, "SysEditVsMusic", "VS.BGM", Music);
    named(in.fightFiles, "FgtEditSff", "SFF");
    named(in.fightFiles, "FgtEditSnd", "SND");
    for (int k = 1; k <= 9; ++k)
        named(in.fightFiles, "FgtEditFont" + std::to_string(k), "FONT" + std::to_string(k), Font);
    named(in.fightFiles, "FgtEditSffFx", "FIGHTFX.SFF");
    named(in.fightFiles, "FgtEditAirFx", "FIGHTFX.AIR");
    named(in.fightFiles, "FgtEditCommonSnd", "COMMON.SND");
    return in;
}

const CheckResults& LastCheck(Program& p) {
    return results(p);
}

// The input must be the one the report was made from, since the keys of the marks are read from
// its rows.
void StoreCheck(Program& p, std::shared_ptr<const CheckInput> input, CheckReport report) {
    CheckResults& r = results(p);
    r.input = std::move(input);
    r.report = std::move(report);
    r.done = true;
    // The old marks are indexes into the report just replaced, so they go before new ones are
    // filed.
    r.rosterMarks.clear();
    r.stageMarks.clear();
    // Rows with equal contents share one key, so its list gathers the findings of them all. Engine
    // file problems get no mark.
    for (size_t i = 0; i < r.report.problems.size(); ++i) {
        const CheckProblem& problem = r.report.problems[i];
        if (problem.place == CheckPlace::Roster)
            r.rosterMarks[checkedKey(*r.input, problem)].push_back(i);
        else if (problem.place == CheckPlace::Stages)
            r.stageMarks[checkedKey(*r.input, problem)].push_back(i);
    }
    // This comes after both maps are filled, because the grids' filters ask RowMarked, which reads
    // them.
    MarksChanged(p);
    // Told on the check's button, so what shows a row's findings (the character card) looks
    // again.
    p.values().touch(ctl::RosterCheckButton);
}

void CheckNow(Program& p) {
    auto input = std::make_shared<const CheckInput>(TakeCheckInput(p));
    CheckReport report = RunCheck(*input);
    StoreCheck(p, std::move(input), std::move(report));
}

// Looks the row up by its present contents, so an edited row has no findings until the next check.
// Before the first check the answer is empty.
RowMark RowProblems(Program& p, ControlId grid, int row) {
    const CheckResults& r = results(p);
    RowMark mark;
    if (!r.done) return mark;
    bool roster = grid == ctl::RosterGrid;
    const auto& marks = roster ? r.rosterMarks : r.stageMarks;
    if (marks.empty()) return mark;
    const Grid& g = p.values().grid(grid);
    if (row < 0 || row >= g.rowCount()) return mark;
    auto it = marks.find(keyAt(g, roster ? ctl::RosterGrid : ctl::StageGrid, row));
    if (it == marks.end()) return mark;
    for (size_t i : it->second) {
        // If rows 1 and 4 have equal contents, the note made for row 4 (otherRow 1) is found for
        // row 1 as well and is skipped there.
        const CheckProblem& problem = r.report.problems[i];
        // A character listed twice is a note on its later rows only.
        if (problem.kind == CheckKind::CharTwice && row == problem.otherRow) continue;
        if (!mark.text.empty()) mark.text += "\n";
        mark.text += ProblemText(p.values(), problem);
        if (!IsNote(problem.kind)) mark.error = true;
    }
    return mark;
}

// Decides as RowProblems does, without building text. A change to the rule for repeated characters
// must be made in both, or the filter and the shown findings disagree.
bool RowMarked(Program& p, ControlId grid, int row) {
    const CheckResults& r = results(p);
    if (!r.done) return false;
    const bool roster = grid == ctl::RosterGrid;
    const auto& marks = roster ? r.rosterMarks : r.stageMarks;
    const Grid& g = p.values().grid(grid);
    if (marks.empty() || row < 0 || row >= g.rowCount()) return false;
    auto it = marks.find(keyAt(g, roster ? ctl::RosterGrid : ctl::StageGrid, row));
    if (it == marks.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](size_t i) {
        const CheckProblem& problem = r.report.problems[i];
        return !(problem.kind == CheckKind::CharTwice && row == problem.otherRow);
    });
}

// The problem must come from the stored report, because its key is read from the stored input.
int ProblemRow(Program& p, const CheckProblem& problem) {
    std::optional<ControlId> grid = gridOf(problem);
    const CheckResults& r = results(p);
    if (!grid || !r.input) return -1;
    const Grid& g = p.values().grid(*grid);
    std::string key = checkedKey(*r.input, problem);
    // Its own row when it is still there, else the nearest row holding the same entry.
    for (int d = 0; d < g.rowCount(); ++d) {
        // Searches outwards, the upper row first: for row 5 it tries 5, 4, 6, 3, 7 and so on.
        for (int at : {problem.row - d, problem.row + d}) {
            if (at >= 0 && at < g.rowCount() && keyAt(g, *grid, at) == key) return at;
            // At distance 0 both candidates are the same row, so one look is enough.
            if (d == 0) break;
        }
    }
    return -1;
}

void SelectProblem(Program& p, const CheckProblem& problem) {
    FormValues& v = p.values();
    // Shows `page` in the page control `control`, whose items are its pages' names.
    auto show = [&v](ControlId control, ControlId page) {
        // An absent page control or an unlisted page leaves the display as it is.
        if (!v.has(control)) return;
        const auto& items = v.get(control).items;
        auto at = std::find(items.begin(), items.end(), page.name());
        if (at != items.end()) v.setIndex(control, static_cast<int>(at - items.begin()));
    };
    switch (problem.place) {
        case CheckPlace::Motif:
            // Opens the page that holds the naming value, not the named file's own page.
            show(ctl::MainPages, problem.key == "MOTIF" ? ctl::Setup : ctl::System);
            return;
        case CheckPlace::Fight:
            show(ctl::MainPages, problem.key == "FIGHT" ? ctl::System : ctl::Fight);
            return;
        case CheckPlace::Select:
            show(ctl::MainPages, ctl::System);
            return;
        case CheckPlace::Roster:
        case CheckPlace::Stages:
            break;
    }
    show(ctl::MainPages, ctl::Select);
    bool roster = problem.place == CheckPlace::Roster;
    show(ctl::SelectPages, roster ? ctl::Characters : ctl::Stages);
    int row = ProblemRow(p, problem);
    // When the entry is gone from the grid, its page is shown but the selection stays.
    if (row >= 0) v.setSelectedRow(ControlId(roster ? ctl::RosterGrid : ctl::StageGrid), row);
}

std::string KindCaption(const FormValues& v, CheckKind kind) {
    // The kind's number indexes kKindNames, so that table must keep the order of the enum:
    // CharMissing is 1 and gives "check.CharMissing".
    return Tr(v, std::string("check.") + kKindNames[static_cast<int>(kind)]);
}

std::string ProblemText(const FormValues& v, const CheckProblem& problem) {
    std::string text = KindCaption(v, problem.kind) + ": " +
                       (problem.shown.empty() ? problem.file : problem.shown);
    // Row 0 is a real row, so only a negative otherRow means there is none.
    if (problem.otherRow >= 0) text += " (" + rowWord(v, problem.otherRow) + ")";
    return text;
}

// The pointers lead into `report`, which must outlive the returned list and stay unchanged
// meanwhile.
std::vector<const CheckProblem*> GroupedProblems(const CheckReport& report) {
    std::vector<const CheckProblem*> out;
    out.reserve(report.problems.size());
    for (const CheckProblem& problem : report.problems) out.push_back(&problem);
    // A stable sort keeps problems of one kind in the order found.
    std::stable_sort(out.begin(), out.end(), [](const CheckProblem* a, const CheckProblem* b) {
        return static_cast<int>(a->kind) < static_cast<int>(b->kind);
    });
    return out;
}

std::vector<std::string> ReportLines(const FormValues& v, const CheckInput& in,
                                     const CheckReport& report) {
    std::vector<std::string> lines;
    // The engine files' display paths are worked out once here and shared by the lines.
    const ShownFiles files(in);
    for (const CheckProblem* problem : GroupedProblems(report)) {
        std::string line = IsNote(problem->kind) ? Tr(v, "check.note") + ": " : "";
        lines.push_back(line + where(v, in, files, *problem) + ": " + ProblemText(v, *problem));
    }
    return lines;
}

std::string ReportSummary(const FormValues& v, const CheckReport& report) {
    // A report holding only notes is not empty, so it gets the summary with 0 errors.
    if (report.problems.empty()) return v.text(ctl::RosterCheckClean);
    return Tr(v, "check.summary",
              {std::to_string(report.errors()), std::to_string(report.notes())});
}

void RegisterRosterCheck(Program& p) {
    FormValues& v = p.values();
    for (const auto& [control, design] : kControls) v.defineCaption(ControlId(control), W(design));
    // StartCheck looks for an installed check at each click, so a window may put one in after this
    // registration.
    p.on(ctl::RosterCheckButton, Event::Click, [&p] { StartCheck(p); });
}

void StartCheck(Program& p) {
    auto check = p.ext<CheckRunning>().check;  // a copy: the check may replace it
    if (check)
        check();
    else
        CheckNow(p);
}

// The function is copied before the call, so it may replace itself while running.
void RosterLoaded(Program& p) {
    auto told = p.ext<CheckRunning>().rosterLoaded;
    if (told) told();
}

}  // namespace quarlen::roster
