/*
 * Carries out row edits on a Grid: moving, deleting, inserting, sorting and filling cells.
 * Operations on one row work from g.selected; those on several first pass their row list through
 * validRows, and the two moves build a full new order that arrange applies together with the new
 * selection. Where an operation returns bool, false means the grid was left untouched, and the
 * FormValues overloads hand that result to editGridIf.
 */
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
// The cast matters for bytes from 0x80 up: where char is signed, 0xE9 is -23 and would count as
// blank without it.
bool Blank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}
}  // namespace

int HeaderRows(const Grid& g) {
    return std::clamp(g.fixedRows, 0, std::max(g.rowCount() - 1, 0));
}

bool IsEmptyBelowHeaders(const Grid& g) {
    if (g.rowCount() - HeaderRows(g) != 1) return false;
    for (const auto& c : g.rowCells(g.rowCount() - 1))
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
        std::vector<std::string> blank(g.rowCells(row).size());
        // Cells are compared untrimmed with empty strings. A blank row that still has a source
        // counts as a change, since replacing it drops that source.
        if (g.rowCells(row) == blank && !g.source(row).known()) return false;
        g.replaceRow(row, std::move(blank), false);
        return true;
    }
    g.eraseRow(row);
    if (g.selected >= g.rowCount()) g.selected = g.rowCount() - 1;
    return true;
}

int InsertAtSelection(Grid& g, std::vector<std::string> row) {
    // std::clamp below needs an upper bound no less than its lower one; with 0 rows they would be
    // -1 and 0.
    if (g.rowCount() == 0) g.reset(1);
    row.resize(static_cast<size_t>(g.cols));
    // In an empty list both bounds are the same row, the blank one that gets filled.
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
    const size_t first = at(headers), n = at(g.rowCount()) - first;
    bool trimmed = false;
    std::vector<std::string> keys(n);
    for (size_t i = 0; i < n; ++i) {
        std::string& key = keys[i];
        const int r = static_cast<int>(first + i);
        // A copy, so that text below stays valid while setCell changes the grid.
        const std::vector<std::string> row = g.rowCells(r);
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0) key += "  |  ";
            key += row[c];
        }
        // The key is taken as the cells stand; the rows are written back trimmed.
        for (size_t c = 0; c < row.size(); ++c) {
            const std::string& text = row[c];
            if (text.empty() || (!Blank(text.front()) && !Blank(text.back()))) continue;
            g.setCell(static_cast<int>(c), r, TrimAll(text));
            trimmed = true;
        }
    }
    // Rows are ordered through their keys but moved whole.
    std::vector<size_t> order = CollateOrder(keys);
    bool moved = false;
    // order[i] is the old offset, counted from the first row below the headers, of the row that
    // comes to stand at offset i.
    for (size_t i = 0; i < n && !moved; ++i) moved = order[i] != i;
    if (moved) g.permuteRows(headers, order);
    if (sortedKeys) {
        sortedKeys->clear();
        sortedKeys->reserve(n);
        // Moving the keys out works because order names each offset once. The list is filled even
        // when the rows were already sorted and the result is false.
        for (size_t i : order) sortedKeys->push_back(std::move(keys[i]));
    }
    return moved || trimmed;
}

namespace {

// The rows below the header rows among `rows`, ascending, each once.
std::vector<int> validRows(const Grid& g, std::vector<int> rows) {
    const int headers = HeaderRows(g);
    // unique drops only equal neighbours, hence the sort, which the callers' binary searches also
    // need. With 1 header row and 5 rows, {5, 2, 5, 0} becomes {0, 2, 5} and then {2}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::erase_if(rows, [&](int r) { return r < headers || r >= g.rowCount(); });
    return rows;
}

void selectRows(Grid& g, std::vector<int> rows, int current) {
    g.selected = current;
    if (rows.size() > 1) g.picked = std::move(rows);
}

// Puts the rows below the header rows in the order `order` (grid rows, every row below the
// headers once); the rows in `moved` (grid rows before) end up selected. False when the
// order is the one they have.
bool arrange(Grid& g, const std::vector<int>& order, const std::vector<int>& moved) {
    const int headers = HeaderRows(g);
    std::vector<size_t> perm(order.size());
    bool changed = false;
    for (size_t i = 0; i < order.size(); ++i) {
        // perm counts from the first row below the headers: with 1 header row the order {2, 3, 1}
        // gives perm {1, 2, 0}.
        perm[i] = at(order[i] - headers);
        changed = changed || perm[i] != i;
    }
    if (!changed) return false;
    const int current = g.selected;
    g.permuteRows(headers, perm);
    std::vector<int> where(order.size());
    // where turns perm round, from old offset to new grid row. For perm {1, 2, 0} and 1 header row
    // it is {3, 1, 2}, so old row 2 is now row 1.
    for (size_t i = 0; i < order.size(); ++i) where[perm[i]] = headers + static_cast<int>(i);
    std::vector<int> now;
    for (int r : moved) now.push_back(where[at(r - headers)]);
    std::sort(now.begin(), now.end());
    // The keyboard stays on its row when that row moved, else on the first moved row.
    int next = now.empty() ? current : now.front();
    // current and moved still hold indexes from before the permutation, and moved must be
    // ascending for the search.
    if (current >= headers && std::binary_search(moved.begin(), moved.end(), current))
        next = where[at(current - headers)];
    selectRows(g, std::move(now), next);
    return true;
}

std::vector<int> allRows(const Grid& g) {
    std::vector<int> rows;
    for (int r = HeaderRows(g); r < g.rowCount(); ++r) rows.push_back(r);
    return rows;
}

}  // namespace

bool MoveRows(Grid& g, std::vector<int> rows, int by, const std::vector<int>& among) {
    if (by != -1 && by != 1) return false;
    std::vector<int> slots = among.empty() ? allRows(g) : validRows(g, among);
    rows = validRows(g, std::move(rows));
    // A selected row that is not shown does not move. Past the check below, rows is a non-empty
    // part of slots, so k is at least 1 and k - 1 cannot wrap.
    std::erase_if(rows, [&](int r) { return !std::binary_search(slots.begin(), slots.end(), r); });
    if (rows.empty()) return false;
    // The shown rows trade places among themselves; the hidden ones stay where they are.
    const size_t k = slots.size();
    std::vector<int> placed = slots;
    std::vector<char> moving(k);
    for (size_t i = 0; i < k; ++i)
        moving[i] = std::binary_search(rows.begin(), rows.end(), slots[i]) ? 1 : 0;
    auto pass = [&](size_t from, size_t to) {
        if (moving[from] && !moving[to]) {
            std::swap(placed[from], placed[to]);
            std::swap(moving[from], moving[to]);
        }
    };
    // The walk starts at the end the rows move towards, so a block advances as one. Moving {2, 3}
    // up among {1, 2, 3, 4} gives {2, 1, 3, 4}, then {2, 3, 1, 4}; walked the other way, row 3
    // would be stuck behind row 2.
    if (by < 0)
        for (size_t i = 1; i < k; ++i) pass(i, i - 1);
    else
        for (size_t i = k - 1; i-- > 0;) pass(i, i + 1);
    std::vector<int> order = allRows(g);
    const int headers = HeaderRows(g);
    // With 1 header row, shown rows {1, 4, 6} and row 4 moving up, the order of rows 1 to 6
    // becomes {4, 2, 3, 1, 5, 6}.
    for (size_t i = 0; i < k; ++i) order[at(slots[i] - headers)] = placed[i];
    return arrange(g, order, rows);
}

bool MoveRowsTo(Grid& g, std::vector<int> rows, int before) {
    rows = validRows(g, std::move(rows));
    if (rows.empty()) return false;
    before = std::max(before, HeaderRows(g));
    std::vector<int> order;
    bool placed = false;
    for (int r = HeaderRows(g); r < g.rowCount(); ++r) {
        // before is an index in the old order, so moved rows above it need no correction: with no
        // headers and 5 rows, moving {1, 3} before 4 gives {0, 2, 1, 3, 4}.
        if (r == before) {
            order.insert(order.end(), rows.begin(), rows.end());
            placed = true;
        }
        if (!std::binary_search(rows.begin(), rows.end(), r)) order.push_back(r);
    }
    if (!placed) order.insert(order.end(), rows.begin(), rows.end());
    return arrange(g, order, rows);
}

bool DeleteRows(Grid& g, std::vector<int> rows) {
    rows = validRows(g, std::move(rows));
    if (rows.empty()) return false;
    const int headers = HeaderRows(g);
    if (static_cast<int>(rows.size()) >= g.rowCount() - headers) {
        // Every row goes: a blank row without a source stands for the empty list.
        const int keep = rows.front();
        rows.erase(rows.begin());
        const bool blankAlready = IsEmptyBelowHeaders(g) && !g.source(keep).known();
        if (rows.empty() && blankAlready) return false;
        // This is the topmost row below the headers, so erasing the ones under it does not shift
        // it.
        g.replaceRow(keep, std::vector<std::string>(g.rowCells(keep).size()), false);
    }
    g.eraseRows(rows);
    g.picked.clear();
    // The first removed index now belongs to the row that came up: deleting {2, 4} of 6 rows
    // selects 2, while deleting {4, 5} selects 3, the new last row.
    g.selected = std::min(rows.empty() ? g.selected : rows.front(), g.rowCount() - 1);
    return true;
}

bool SetCells(Grid& g, const std::vector<int>& rows, const CellValues& cells) {
    bool changed = false;
    for (int r : validRows(g, rows)) {
        for (const auto& [col, text] : cells) {
            if (col < 0 || col >= g.cols || g.cell(col, r) == text) continue;
            g.setCell(col, r, text);
            changed = true;
        }
    }
    return changed;
}

bool MoveSelectedRow(FormValues& v, ControlId grid, int by) {
    return v.editGridIf(ControlId(grid), [by](Grid& g) { return MoveSelectedRow(g, by); });
}

bool DeleteSelectedRow(FormValues& v, ControlId grid) {
    return v.editGridIf(ControlId(grid), [](Grid& g) { return DeleteSelectedRow(g); });
}

int InsertAtSelection(FormValues& v, ControlId grid, std::vector<std::string> row) {
    int to = 0;
    // to is filled inside the callback and read after editGrid returns. An insertion has no case
    // without a change, so there is no result to pass to editGridIf.
    v.editGrid(ControlId(grid), [&](Grid& g) { to = InsertAtSelection(g, std::move(row)); });
    return to;
}

bool SortRows(FormValues& v, ControlId grid, std::vector<std::string>* sortedKeys) {
    return v.editGridIf(ControlId(grid), [sortedKeys](Grid& g) { return SortRows(g, sortedKeys); });
}

}  // namespace quarlen

namespace quarlen {

bool MoveRows(FormValues& v, ControlId grid, std::vector<int> rows, int by,
              const std::vector<int>& among) {
    // rows is moved from inside the callback, so the callback may run only once per call.
    return v.editGridIf(grid, [&](Grid& g) { return MoveRows(g, std::move(rows), by, among); });
}

bool MoveRowsTo(FormValues& v, ControlId grid, std::vector<int> rows, int before) {
    return v.editGridIf(grid, [&](Grid& g) { return MoveRowsTo(g, std::move(rows), before); });
}

bool DeleteRows(FormValues& v, ControlId grid, std::vector<int> rows) {
    return v.editGridIf(grid, [&](Grid& g) { return DeleteRows(g, std::move(rows)); });
}

bool SetCells(FormValues& v, ControlId grid, const std::vector<int>& rows,
              const CellValues& cells) {
    return v.editGridIf(grid, [&](Grid& g) { return SetCells(g, rows, cells); });
}

}  // namespace quarlen
