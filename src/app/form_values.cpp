#include "app/form_values.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "text/text.h"

namespace quarlen {

namespace {
const std::string kEmpty;
}

const std::string& Grid::cell(int col, int row) const {
    if (row < 0 || row >= rowCount() || col < 0) return kEmpty;
    const auto& r = rows[static_cast<size_t>(row)];
    return col < static_cast<int>(r.size()) ? r[static_cast<size_t>(col)] : kEmpty;
}

void Grid::setCell(int col, int row, const std::string& text) {
    if (row < 0 || col < 0 || col >= cols) return;
    if (row >= rowCount()) setRowCount(row + 1);
    auto& r = rows[static_cast<size_t>(row)];
    if (static_cast<int>(r.size()) < cols) r.resize(static_cast<size_t>(cols));
    r[static_cast<size_t>(col)] = text;
}

void Grid::setRowCount(int n) {
    if (n < 1) n = 1;
    if (n != rowCount()) picked.clear();
    alignSources();
    rows.resize(static_cast<size_t>(n), std::vector<std::string>(static_cast<size_t>(cols)));
    sources.resize(rows.size());
    if (fixedRows >= n) fixedRows = n - 1;
    if (selected >= n) selected = n - 1;
    if (selected < fixedRows) selected = fixedRows;
}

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
    for (const auto& c : rows[0])
        if (!TrimAll(c).empty()) return false;
    return true;
}

void Grid::reset(int rowCount) {
    rows.assign(static_cast<size_t>(rowCount < 1 ? 1 : rowCount),
                std::vector<std::string>(static_cast<size_t>(cols)));
    fixedRows = 0;
    selected = 0;
    picked.clear();
    document.reset();
    sources.assign(rows.size(), RowSource{});
}

RowSource Grid::source(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= sources.size()) return {};
    return sources[static_cast<size_t>(row)];
}

void Grid::alignSources() {
    sources.resize(rows.size());
}

void Grid::insertRows(int at, std::vector<std::vector<std::string>> cells) {
    alignSources();
    if (at < 0) at = 0;
    if (at > rowCount()) at = rowCount();
    const size_t n = cells.size();
    picked.clear();
    rows.insert(rows.begin() + at, std::make_move_iterator(cells.begin()),
                std::make_move_iterator(cells.end()));
    sources.insert(sources.begin() + at, n, RowSource{});
}

void Grid::eraseRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    alignSources();
    picked.clear();
    rows.erase(rows.begin() + row);
    sources.erase(sources.begin() + row);
}

void Grid::swapRows(int a, int b) {
    if (a < 0 || b < 0 || a >= rowCount() || b >= rowCount()) return;
    alignSources();
    picked.clear();
    std::swap(rows[static_cast<size_t>(a)], rows[static_cast<size_t>(b)]);
    std::swap(sources[static_cast<size_t>(a)], sources[static_cast<size_t>(b)]);
}

void Grid::permuteRows(int first, const std::vector<size_t>& order) {
    alignSources();
    picked.clear();
    const size_t base = static_cast<size_t>(first);
    std::vector<std::vector<std::string>> moved;
    std::vector<RowSource> movedSources;
    moved.reserve(order.size());
    movedSources.reserve(order.size());
    for (size_t i : order) {
        moved.push_back(std::move(rows[base + i]));
        movedSources.push_back(sources[base + i]);
    }
    for (size_t i = 0; i < order.size(); ++i) {
        rows[base + i] = std::move(moved[i]);
        sources[base + i] = movedSources[i];
    }
}

void Grid::replaceRow(int row, std::vector<std::string> cells, bool keepSource) {
    if (row < 0 || row >= rowCount()) return;
    alignSources();
    rows[static_cast<size_t>(row)] = std::move(cells);
    if (!keepSource) sources[static_cast<size_t>(row)] = RowSource{};
}

int FormValues::addListener(Listener l) {
    int id = nextListener_++;
    listeners_[id] = std::move(l);
    return id;
}

void FormValues::removeListener(int id) {
    listeners_.erase(id);
}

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
        auto it = listeners_.find(id);
        if (it != listeners_.end()) it->second(name);
    }
}

void FormValues::hook(ControlId name, Event ev) {
    if (hooks_) hooks_(name, ev);
}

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
    if (index < -1 || index >= static_cast<int>(c.items.size())) index = -1;
    bool changed = c.index != index;
    if (changed) willChange(name, c);
    c.index = index;
    if (changed) notify(name);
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
    willChange(name, c);
    if (!change(c.grid)) return false;
    if (c.grid.rows.empty()) c.grid.reset(1);
    c.grid.alignSources();
    for (auto& r : c.grid.rows)
        if (static_cast<int>(r.size()) < c.grid.cols) r.resize(static_cast<size_t>(c.grid.cols));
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
    std::swap(e.second, value);
    notify(ControlId(e.first));
}

}  // namespace quarlen
