#pragma once
// The row editing every list of the program shares (the roster, the stages, the addons):
// move the selected row, delete it, insert at it, sort. A grid's header rows (`fixedRows`,
// only before its first load) stay where they are: nothing moves, deletes or sorts them and
// no row goes above them; one row is always left below them. Each row's source travels with
// it, so a save still finds the lines each row was read from.
//
// Each operation tells whether the grid changed. On a grid of the values, one that finds
// nothing to do (a move at the end, a sort of sorted rows) is neither redrawn nor recorded
// as an edit.
#include <string>
#include <utility>
#include <vector>

#include "app/form_values.h"

namespace quarlen {

// The header rows in effect: `fixedRows`, leaving at least one row below them.
int HeaderRows(const Grid& g);
// Nothing but one blank row below the header rows: the list is empty.
bool IsEmptyBelowHeaders(const Grid& g);

// Swaps the selected row with the one `by` rows away (-1 up, +1 down); the selection goes
// with it. Past the ends or into the header rows nothing moves.
bool MoveSelectedRow(Grid& g, int by);
// Removes the selected row; the selection keeps its place, or takes the new last row. The
// last row below the header rows is blanked instead and no longer has a source.
bool DeleteSelectedRow(Grid& g);
// Puts `row` (fitted to the columns) at the selected row, below the header rows, moving the
// rows from there down one; into an empty list it fills the blank row. The selection index
// stays, so it shows the new row. Returns where the row went.
int InsertAtSelection(Grid& g, std::vector<std::string> row);
// Orders the rows below the header rows by their cells joined with "  |  ", in the collation
// order, and trims every cell (the key is taken before the trim). Rows move whole, so a
// cell holding "|" stays in its own cell; the selection index stays. With one row nothing
// changes, not even the trim. `sortedKeys` (when given, and there are rows to sort) gets the
// keys in their new order.
bool SortRows(Grid& g, std::vector<std::string>* sortedKeys = nullptr);

// Operations on several rows at once (the rows the player selected, as far as they are
// shown). `rows` are grid rows in any order; rows out of the grid or among the header rows
// are left out. Rows keep their sources, and after a move the moved rows stay selected.
//
// Moves the rows one step up (`by` -1) or down (+1) among `among`, the rows the window
// shows (empty: every row below the header rows): each moved row passes the nearest shown
// row that does not move, rows not shown keep their places, and a block at the end stays.
bool MoveRows(Grid& g, std::vector<int> rows, int by, const std::vector<int>& among = {});
// Moves the rows, in their order, to stand just above row `before` (past the last row: at
// the end), as a drop does.
bool MoveRowsTo(Grid& g, std::vector<int> rows, int before);
// Removes the rows. The selection takes the row that came up into the first one's place
// (or the new last row). When no row would be left below the header rows, one blank row
// without a source stays.
bool DeleteRows(Grid& g, std::vector<int> rows);
// Sets the same cells (column, text) in every one of the rows; each row keeps its source.
using CellValues = std::vector<std::pair<int, std::string>>;
bool SetCells(Grid& g, const std::vector<int>& rows, const CellValues& cells);

// The same on a grid of the values, each one edit and one redraw.
bool MoveSelectedRow(FormValues& v, ControlId grid, int by);
bool DeleteSelectedRow(FormValues& v, ControlId grid);
int InsertAtSelection(FormValues& v, ControlId grid, std::vector<std::string> row);
bool SortRows(FormValues& v, ControlId grid, std::vector<std::string>* sortedKeys = nullptr);
bool MoveRows(FormValues& v, ControlId grid, std::vector<int> rows, int by,
              const std::vector<int>& among = {});
bool MoveRowsTo(FormValues& v, ControlId grid, std::vector<int> rows, int before);
bool DeleteRows(FormValues& v, ControlId grid, std::vector<int> rows);
bool SetCells(FormValues& v, ControlId grid, const std::vector<int>& rows, const CellValues& cells);

}  // namespace quarlen
