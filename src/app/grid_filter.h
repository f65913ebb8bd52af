#pragma once
// Finding rows in a long list: a grid shows the rows whose name, folder or file holds the
// text the player typed (letter case and accents aside), optionally only the rows the roster
// check marked. Rows that do not match are hidden, never removed; the operations on a
// filtered grid act on the rows shown and selected.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/control_id.h"
#include "app/form_values.h"

namespace quarlen {

class Program;

// The text as a search compares it: letters in small letters and without their accents,
// from Windows-1252 bytes or UTF-8 ("Ébène" and "EBENE" both give "ebene").
std::string FoldForSearch(std::string_view text);

// The rows below the header rows that a filter keeps, ascending: one of `columns` holds
// `folded` (a FoldForSearch text; empty holds everywhere), and `keep` (when given) says yes.
std::vector<int> FilterRows(const Grid& g, const std::vector<int>& columns, std::string_view folded,
                            const std::function<bool(int)>& keep = {});

// A grid's filter as the program keeps it. The controls are the filter field, the "only
// marked" switch and the caption that counts the rows; none of them is an edit.
struct GridFilterSetup {
    ControlId grid, field, onlyMarked, count;
    std::vector<int> columns;                   // the cells the text is looked for in
    std::function<bool(Program&, int)> marked;  // the rows "only marked" keeps
};
// Defines the filter's controls and hooks; after this the grid follows its filter.
void AddGridFilter(Program& p, GridFilterSetup setup);

// The rows the grid shows, ascending, header rows included; every row without a filter.
const std::vector<int>& ShownRows(Program& p, ControlId grid);
// Changes whenever the rows shown may have changed (a window then shows them again).
unsigned ShownRevision(Program& p, ControlId grid);
bool IsFiltered(Program& p, ControlId grid);
// The selected rows that are shown, ascending: what the operations act on.
std::vector<int> ShownSelection(Program& p, ControlId grid);
// The list buttons on a grid that may be filtered, each one edit: they act on the rows shown
// and selected, and a move passes the next row shown.
bool MoveShownSelection(Program& p, ControlId grid, int by);
bool DeleteShownSelection(Program& p, ControlId grid);
// A drop of rows dragged within the grid: they move, in their order, to stand above row
// `before` (past the last row: at the end), as one edit the player can undo.
bool DropRows(Program& p, ControlId grid, std::vector<int> rows, int before);
// The rows marked by the check changed: grids showing only marked rows look again.
void MarksChanged(Program& p);

}  // namespace quarlen
