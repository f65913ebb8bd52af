#pragma once
// The roster insertion rule, shared by every way of adding an entry to the roster grid or
// the stage grid: the new entry lands at the selected row, the rows from there on move one
// down, and an addition to the empty list (one all-blank row) fills that row instead.
#include <string>
#include <vector>

#include "app/controls/roster.h"
#include "app/form_values.h"

namespace quarlen::roster {

// Columns of the roster grid.
enum RosterCol {
    ColName = 0,
    ColStage = 1,
    ColOrder = 2,
    ColPath = 3,
    ColMusic = 4,
    ColIncludeStage = 5
};
inline constexpr int kRosterCols = 6;
// Columns of the stage grid.
enum StageCol { StageColName = 0, StageColPath = 1 };
inline constexpr int kStageCols = 2;

// Inserts `cells` (in column order; missing cells are blank, extra ones dropped) at the
// grid's selected row. The selection index stays, so it highlights the new entry.
void InsertEntry(Grid& g, const std::vector<std::string>& cells);

// The same on a named grid of the values, redrawn once.
void InsertEntry(FormValues& v, ControlId grid, const std::vector<std::string>& cells);

// Many entries one after another, each inserted at the selected row by the rule above
// (so the last one ends up at the selected row), with a single redraw.
void InsertEntries(FormValues& v, ControlId grid, std::vector<std::vector<std::string>> entries);

// The cells of the selected row, and replacing them (the modify dialog's needs).
std::vector<std::string> SelectedCells(const FormValues& v, ControlId grid);
void SetSelectedCells(FormValues& v, ControlId grid, const std::vector<std::string>& cells);

}  // namespace quarlen::roster
