#include "app/grid_edit.h"

#include <algorithm>
#include <utility>

#include "platform/collate.h"
#include "text/text.h"

namespace quarlen {

namespace {
size_t at(int i) {
    return static_cast<size_t>(i);
}
bool Blank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}
}  // namespace

int HeaderRows(const Grid& g) {
    return std::clamp(g.fixedRows, 0, std::max(g.rowCount() - 1, 0));
}

bool IsEmptyBelowHeaders(const Grid& g) {
    if (g.rowCount() - HeaderRows(g) != 1) return false;
    for (const auto& c : g.rows.back())
        if (!TrimAll(c).empty()) return false;
    return true;
}

bool MoveSelectedRow(Grid& g, int by) {
    const int headers = HeaderRows(g), to = g.selected + by;
    if (g.selected < headers || g.selected >= g.rowCount()) return false;
    if (to < headers || to >= g.rowCount() || to == g.selected) return false;
    g.swapRows(g.selected, to);
    g.selected = to;
    return true;
}

bool DeleteSelectedRow(Grid& g) {
    const int row = g.selected;
    if (row < HeaderRows(g) || row >= g.rowCount()) return false;
    if (g.rowCount() - HeaderRows(g) <= 1) {
        // The row is gone, with the lines it was read from; a blank row stands in for it.
        std::vector<std::string> blank(g.rows[at(row)].size());
        if (g.rows[at(row)] == blank && !g.source(row).known()) return false;
        g.replaceRow(row, std::move(blank), false);
        return true;
    }
    g.eraseRow(row);
    if (g.selected >= g.rowCount()) g.selected = g.rowCount() - 1;
    return true;
}

int InsertAtSelection(Grid& g, std::vector<std::string> row) {
    if (g.rows.empty()) g.reset(1);
    row.resize(static_cast<size_t>(g.cols));
    const int to = std::clamp(g.selected, HeaderRows(g), g.rowCount() - 1);
    if (IsEmptyBelowHeaders(g))
        g.replaceRow(to, std::move(row), false);
    else
        g.insertRows(to, {std::move(row)});  // the rows from the selection on move down one
    return to;
}

bool SortRows(Grid& g, std::vector<std::string>* sortedKeys) {
    const int headers = HeaderRows(g);
    if (g.rowCount() - headers <= 1) return false;
    const size_t first = at(headers), n = g.rows.size() - first;
    bool trimmed = false;
    std::vector<std::string> keys(n);
    for (size_t i = 0; i < n; ++i) {
        std::string& key = keys[i];
        auto& row = g.rows[first + i];
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0) key += "  |  ";
            key += row[c];
        }
        // The key is taken as the cells stand; the rows are written back trimmed.
        for (auto& c : row) {
            if (c.empty() || (!Blank(c.front()) && !Blank(c.back()))) continue;
            c = TrimAll(c);
            trimmed = true;
        }
    }
    // Rows are ordered through their keys but moved whole.
    std::vector<size_t> order = CollateOrder(keys);
    bool moved = false;
    for (size_t i = 0; i < n && !moved; ++i) moved = order[i] != i;
    if (moved) g.permuteRows(headers, order);
    if (sortedKeys) {
        sortedKeys->clear();
        sortedKeys->reserve(n);
        for (size_t i : order) sortedKeys->push_back(std::move(keys[i]));
    }
    return moved || trimmed;
}

bool MoveSelectedRow(FormValues& v, ControlId grid, int by) {
    return v.editGridIf(ControlId(grid), [by](Grid& g) { return MoveSelectedRow(g, by); });
}

bool DeleteSelectedRow(FormValues& v, ControlId grid) {
    return v.editGridIf(ControlId(grid), [](Grid& g) { return DeleteSelectedRow(g); });
}

int InsertAtSelection(FormValues& v, ControlId grid, std::vector<std::string> row) {
    int to = 0;
    v.editGrid(ControlId(grid), [&](Grid& g) { to = InsertAtSelection(g, std::move(row)); });
    return to;
}

bool SortRows(FormValues& v, ControlId grid, std::vector<std::string>* sortedKeys) {
    return v.editGridIf(ControlId(grid), [sortedKeys](Grid& g) { return SortRows(g, sortedKeys); });
}

}  // namespace quarlen
