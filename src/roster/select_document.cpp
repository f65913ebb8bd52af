#include "roster/select_document.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "roster/roster_insert.h"
#include "roster/select_page.h"
#include "text/encoding.h"
#include "text/text.h"

namespace quarlen::roster {

namespace {

// The program's text (Windows-1252, or UTF-8 for a text with characters Windows-1252 lacks)
// as UTF-8: a text already in UTF-8 is not converted a second time.
std::string ProgramToUtf8(const std::string& text) {
    return NeedsUtf8(text) ? text : Cp1252ToUtf8(text);
}

using formats::CharField;
using formats::RowId;
using formats::SelectDef;
using formats::SelectList;
using formats::StageField;
using Row = std::vector<std::string>;

// File bytes as the program's text. A UTF-8 file's text becomes Windows-1252 where every
// character has a place there; anything else (and every other file) stays as read, so an
// unedited cell compares equal to what its line gives.
std::string ProgramText(const SelectDef& doc, std::string_view raw) {
    if (doc.encoding() == formats::TextEncoding::Utf8)
        if (std::optional<std::string> cp = Utf8ToCp1252Exact(raw)) return std::move(*cp);
    return std::string(raw);
}

const std::string& Cell(const Row& row, int col) {
    static const std::string empty;
    return static_cast<size_t>(col) < row.size() ? row[static_cast<size_t>(col)] : empty;
}

bool AllBlank(const Row& row) {
    for (const std::string& c : row)
        if (!TrimAll(c).empty()) return false;
    return true;
}

constexpr std::pair<int, CharField> kCharColumns[] = {{ColPath, CharField::Entry},
                                                      {ColStage, CharField::Stage},
                                                      {ColOrder, CharField::Order},
                                                      {ColMusic, CharField::Music},
                                                      {ColIncludeStage, CharField::IncludeStage},
                                                      {ColName, CharField::Name}};

constexpr std::pair<int, StageField> kStageColumns[] = {{StageColPath, StageField::Path},
                                                        {StageColName, StageField::Name}};

// The header label of the grid column where the list's field `field` (as the document names
// it) is typed.
std::string ColumnLabel(SelectList list, std::string_view field) {
    if (list == SelectList::Characters) {
        for (auto [col, f] : kCharColumns)
            if (formats::FieldName(f) == field) return RosterColumns().at(col).header;
    } else {
        for (auto [col, f] : kStageColumns)
            if (formats::FieldName(f) == field) return StageColumns().at(col).header;
    }
    return std::string(field);
}

// Puts the list's rows in the grid's order: rows gone are deleted, rows the grid added are
// inserted where they stand, and of the rows changed since the load only the changed fields
// are set.
void ApplyGrid(SelectDef& doc, SelectList list, const Grid& g, const SelectSource& loaded) {
    const bool chars = list == SelectList::Characters;
    const bool fromHere = g.document().get() == &loaded;
    size_t idCount = 0;
    for (RowId id : doc.rows(list)) idCount = std::max<size_t>(idCount, id + 1);
    std::vector<bool> inList(idCount), used(idCount);
    for (RowId id : doc.rows(list)) inList[id] = true;
    const size_t rowCount = static_cast<size_t>(g.rowCount());
    std::vector<RowId> ids(rowCount, UINT32_MAX);  // per grid row: its document row
    for (size_t k = 0; k < rowCount; ++k) {
        RowSource src = g.source(static_cast<int>(k));
        // A row copied from another still names the first's line: only one of them keeps it.
        if (!fromHere || !src.known() || src.line >= inList.size() || !inList[src.line] ||
            used[src.line])
            continue;
        used[src.line] = true;
        ids[k] = src.line;
    }
    // Rows gone are erased in one pass: a delete of thousands of rows stays linear.
    std::vector<RowId> gone;
    for (RowId id : doc.rows(list))
        if (!used[id]) gone.push_back(id);
    doc.erase(gone);
    std::vector<RowId> order;
    for (RowId id : ids)
        if (id != UINT32_MAX) order.push_back(id);
    doc.reorder(list, order);

    size_t placed = 0;
    for (size_t k = 0; k < rowCount; ++k) {
        // A row nobody changed since the load still says what its line says: it is written
        // from the line's bytes, and its cells are not even looked at.
        if (ids[k] != UINT32_MAX && !g.changed(static_cast<int>(k))) {
            ++placed;
            continue;
        }
        const Row& row = g.rowCells(static_cast<int>(k));
        if (ids[k] == UINT32_MAX) {
            if (AllBlank(row)) continue;  // the empty list's blank row
            if (chars)
                doc.insert(placed, formats::NewCharacter{ProgramToUtf8(Cell(row, ColPath)),
                                                         ProgramToUtf8(Cell(row, ColStage)),
                                                         ProgramToUtf8(Cell(row, ColOrder)),
                                                         ProgramToUtf8(Cell(row, ColMusic)),
                                                         ProgramToUtf8(Cell(row, ColIncludeStage)),
                                                         ProgramToUtf8(Cell(row, ColName))});
            else
                doc.insert(placed, formats::NewStage{ProgramToUtf8(Cell(row, StageColPath)),
                                                     ProgramToUtf8(Cell(row, StageColName))});
            ++placed;
            continue;
        }
        ++placed;
        const RowId id = ids[k];
        if (chars) {
            const Row now = CharacterCells(doc, id);
            for (auto [col, field] : kCharColumns)
                if (Cell(row, col) != Cell(now, col))
                    doc.set(id, field, ProgramToUtf8(Cell(row, col)));
        } else {
            const Row now = StageCells(doc, id);
            for (auto [col, field] : kStageColumns)
                if (Cell(row, col) != Cell(now, col))
                    doc.set(id, field, ProgramToUtf8(Cell(row, col)));
        }
    }
}

}  // namespace

namespace {

std::string CharacterCellOf(const SelectDef& doc, const formats::CharacterFields& f, int col) {
    switch (col) {
        case ColName:
            return ProgramText(doc, f.name);
        case ColStage:
            return ReplaceAll(ProgramText(doc, f.stage), "/", "\\");
        case ColOrder:
            return UpperCase(ProgramText(doc, f.order));
        case ColPath:
            return ProgramText(doc, f.entry);
        case ColMusic:
            return ProgramText(doc, f.music);
        case ColIncludeStage:
            return ProgramText(doc, f.include);
        default:
            return {};
    }
}

std::string StageCellOf(const SelectDef& doc, const formats::StageFields& f, int col) {
    switch (col) {
        case StageColPath:
            return ReplaceAll(UpperCase(ProgramText(doc, f.path)), "/", "\\");
        case StageColName:
            return ProgramText(doc, f.name);
        default:
            return {};
    }
}

}  // namespace

Row CharacterCells(const SelectDef& doc, RowId id) {
    const formats::CharacterFields f = doc.character(id);
    Row row(kRosterCols);
    for (int c = 0; c < kRosterCols; ++c) row[static_cast<size_t>(c)] = CharacterCellOf(doc, f, c);
    return row;
}

Row StageCells(const SelectDef& doc, RowId id) {
    const formats::StageFields f = doc.stage(id);
    Row row(kStageCols);
    for (int c = 0; c < kStageCols; ++c) row[static_cast<size_t>(c)] = StageCellOf(doc, f, c);
    return row;
}

std::string CharacterCell(const SelectDef& doc, RowId id, int col) {
    return CharacterCellOf(doc, doc.character(id), col);
}

std::string StageCell(const SelectDef& doc, RowId id, int col) {
    return StageCellOf(doc, doc.stage(id), col);
}

std::vector<std::string> SelectSource::cells(const RowSource& row, int cols) const {
    Row out = doc.listOf(row.line) == SelectList::Characters ? CharacterCells(doc, row.line)
                                                             : StageCells(doc, row.line);
    out.resize(static_cast<size_t>(std::max(cols, 0)));
    return out;
}

std::string SelectSource::cell(const RowSource& row, int col) const {
    return doc.listOf(row.line) == SelectList::Characters ? CharacterCell(doc, row.line, col)
                                                          : StageCell(doc, row.line, col);
}

std::array<std::string, 10> MatchCells(const SelectDef& doc, formats::MatchMode mode) {
    std::array<std::string, 10> out;
    auto fields = doc.matches(mode);
    if (!fields) return out;
    // Class k takes field k, as the engine reads the list; the tenth keeps any beyond it.
    for (size_t k = 0; k < fields->size(); ++k) {
        std::string piece = UpperCase(ProgramText(doc, (*fields)[k]));
        if (k < 10)
            out[k] = std::move(piece);
        else
            out[9] += "," + piece;
    }
    return out;
}

std::string SavedSelectText(const SelectSource& s, const Grid& chars, const Grid& stages,
                            const CountTexts& counts) {
    SelectDef doc = s.doc;
    for (auto [list, grid] :
         {std::pair{SelectList::Characters, &chars}, std::pair{SelectList::Stages, &stages}}) {
        try {
            ApplyGrid(doc, list, *grid, s);
        } catch (const formats::UnencodableText& e) {
            throw RefusedText(ColumnLabel(list, e.field()), e.text());
        }
    }
    // A count the file cannot hold is named by its label.
    auto refuse = [&](size_t m, size_t k) {
        return RefusedText(MatchCounts(m == 0).at(k).label, ProgramToUtf8(counts[m * 10 + k]));
    };
    for (size_t m = 0; m < 2; ++m) {
        const auto mode = static_cast<formats::MatchMode>(m);
        const size_t fields = s.doc.matches(mode) ? s.doc.matches(mode)->size() : 0;
        if (!s.doc.matches(mode)) {
            // A list the file lacks is written whole once the player changes it, as shown.
            bool changed = false;
            std::string all;
            for (size_t k = 0; k < 10; ++k) {
                changed = changed || counts[m * 10 + k] != s.loadedCounts[m * 10 + k];
                all += (k ? "," : "") + counts[m * 10 + k];
            }
            if (!changed) continue;
            try {
                doc.setMatch(mode, 0, ProgramToUtf8(all), true);
            } catch (const formats::UnencodableText&) {
                size_t k = 0;
                while (k < 9 && doc.encode(ProgramToUtf8(counts[m * 10 + k]))) ++k;
                throw refuse(m, k);
            }
            continue;
        }
        for (size_t k = 0; k < 10; ++k) {
            const std::string& now = counts[m * 10 + k];
            if (now == s.loadedCounts[m * 10 + k]) continue;
            try {
                doc.setMatch(mode, k, ProgramToUtf8(now), k == 9 && fields > 10);
            } catch (const formats::UnencodableText&) {
                throw refuse(m, k);
            }
        }
    }
    return doc.unchanged() ? s.doc.Print() : doc.Print();
}

}  // namespace quarlen::roster
