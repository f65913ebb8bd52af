#include "roster/roster_edit.h"

#include "platform/collate.h"
#include "roster/roster_insert.h"
#include "text/text.h"

namespace quarlen::roster {

namespace {
std::vector<std::string> slot(const char* text) {
    std::vector<std::string> row(kRosterCols);
    row[ColName] = text;
    row[ColPath] = text;
    return row;
}
size_t at(int i) {
    return static_cast<size_t>(i);
}
bool Blank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}
}  // namespace

std::vector<std::string> RandomSlot() {
    return slot("RandomSelect");
}
std::vector<std::string> EmptySlot() {
    return slot("ESPACO");
}

// A header row (only before the first load) is never moved, sorted or deleted.

void MoveUp(Grid& g) {
    if (g.selected <= g.fixedRows || g.selected >= g.rowCount()) return;
    g.swapRows(g.selected, g.selected - 1);
    --g.selected;
}

void MoveDown(Grid& g) {
    if (g.selected < g.fixedRows || g.selected + 1 >= g.rowCount()) return;
    g.swapRows(g.selected, g.selected + 1);
    ++g.selected;
}

void DeleteSelected(Grid& g) {
    if (g.selected < g.fixedRows || g.selected >= g.rowCount()) return;
    if (g.rowCount() - g.fixedRows <= 1) {
        // The row is gone, with the lines it was read from; a blank row stands in for it.
        g.replaceRow(g.selected, std::vector<std::string>(g.rows[at(g.selected)].size()), false);
        return;
    }
    g.eraseRow(g.selected);
    if (g.selected >= g.rowCount()) g.selected = g.rowCount() - 1;
}

void SortRows(Grid& g, std::vector<std::string>* sortedKeys) {
    if (g.rowCount() - g.fixedRows <= 1) return;
    const size_t first = at(g.fixedRows), n = g.rows.size() - first;
    std::vector<std::string> keys(n);
    for (size_t i = 0; i < n; ++i) {
        std::string& key = keys[i];
        auto& row = g.rows[first + i];
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0) key += "  |  ";
            key += row[c];
        }
        // The key is taken as the cells stand; the rows are written back trimmed.
        for (auto& c : row)
            if (!c.empty() && (Blank(c.front()) || Blank(c.back()))) c = TrimAll(c);
    }
    // Rows are ordered through their keys but moved whole, so a cell holding "|" stays
    // in its own cell.
    std::vector<size_t> order = CollateOrder(keys);
    g.permuteRows(g.fixedRows, order);
    if (sortedKeys) {
        sortedKeys->clear();
        sortedKeys->reserve(n);
        for (size_t i : order) sortedKeys->push_back(std::move(keys[i]));
    }
}

}  // namespace quarlen::roster
