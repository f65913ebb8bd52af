#include "roster/roster_insert.h"

#include <iterator>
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

void InsertEntry(FormValues& v, ControlId grid, const std::vector<std::string>& cells) {
    v.editGrid(ControlId(grid), [&](Grid& g) { InsertEntry(g, cells); });
}

void InsertEntries(FormValues& v, ControlId grid, std::vector<std::vector<std::string>> entries) {
    v.editGrid(ControlId(grid), [&](Grid& g) {
        if (entries.empty()) return;
        // One by one, each entry would push the ones before it down to the same row: the
        // first goes in by the rule itself (it may fill the empty list), the rest follow as one
        // reversed block at that row, so a large batch stays linear.
        const int at = InsertAtSelection(g, std::move(entries.front()));
        for (auto& r : entries) r.resize(static_cast<size_t>(g.cols));
        std::vector<std::vector<std::string>> block(std::make_move_iterator(entries.rbegin()),
                                                    std::make_move_iterator(entries.rend() - 1));
        g.insertRows(at, std::move(block));
    });
}

std::vector<std::string> SelectedCells(const FormValues& v, ControlId grid) {
    const Grid& g = v.grid(ControlId(grid));
    std::vector<std::string> out(static_cast<size_t>(g.cols));
    for (int c = 0; c < g.cols; ++c) out[static_cast<size_t>(c)] = g.cell(c, g.selected);
    return out;
}

void SetSelectedCells(FormValues& v, ControlId grid, const std::vector<std::string>& cells) {
    v.editGrid(ControlId(grid), [&](Grid& g) {
        if (g.selected < 0 || g.selected >= g.rowCount()) return;
        // The row keeps the line it was read from: its fields are rewritten there.
        g.replaceRow(g.selected, fitted(g, cells), true);
    });
}

}  // namespace quarlen::roster
