#pragma once
// The roster check as the program runs it: what it copies from the pages, where its last
// result is kept, how that result marks the grids' rows and finds them again, and the
// report's text in the captions the window shows.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/control_id.h"
#include "roster/check.h"

namespace quarlen {
class Program;
class FormValues;
}  // namespace quarlen

namespace quarlen::roster {

// What the check needs from the pages, copied so the check can run on another thread.
CheckInput TakeCheckInput(Program& p);

// The last check's result, kept by the program. Marks follow the rows' contents, so a row
// keeps its mark when it moves and a changed row loses it until the next check.
struct CheckResults {
    std::shared_ptr<const CheckInput> input;
    CheckReport report;
    bool done = false;
    std::unordered_map<std::string, std::vector<size_t>> rosterMarks, stageMarks;
};
const CheckResults& LastCheck(Program& p);
// Keeps a finished check's result (a window then repaints the grids' marks).
void StoreCheck(Program& p, std::shared_ptr<const CheckInput> input, CheckReport report);
// Runs the check at once and keeps its result (what the button does without a window).
void CheckNow(Program& p);

// How the check runs, in p.ext<CheckRunning>(): `check` is the button's work (a window
// puts in one that runs off its thread), `rosterLoaded` is told after each load of the
// roster file (nothing without a window). An empty one means the default.
struct CheckRunning {
    std::function<void()> check;
    std::function<void()> rosterLoaded;
};
void StartCheck(Program& p);    // what "btCheck" does
void RosterLoaded(Program& p);  // told by the roster file's load

// The problems of one row of the roster or stage grid, one line each in the chosen caption
// set; empty when the row has none. `error` tells whether one of them is more than a note.
struct RowMark {
    std::string text;
    bool error = false;
};
RowMark RowProblems(Program& p, ControlId grid, int row);
// Whether the last check found anything on the row (what "only marked rows" keeps).
bool RowMarked(Program& p, ControlId grid, int row);

// The grid row a problem stands on now (its own row, or where its entry has moved), or -1.
int ProblemRow(Program& p, const CheckProblem& problem);
// Shows the problem's page and selects its row.
void SelectProblem(Program& p, const CheckProblem& problem);

// Texts of the report, in the chosen caption set.
std::string KindCaption(const FormValues& v, CheckKind kind);
std::string ProblemText(const FormValues& v, const CheckProblem& problem);  // reason and file
// One line per problem, grouped by kind: the file and the row, then the reason.
std::vector<std::string> ReportLines(const FormValues& v, const CheckInput& in,
                                     const CheckReport& report);
std::string ReportSummary(const FormValues& v, const CheckReport& report);

// The problems' order in a report: by kind, then as found.
std::vector<const CheckProblem*> GroupedProblems(const CheckReport& report);

// "btCheck" on the Select page and the report's captions.
void RegisterRosterCheck(Program& p);

}  // namespace quarlen::roster
