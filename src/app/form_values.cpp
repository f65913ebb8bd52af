/*
 * Holds the control values and applies changes to them. A Grid row is either unchanged, with its
 * cells read from the shared document on demand, or changed, with cells of its own. The FormValues
 * setters look the control up, skip a value that is already there, tell the recorder while the old
 * value still stands, store the new one and then notify the listeners; some run a hook last. Grid
 * edits go through editGridIf, which repairs the grid's shape afterwards.
 */
#include "app/form_values.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "text/text.h"

namespace quarlen {

// Out of range gives an empty string. A changed row can hold fewer cells than `cols`, so its own
// size is the limit there.
std::string Grid::cell(int col, int row) const {
    if (row < 0 || row >= rowCount() || col < 0) return {};
    const Row& r = at(row);
    if (!r.changed) return col < cols ? document_->cell(r.source, col) : std::string();
    return col < static_cast<int>(r.cells.size()) ? r.cells[static_cast<size_t>(col)]
                                                  : std::string();
}

Grid::Cells Grid::rowCells(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    const Row& r = at(row);
    return r.changed ? r.cells : document_->cells(r.source, cols);
}

// The row must exist, as no range is checked here. The cells are copied before the mark is set,
// because a marked row is no longer read from the document.
Grid::Cells& Grid::own(int row) {
    Row& r = at(row);
    if (!r.changed) {
        r.cells = document_->cells(r.source, cols);
        r.changed = true;
    }
    return r.cells;
}

std::vector<Grid::Cells> Grid::cellRows() const {
    std::vector<Cells> out;
    out.reserve(rows_.size());
    for (int r = 0; r < rowCount(); ++r) out.push_back(rowCells(r));
    return out;
}

bool Grid::changed(int row) const {
    return row >= 0 && row < rowCount() && at(row).changed;
}

RowSource Grid::source(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    return at(row).source;
}

// A negative row or a column outside `cols` is ignored, while a row past the end grows the grid.
void Grid::setCell(int col, int row, const std::string& text) {
    if (row < 0 || col < 0 || col >= cols) return;
    if (row >= rowCount()) setRowCount(row + 1);
    Row& r = at(row);
    // Equal text leaves an unchanged row unmarked. The size test is for short changed rows: with 4
    // columns and 2 cells held, column 3 reads as empty, yet setting it to empty still goes on and
    // widens the row to 4.
    if (cell(col, row) == text && (!r.changed || col < static_cast<int>(r.cells.size()))) return;
    Cells& cells = own(row);
    if (static_cast<int>(cells.size()) < cols) cells.resize(static_cast<size_t>(cols));
    cells[static_cast<size_t>(col)] = text;
    r.changed = true;
}

// Added rows are blank and marked changed, having no source to read from. At least one row stays
// below the header rows, and `fixedRows` is settled first because `selected` is then held against
// it: for n = 3 with 1 header row, a selection of 7 becomes 2.
void Grid::setRowCount(int n) {
    if (n < 1) n = 1;
    if (n != rowCount()) picked.clear();
    rows_.resize(static_cast<size_t>(n), Row{Cells(static_cast<size_t>(cols)), {}, true});
    if (fixedRows >= n) fixedRows = n - 1;
    if (selected >= n) selected = n - 1;
    if (selected < fixedRows) selected = fixedRows;
}

// Picked rows that are out of range or not above the last one taken are dropped: {0, 2, 2, 5} in a
// grid of 4 rows with 1 header row gives {2}. `selected` counts only when nothing is left of them.
std::vector<int> Grid::selectedRows() const {
    const int first = std::clamp(fixedRows, 0, std::max(rowCount() - 1, 0));
    std::vector<int> out;
    for (int r : picked)
        if (r >= first && r < rowCount() && (out.empty() || out.back() < r)) out.push_back(r);
    if (out.empty() && selected >= first && selected < rowCount()) out.push_back(selected);
    return out;
}

bool Grid::isEmptyList() const {
    if (rowCount() != 1) return false;
    for (const auto& c : rowCells(0))
        if (!TrimAll(c).empty()) return false;
    return true;
}

// The blank rows take their width from `cols`, so set that first.
void Grid::reset(int rowCount) {
    rows_.assign(static_cast<size_t>(rowCount < 1 ? 1 : rowCount),
                 Row{Cells(static_cast<size_t>(cols)), {}, true});
    fixedRows = 0;
    selected = 0;
    picked.clear();
    document_.reset();
}

// The header count, `selected` and the document stay as they were; the new rows simply have no
// source in it.
void Grid::setRows(std::vector<Cells> rows) {
    if (rows.empty()) rows.emplace_back(static_cast<size_t>(cols));
    picked.clear();
    rows_.clear();
    rows_.reserve(rows.size());
    for (Cells& c : rows) rows_.push_back(Row{std::move(c), {}, true});
}

// The document is stored before the loop, which tests it for each row.
void Grid::load(std::shared_ptr<const GridSource> document, std::vector<RowSource> rows) {
    picked.clear();
    rows_.clear();
    document_ = std::move(document);
    rows_.reserve(rows.size());
    for (const RowSource& s : rows) {
        // A row without lines to read from (or a grid without a document) is a blank new row.
        if (document_ && s.known())
            rows_.push_back(Row{{}, s, false});
        else
            rows_.push_back(Row{Cells(static_cast<size_t>(cols)), {}, true});
    }
    if (rows_.empty()) rows_.push_back(Row{Cells(static_cast<size_t>(cols)), {}, true});
}

// A position past the end appends. `selected` keeps its number, so it may then stand on another
// row.
void Grid::insertRows(int to, std::vector<Cells> cells) {
    to = std::clamp(to, 0, rowCount());
    picked.clear();
    std::vector<Row> added;
    added.reserve(cells.size());
    for (Cells& c : cells) added.push_back(Row{std::move(c), {}, true});
    rows_.insert(rows_.begin() + to, std::make_move_iterator(added.begin()),
                 std::make_move_iterator(added.end()));
}

// Removing the last row leaves the grid with none; editGridIf puts a blank one back.
void Grid::eraseRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    picked.clear();
    rows_.erase(rows_.begin() + row);
}

// Moves the kept rows down in one pass: erasing {1, 3} from 5 rows puts row 2 at 1 and row 4 at 2,
// then cuts to 3. The list must ascend without repeats, since `next` waits for each entry in turn
// and would never get past one whose row has gone by.
void Grid::eraseRows(const std::vector<int>& rows) {
    if (rows.empty()) return;
    picked.clear();
    size_t out = 0, next = 0;
    for (size_t r = 0; r < rows_.size(); ++r) {
        if (next < rows.size() && static_cast<size_t>(rows[next]) == r) {
            ++next;
            continue;
        }
        if (out != r) rows_[out] = std::move(rows_[r]);
        ++out;
    }
    rows_.resize(out);
}

void Grid::swapRows(int a, int b) {
    if (a < 0 || b < 0 || a >= rowCount() || b >= rowCount()) return;
    picked.clear();
    std::swap(at(a), at(b));
}

// All the rows are moved out before any is put back, so none is overwritten while still needed.
// With first = 1 and order {2, 0, 1}, row 1 gets old row 3, row 2 old row 1 and row 3 old row 2.
// `order` must hold each index from 0 to its size less one exactly once and the range must lie in
// the grid; neither is checked.
void Grid::permuteRows(int first, const std::vector<size_t>& order) {
    picked.clear();
    const size_t base = static_cast<size_t>(first);
    std::vector<Row> moved;
    moved.reserve(order.size());
    for (size_t i : order) moved.push_back(std::move(rows_[base + i]));
    for (size_t i = 0; i < order.size(); ++i) rows_[base + i] = std::move(moved[i]);
}

void Grid::replaceRow(int row, Cells cells, bool keepSource) {
    if (row < 0 || row >= rowCount()) return;
    Row& r = at(row);
    // The same cells leave a row with a source as it is, so an unchanged one keeps reading from
    // the document.
    if (keepSource && r.source.known() && rowCells(row) == cells) return;
    if (!keepSource) r.source = RowSource{};
    r.cells = std::move(cells);
    r.changed = true;
}

// Unchanged rows need no widening, as the document is asked for `cols` cells at each reading.
void Grid::fitColumns() {
    for (Row& r : rows_)
        if (r.changed && static_cast<int>(r.cells.size()) < cols)
            r.cells.resize(static_cast<size_t>(cols));
}

// The shared document is not counted.
size_t Grid::footprint() const {
    size_t n = rows_.capacity() * sizeof(Row);
    for (const Row& r : rows_)
        for (const auto& cell : r.cells) n += sizeof(std::string) + cell.size();
    return n;
}

// Ids only count up, so that of a removed listener is not given out again.
int FormValues::addListener(Listener l) {
    int id = nextListener_++;
    listeners_[id] = std::move(l);
    return id;
}

void FormValues::removeListener(int id) {
    listeners_.erase(id);
}

// The reference stays good as more controls are defined, because map entries do not move.
Control& FormValues::define(ControlId name, Kind kind) {
    // Each control has one owner; a second definition would silently take over the first
    // one's kind, value or items.
    auto [it, added] = controls_.try_emplace(name.str());
    if (!added) throw std::logic_error("control defined twice: " + name.str());
    it->second.kind = kind;
    return it->second;
}

Control& FormValues::defineText(ControlId name, const std::string& text) {
    Control& c = define(name, Kind::Text);
    c.text = text;
    return c;
}

Control& FormValues::defineCaption(ControlId name, const std::string& caption) {
    Control& c = define(name, Kind::Caption);
    c.text = caption;
    return c;
}

// The index is stored as given, without the range test that setIndex makes.
Control& FormValues::defineCombo(ControlId name, std::vector<std::string> items, int index) {
    Control& c = define(name, Kind::Index);
    c.items = std::move(items);
    c.index = index;
    return c;
}

Control& FormValues::defineCheck(ControlId name, bool checked) {
    Control& c = define(name, Kind::Check);
    c.checked = checked;
    return c;
}

Control& FormValues::defineLines(ControlId name) {
    return define(name, Kind::Lines);
}

Control& FormValues::defineGrid(ControlId name, int cols, int rows, int fixedRows) {
    Control& c = define(name, Kind::Grid);
    c.grid.cols = cols;
    // reset needs `cols` already set and clears the header count and selection, which is why both
    // follow it.
    c.grid.reset(rows);
    c.grid.fixedRows = fixedRows;
    c.grid.selected = fixedRows;
    return c;
}

Control& FormValues::definePicture(ControlId name) {
    return define(name, Kind::Picture);
}

void FormValues::setItems(ControlId name, std::vector<std::string> items) {
    Entry& e = mut(name);
    // From here the name views the map's own key instead of the caller's text, so what the
    // recorder is given does not hang on a string that may soon be gone. The other setters do the
    // same.
    name = ControlId(e.first);
    Control& c = e.second;
    if (c.items == items) return;
    willChange(name, c);  // new words for the same items
    c.items = std::move(items);
}

const Control& FormValues::get(ControlId name) const {
    auto it = controls_.find(name.name());
    if (it == controls_.end()) throw std::logic_error("no control named " + name.str());
    return it->second;
}

FormValues::Entry& FormValues::mut(ControlId name) {
    auto it = controls_.find(name.name());
    if (it == controls_.end()) throw std::logic_error("no control named " + name.str());
    return *it;
}

std::optional<ControlId> FormValues::find(std::string_view name) const {
    auto it = controls_.find(name);
    if (it == controls_.end()) return std::nullopt;
    return ControlId(it->first);
}

ControlId FormValues::id(std::string_view name) const {
    std::optional<ControlId> found = find(name);
    if (!found) throw std::logic_error("no control named " + std::string(name));
    return *found;
}

std::vector<std::string> FormValues::names() const {
    std::vector<std::string> out;
    out.reserve(controls_.size());
    for (const auto& [name, c] : controls_) out.push_back(name);
    return out;
}

void FormValues::notify(ControlId name) {
    // Listeners may add or remove listeners; iterate over a copy of the ids.
    std::vector<int> ids;
    for (const auto& [id, l] : listeners_) ids.push_back(id);
    for (int id : ids) {
        // Looked up again because an earlier listener may have removed this one. A listener added
        // meanwhile waits for the next change.
        auto it = listeners_.find(id);
        if (it != listeners_.end()) it->second(name);
    }
}

void FormValues::hook(ControlId name, Event ev) {
    if (hooks_) hooks_(name, ev);
}

// A change made by code gets no recorder, so neither end of the bracket reports anything. Keeping
// the pointer sends the end to the same recorder as the beginning.
FormValues::UserChange::UserChange(FormValues& v, ControlId name, bool typing, Origin origin)
    : recorder_(origin == Origin::User ? v.recorder_ : nullptr) {
    if (recorder_) recorder_->userBegins(name, typing);
}

FormValues::UserChange::~UserChange() {
    if (recorder_) recorder_->userEnds();
}

void FormValues::setText(ControlId name, const std::string& text, Origin origin) {
    Entry& e = mut(name);
    name = ControlId(e.first);
    Control& c = e.second;
    UserChange user(*this, name, true, origin);
    // Upper-casing comes before the comparison, so "kfm" set over "KFM" in such a control is no
    // change. Captions share this path but run no hook.
    std::string value = c.upperCase ? UpperCase(text) : text;
    if (c.text == value) return;
    willChange(name, c);
    c.text = value;
    notify(name);
    if (c.kind == Kind::Text) hook(name, Event::Change);
}

void FormValues::setIndex(ControlId name, int index, Origin origin) {
    Entry& e = mut(name);
    name = ControlId(e.first);
    Control& c = e.second;
    UserChange user(*this, name, false, origin);
    // With 3 items, an index of 3 becomes -1, no choice.
    if (index < -1 || index >= static_cast<int>(c.items.size())) index = -1;
    bool changed = c.index != index;
    if (changed) willChange(name, c);
    c.index = index;
    if (changed) notify(name);
    // Runs even when the user picks the item already chosen; listeners hear only of a real change.
    if (origin == Origin::User) hook(name, Event::Change);
}

void FormValues::setChecked(ControlId name, bool checked, Origin origin) {
    Entry& e = mut(name);
    name = ControlId(e.first);
    Control& c = e.second;
    UserChange user(*this, name, false, origin);
    if (c.checked == checked) return;
    willChange(name, c);
    c.checked = checked;
    notify(name);
    // Runs before `user` is destroyed, so what the hook changes still falls within the user's
    // operation.
    hook(name, Event::Click);
}

void FormValues::setLines(ControlId name, std::vector<std::string> lines, Origin origin) {
    Entry& e = mut(name);
    name = ControlId(e.first);
    Control& c = e.second;
    UserChange user(*this, name, true, origin);
    if (c.lines == lines) return;
    willChange(name, c);
    c.lines = std::move(lines);
    notify(name);
}

void FormValues::editGrid(ControlId name, const std::function<void(Grid&)>& change) {
    editGridIf(name, [&change](Grid& g) {
        change(g);
        return true;
    });
}

bool FormValues::editGridIf(ControlId name, const std::function<bool(Grid&)>& change) {
    Entry& e = mut(name);
    name = ControlId(e.first);
    Control& c = e.second;
    // The recorder must be told before `change` runs, as the old grid is gone afterwards. It is
    // therefore told even when `change` then returns false.
    willChange(name, c);
    if (!change(c.grid)) return false;
    // The callback may have erased every row or inserted short ones. An empty grid gets one blank
    // row and forgets its document, and the selection is clamped last, against the final row
    // count.
    if (c.grid.rowCount() == 0) c.grid.reset(1);
    c.grid.fitColumns();
    if (c.grid.selected >= c.grid.rowCount()) c.grid.selected = c.grid.rowCount() - 1;
    if (c.grid.selected < 0) c.grid.selected = 0;
    ++c.gridEdits;
    notify(name);
    return true;
}

void FormValues::setSelectedRow(ControlId name, int row) {
    Entry& e = mut(name);
    name = ControlId(e.first);
    Control& c = e.second;
    // The upper limit is applied second and wins if the header rows fill the grid. Choosing the
    // current row still goes through while several are picked, to drop them.
    if (row < c.grid.fixedRows) row = c.grid.fixedRows;
    if (row >= c.grid.rowCount()) row = c.grid.rowCount() - 1;
    if (c.grid.selected == row && c.grid.picked.empty()) return;
    willChange(name, c);
    c.grid.selected = row;
    c.grid.picked.clear();
    notify(name);
}

void FormValues::setSelection(ControlId name, std::vector<int> rows, int current) {
    Entry& e = mut(name);
    name = ControlId(e.first);
    Control& c = e.second;
    // With 1 header row and 5 rows in all, {4, 0, 2, 2, 9} becomes {2, 4}. If one row or none
    // remains, `current` alone decides the selection. `gridEdits` is left alone, as no cell
    // changes.
    const int first = std::clamp(c.grid.fixedRows, 0, std::max(c.grid.rowCount() - 1, 0));
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::erase_if(rows, [&](int r) { return r < first || r >= c.grid.rowCount(); });
    if (rows.size() <= 1) rows.clear();  // one row is `selected` alone
    current = std::clamp(current, first, c.grid.rowCount() - 1);
    if (c.grid.picked == rows && c.grid.selected == current) return;
    willChange(name, c);
    c.grid.picked = std::move(rows);
    c.grid.selected = current;
    notify(name);
}

void FormValues::setEnabled(ControlId name, bool enabled) {
    Entry& e = mut(name);
    name = ControlId(e.first);
    Control& c = e.second;
    if (c.enabled == enabled) return;
    // The recorder hears of the look as well as the value, since a Control is kept and swapped
    // whole.
    willChange(name, c);
    c.enabled = enabled;
    notify(name);
}

void FormValues::setVisible(ControlId name, bool visible) {
    Entry& e = mut(name);
    name = ControlId(e.first);
    Control& c = e.second;
    if (c.visible == visible) return;
    willChange(name, c);
    c.visible = visible;
    notify(name);
}

void FormValues::swapValue(ControlId name, Control& value) {
    Entry& e = mut(name);
    // `value` comes back holding the former state, so the same call with it reverses the swap.
    std::swap(e.second, value);
    notify(ControlId(e.first));
}

}  // namespace quarlen
