#include "roster/roster_insert.h"

#include <utility>

#include "app/grid_edit.h"

namespace quarlen::roster {

namespace {
std::vector<std::string> fitted(const Grid& g, const std::vector<std::string>& cells) {
    std::vector<std::string> row(static_cast<size_t>(g.cols));
    for (size_t c = 0; c < row.size() && c < cells.size(); ++c) row[c] = cells[c];
    return row;
}
}  // namespace

void InsertEntry(Grid& g, const std::vector<std::string>& cells) {
    InsertAtSelection(g, cells);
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
