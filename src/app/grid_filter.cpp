/*
 * Works out which rows of a grid a search text and a marked-only switch leave visible, and keeps
 * the result per grid. AddGridFilter registers the controls and stores a Filter in the program's
 * Filters; the typed text is folded when it changes, and FilterRows looks for it in cells folded
 * the same way. Readers go through fresh, which rebuilds the row list only when the grid or the
 * filter has changed since the last look. The move, delete and drop functions hand grid rows on to
 * the shared row editing.
 */
#include "app/grid_filter.h"

#include <algorithm>
#include <array>

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/grid_edit.h"
#include "app/history.h"
#include "app/program.h"
#include "i18n/catalogue.h"
#include "text/text.h"

namespace quarlen {

namespace {

// What each byte of Windows-1252 reads as in a search.
struct FoldTable {
    std::array<std::string_view, 256> to;
    FoldTable() {
        // The views in to point into this buffer, so it has to outlive the constructor.
        static char single[256][2];
        for (int b = 0; b < 256; ++b) {
            char c = static_cast<char>(b);
            if (b >= 'A' && b <= 'Z') c = static_cast<char>(b - 'A' + 'a');
            single[b][0] = c;
            single[b][1] = 0;
            to[static_cast<size_t>(b)] = std::string_view(single[b], 1);
        }
        auto set = [this](int from, int last, std::string_view text) {
            for (int b = from; b <= last; ++b) to[static_cast<size_t>(b)] = text;
        };
        set(0x8A, 0x8A, "s");
        set(0x8C, 0x8C, "oe");
        set(0x8E, 0x8E, "z");
        set(0x9A, 0x9A, "s");
        set(0x9C, 0x9C, "oe");
        set(0x9E, 0x9E, "z");
        set(0x9F, 0x9F, "y");
        // Both runs share their offsets, 0x20 apart. Offset 0x17 keeps its own byte, and 0x1F is
        // set after the loop because the runs differ there: "ss" at 0xDF, "y" at 0xFF.
        for (int base : {0xC0, 0xE0}) {
            set(base + 0x00, base + 0x05, "a");
            set(base + 0x06, base + 0x06, "ae");
            set(base + 0x07, base + 0x07, "c");
            set(base + 0x08, base + 0x0B, "e");
            set(base + 0x0C, base + 0x0F, "i");
            set(base + 0x10, base + 0x10, "d");
            set(base + 0x11, base + 0x11, "n");
            set(base + 0x12, base + 0x16, "o");
            set(base + 0x18, base + 0x18, "o");
            set(base + 0x19, base + 0x1C, "u");
            set(base + 0x1D, base + 0x1D, "y");
            set(base + 0x1E, base + 0x1E, "th");
        }
        set(0xDF, 0xDF, "ss");
        set(0xFF, 0xFF, "y");
    }
};

const FoldTable& Fold() {
    static const FoldTable kTable;
    return kTable;
}

// The Windows-1252 byte a two-byte UTF-8 letter stands for, or 0.
unsigned char Utf8Letter(unsigned char lead, unsigned char next) {
    if ((next & 0xC0) != 0x80) return 0;
    // C3 89 gives 0xC0 + 9 = 0xC9, which the table folds to "e".
    if (lead == 0xC3) return static_cast<unsigned char>(0xC0 + (next - 0x80));
    if (lead == 0xC5) {
        switch (next) {
            case 0x92:
                return 0x8C;
            case 0x93:
                return 0x9C;
            case 0xA0:
                return 0x8A;
            case 0xA1:
                return 0x9A;
            case 0xB8:
                return 0x9F;
            case 0xBD:
                return 0x8E;
            case 0xBE:
                return 0x9E;
            default:
                return 0;
        }
    }
    return 0;
}

// Takes a pair that Utf8Letter knows as one letter; otherwise the byte is looked up alone. One
// byte can become two letters, so positions in out do not match those in text. out is cleared
// first, so text must not point into it.
void FoldInto(std::string& out, std::string_view text) {
    const FoldTable& t = Fold();
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0xC3 && b <= 0xC5 && i + 1 < text.size()) {
            if (unsigned char letter = Utf8Letter(b, static_cast<unsigned char>(text[i + 1]))) {
                out += t.to[letter];
                ++i;
                continue;
            }
        }
        out += t.to[b];
    }
}

struct Filter {
    GridFilterSetup setup;
    std::string folded;
    // Has to be set when the text, the switch or the marks change, since fresh cannot tell that
    // from the grid's edit and row counts.
    bool dirty = true;
    unsigned seenEdits = 0;  // the grid as the rows were last looked for
    int seenRows = -1;
    // Starts at 1, as ShownRevision gives 0 for a grid that has no filter.
    unsigned revision = 1;
    std::vector<int> shown;
    bool active(Program& p) const {
        return !folded.empty() || p.values().checked(setup.onlyMarked);
    }
};

struct Filters {
    std::map<ControlId, Filter> byGrid;
    int listener = 0;
};

Filter* find(Program& p, ControlId grid) {
    auto& all = p.ext<Filters>().byGrid;
    auto it = all.find(grid);
    return it == all.end() ? nullptr : &it->second;
}

void countCaption(Program& p, Filter& f);

Filter& fresh(Program& p, Filter& f) {
    const Control& c = p.values().get(f.setup.grid);
    const Grid& g = c.grid;
    if (!f.dirty && c.gridEdits == f.seenEdits && g.rowCount() == f.seenRows) return f;
    // Noted before the search, so a nested call for this filter returns at once instead of
    // starting over.
    f.dirty = false;
    f.seenEdits = c.gridEdits;
    f.seenRows = g.rowCount();
    std::vector<int> shown;
    if (!f.active(p)) {
        shown.resize(static_cast<size_t>(g.rowCount()));
        for (int r = 0; r < g.rowCount(); ++r) shown[static_cast<size_t>(r)] = r;
    } else {
        std::function<bool(int)> keep;
        // Without a marked function keep stays empty and the switch hides nothing, although the
        // filter still counts as active.
        if (p.values().checked(f.setup.onlyMarked) && f.setup.marked)
            keep = [&p, &f](int row) { return f.setup.marked(p, row); };
        // FilterRows leaves the header rows out, so they are put in front; the list stays
        // ascending, as the binary search in ShownSelection needs.
        for (int r = 0; r < std::min(g.fixedRows, g.rowCount() - 1); ++r) shown.push_back(r);
        std::vector<int> rows = FilterRows(g, f.setup.columns, f.folded, keep);
        shown.insert(shown.end(), rows.begin(), rows.end());
    }
    if (shown != f.shown) {
        f.shown = std::move(shown);
        ++f.revision;
    }
    countCaption(p, f);
    return f;
}

void countCaption(Program& p, Filter& f) {
    FormValues& v = p.values();
    const Grid& g = v.grid(f.setup.grid);
    const int headers = std::clamp(g.fixedRows, 0, std::max(g.rowCount() - 1, 0));
    int total = g.rowCount() - headers;
    // An empty list still holds one blank row, which must not be counted. f.shown may hold it as
    // well, so shown is set to 0 below.
    if (g.rowCount() - headers == 1 && g.isEmptyList()) total = 0;
    int shown = 0;
    for (int r : f.shown)
        if (r >= headers) ++shown;
    if (total == 0) shown = 0;
    std::string text =
        f.active(p) ? Tr(v, "filter.count.some", {std::to_string(shown), std::to_string(total)})
                    : Tr(v, "filter.count.all", {std::to_string(total)});
    v.setCaption(f.setup.count, text);
}

void changed(Program& p, ControlId grid) {
    if (Filter* f = find(p, grid)) {
        f->dirty = true;
        fresh(p, *f);
        // The window shows the grid again when the rows it shows are others.
        p.values().touch(grid);
    }
}

}  // namespace

std::string FoldForSearch(std::string_view text) {
    std::string out;
    FoldInto(out, text);
    return out;
}

std::vector<int> FilterRows(const Grid& g, const std::vector<int>& columns, std::string_view folded,
                            const std::function<bool(int)>& keep) {
    std::vector<int> out;
    const int headers = std::clamp(g.fixedRows, 0, std::max(g.rowCount() - 1, 0));
    std::string cell;
    for (int r = headers; r < g.rowCount(); ++r) {
        // An empty text matches without looking at a cell; otherwise the first column that holds
        // it ends the search. keep is asked only about rows the text let through.
        bool match = folded.empty();
        for (size_t i = 0; i < columns.size() && !match; ++i) {
            FoldInto(cell, g.cell(columns[i], r));
            match = cell.find(folded) != std::string::npos;
        }
        if (match && keep && !keep(r)) match = false;
        if (match) out.push_back(r);
    }
    return out;
}

void AddGridFilter(Program& p, GridFilterSetup setup) {
    FormValues& v = p.values();
    v.defineText(setup.field);
    v.defineCheck(setup.onlyMarked);
    v.defineCaption(setup.count, "");
    // Finding rows changes nothing the files hold.
    for (ControlId c : {setup.field, setup.onlyMarked, setup.count}) p.history().ignore(c);
    // Copied because setup is moved away below; the handlers look the Filter up by this id each
    // time they run.
    const ControlId grid = setup.grid;
    p.on(setup.field, Event::Change, [&p, grid] {
        Filter* f = find(p, grid);
        std::string folded = FoldForSearch(TrimAll(p.values().text(f->setup.field)));
        // Going from "Ébène" to "EBENE" leaves the folded text at "ebene" and costs no new search.
        if (folded == f->folded) return;
        f->folded = std::move(folded);
        changed(p, grid);
    });
    p.on(setup.onlyMarked, Event::Click, [&p, grid] { changed(p, grid); });
    Filters& all = p.ext<Filters>();
    Filter& f = all.byGrid[grid];
    f.setup = std::move(setup);
    fresh(p, f);
    if (!all.listener) {
        // An edit, an undo or a load of a filtered grid makes it look again (a new selection
        // alone does not); the counts follow the caption set.
        all.listener = v.addListener([&p](ControlId c) {
            if (Filter* f = find(p, c)) fresh(p, *f);
            if (c == ctl::LanguageChoice)
                for (auto& [grid, f] : p.ext<Filters>().byGrid) {
                    countCaption(p, f);
                    // The switch is no edit, so an undone language change words it here.
                    const auto set = static_cast<size_t>(ChosenSet(p.values()));
                    for (const i18n::Entry& e : i18n::Catalogue())
                        for (const std::string& name : e.controls)
                            if (e.kind == i18n::EntryKind::Caption &&
                                name == f.setup.onlyMarked.name())
                                p.values().setCaption(f.setup.onlyMarked, e.in(set));
                }
        });
    }
}

// The reference is to the cached list, which a later rebuild can replace, so copy it before
// editing the grid. An idle filter gives every row; a grid never passed to AddGridFilter gives an
// empty list.
const std::vector<int>& ShownRows(Program& p, ControlId grid) {
    static const std::vector<int> kNone;
    Filter* f = find(p, grid);
    if (!f) return kNone;
    return fresh(p, *f).shown;
}

unsigned ShownRevision(Program& p, ControlId grid) {
    Filter* f = find(p, grid);
    return f ? fresh(p, *f).revision : 0;
}

bool IsFiltered(Program& p, ControlId grid) {
    Filter* f = find(p, grid);
    return f && f->active(p);
}

std::vector<int> ShownSelection(Program& p, ControlId grid) {
    std::vector<int> rows = p.values().grid(grid).selectedRows();
    Filter* f = find(p, grid);
    if (!f || !f->active(p)) return rows;
    const std::vector<int>& shown = fresh(p, *f).shown;
    std::erase_if(rows, [&](int r) { return !std::binary_search(shown.begin(), shown.end(), r); });
    return rows;
}

bool MoveShownSelection(Program& p, ControlId grid, int by) {
    std::vector<int> rows = ShownSelection(p, grid);
    std::vector<int> among;  // empty: every row
    // A copy, as the edit can make the listener rebuild the cached list. If the filter shows no
    // row at all, among is empty and would mean every row, but then the selection is empty too and
    // MoveRows does nothing.
    if (IsFiltered(p, grid)) among = ShownRows(p, grid);
    return MoveRows(p.values(), grid, std::move(rows), by, among);
}

bool DeleteShownSelection(Program& p, ControlId grid) {
    // Selected rows that the filter hides are not in this list and so stay in the grid.
    return DeleteRows(p.values(), grid, ShownSelection(p, grid));
}

bool DropRows(Program& p, ControlId grid, std::vector<int> rows, int before) {
    // A named local, so that it lives until the move is done; a temporary would end before it.
    History::Operation drop(p.history());
    return MoveRowsTo(p.values(), grid, std::move(rows), before);
}

void MarksChanged(Program& p) {
    // Grids with the switch off are passed over: a later click on it goes through changed, which
    // looks again with the new marks.
    for (auto& [grid, f] : p.ext<Filters>().byGrid)
        if (p.values().checked(f.setup.onlyMarked)) changed(p, grid);
}

}  // namespace quarlen
