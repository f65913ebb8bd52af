#include "roster/roster_insert.h"

#include <utility>

#include "text/text.h"

namespace quarlen::roster {

namespace {
std::vector<std::string> fitted(const Grid& g, const std::vector<std::string>& cells) {
    std::vector<std::string> row(static_cast<size_t>(g.cols));
    for (size_t c = 0; c < row.size() && c < cells.size(); ++c) row[c] = cells[c];
    return row;
}

// One all-blank row below the header rows (a header row exists only before the first load).
bool emptyList(const Grid& g) {
    if (g.rowCount() - g.fixedRows != 1) return false;
    for (const auto& c : g.rows.back())
        if (!TrimAll(c).empty()) return false;
    return true;
}
}  // namespace

void InsertEntry(Grid& g, const std::vector<std::string>& cells) {
    if (g.rows.empty()) g.reset(1);
    int at = g.selected;
    if (at < g.fixedRows) at = g.fixedRows;
    if (at >= g.rowCount()) at = g.rowCount() - 1;
    if (emptyList(g)) {
        g.replaceRow(at, fitted(g, cells), false);
        return;
    }
    // Moving the rows down one by one is exactly an insertion before the selected row.
    g.insertRows(at, {fitted(g, cells)});
}

void InsertEntry(FormValues& v, const std::string& grid, const std::vector<std::string>& cells) {
    v.editGrid(grid, [&](Grid& g) { InsertEntry(g, cells); });
}

void InsertEntries(FormValues& v, const std::string& grid,
                   const std::vector<std::vector<std::string>>& entries) {
    v.editGrid(grid, [&](Grid& g) {
        for (const auto& cells : entries) InsertEntry(g, cells);
    });
}

std::vector<std::string> SelectedCells(const FormValues& v, const std::string& grid) {
    const Grid& g = v.grid(grid);
    std::vector<std::string> out(static_cast<size_t>(g.cols));
    for (int c = 0; c < g.cols; ++c) out[static_cast<size_t>(c)] = g.cell(c, g.selected);
    return out;
}

void SetSelectedCells(FormValues& v, const std::string& grid,
                      const std::vector<std::string>& cells) {
    v.editGrid(grid, [&](Grid& g) {
        if (g.selected < 0 || g.selected >= g.rowCount()) return;
        // The row keeps the line it was read from: its fields are rewritten there.
        g.replaceRow(g.selected, fitted(g, cells), true);
    });
}

}  // namespace quarlen::roster
