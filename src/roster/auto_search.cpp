/*
 * Walks the subfolders of the engine's characters folder for definition files, shows them in a
 * checked list and puts chosen ones in the roster. The list grid is the only state kept between
 * handlers: a search rewrites it, the mark buttons edit it, and adding reads it back through
 * ListItems. Both ways of adding, by mark and by drop, call AddCharacter silently from the last
 * item to the first and gather the entries in a PendingEntries. Their `finish` step flushes it and
 * must also run when an addition throws, or the entries gathered before the failure would be lost.
 */
#include "roster/auto_search.h"

#include <algorithm>
#include <unordered_set>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/grid_edit.h"
#include "app/history.h"
#include "app/program.h"
#include "platform/files.h"
#include "roster/add_char.h"
#include "roster/char_def.h"
#include "roster/roster_insert.h"
#include "text/text.h"

namespace quarlen::roster {

namespace {

// The file list's mask "*.def", matched in any letter case.
bool IsDefFile(const std::string& name) {
    // The length test comes first because size() - 4 would wrap around for a shorter name.
    return name.size() >= 4 && SameText(std::string_view(name).substr(name.size() - 4), ".def");
}

}  // namespace

// Rows with a blank path are passed over, so the one blank row of an empty list yields no items.
// SetListItems writes no blank rows among real ones, which is why callers may use an item's index
// as its grid row.
std::vector<FoundChar> ListItems(const FormValues& v) {
    std::vector<FoundChar> out;
    const Grid& g = v.grid(ctl::AutoSearchFound);
    for (int r = 0; r < g.rowCount(); ++r) {
        const std::string& path = g.cell(ListColPath, r);
        if (path.empty()) continue;
        out.push_back({path, g.cell(ListColMark, r) == "1"});
    }
    return out;
}

void SetListItems(FormValues& v, const std::vector<FoundChar>& items) {
    v.editGrid(ctl::AutoSearchFound, [&](Grid& g) {
        g.reset(1);
        // With no items the reset grid stays as it is, its blank row standing for the empty list.
        if (items.empty()) return;
        std::vector<Grid::Cells> rows;
        rows.reserve(items.size());
        for (const FoundChar& f : items) rows.push_back({f.marked ? "1" : "", f.path});
        g.setRows(std::move(rows));
    });
}

void ShowAutoSearch(Program& p) {
    p.platform().showModal(ctl::AutoSearchDialog.str());
}

namespace {

// A definition file a search found, with the keys that put it in the listing's order.
struct FoundFile {
    std::string folderKey, fileKey;
    // Points at a name inside the folder listing held by SearchCharacters, so that listing must
    // stay alive and unchanged while these records are in use.
    const std::string* folder;
    ListedEntry file;
};

}  // namespace

void SearchCharacters(Program& p, bool onlyNew) {
    FormValues& v = p.values();
    const std::string& dir = p.state().MugenDir;
    v.setEnabled(ctl::AutoSearchFound, false);
    std::vector<FoundChar> found;

    bool hasChars = false;
    for (const ListedEntry& sub : ListEntries(dir))
        if (sub.folder && Contains(UpperCase(sub.name), "CHARS")) hasChars = true;

    if (hasChars) {
        // A roster entry counts as the file the engine takes for it ("kfm" is kfm\kfm.def),
        // in any letter case.
        std::unordered_set<std::string> inRoster;
        if (onlyNew) {
            const Grid& roster = v.grid(ctl::RosterGrid);
            // Blank and random-select rows give an empty string here, which matches no found file
            // because each relative path holds a backslash.
            for (int r = 0; r < roster.rowCount(); ++r)
                inRoster.insert(UpperCase(CharEntryFile(roster.cell(ColPath, r))));
        }
        const std::string chars = dir + "chars\\";
        // The folders are walked in the order the file system gives; only the files found
        // are put in the listing's order (folders, then files in each, letter case aside).
        const std::vector<ListedEntry> subs = ListEntries(chars);
        std::vector<FoundFile> files;
        for (const ListedEntry& sub : subs) {
            if (!sub.folder) continue;
            std::string folderKey;
            for (ListedEntry& file : ListEntries(sub)) {
                if (file.folder || !IsDefFile(file.name)) continue;
                // The key is worked out at the folder's first definition file and reused for the
                // rest, so folders without one cost nothing.
                if (folderKey.empty()) folderKey = ListingKey(sub.name);
                std::string fileKey = ListingKey(file.name);
                files.push_back({folderKey, std::move(fileKey), &sub.name, std::move(file)});
            }
        }
        // Comparing the folder first keeps the files of one folder next to each other, which the
        // test for `first` below relies on.
        std::sort(files.begin(), files.end(), [](const FoundFile& a, const FoundFile& b) {
            int c = a.folderKey.compare(b.folderKey);
            return c != 0 ? c < 0 : a.fileKey < b.fileKey;
        });
        found.reserve(files.size());
        for (size_t i = 0; i < files.size(); ++i) {
            const FoundFile& f = files[i];
            // Only the first file of each folder's order is marked.
            const bool first = i == 0 || files[i - 1].folderKey != f.folderKey;
            const std::string relative = *f.folder + "\\" + f.file.name;
            if (onlyNew && inRoster.count(UpperCase(relative))) continue;
            std::string path = chars + relative;
            found.push_back({std::move(path), first});
        }
    }
    // Runs without a characters folder too, so the results of an earlier search are cleared.
    SetListItems(v, found);
    v.setEnabled(ctl::AutoSearchFound, true);
}

namespace auto_search_dialog {

void OnShow(Program& p) {
    SetListItems(p.values(), {});
}

void OnAddMarked(Program& p) {
    ResolutionScope folders;
    FormValues& v = p.values();
    std::vector<FoundChar> items = ListItems(v);
    v.setEnabled(ctl::AutoSearchFound, false);
    PendingEntries added;
    // Stays -1 when the list is empty, and the selection is then left alone. Otherwise it follows
    // the loop over unmarked items too, ending at 0 or at the item that threw.
    int current = -1;
    // However the adding ends, what was added reaches the roster and the OK button closes
    // the dialog.
    auto finish = [&] {
        added.flush(v);
        if (current >= 0) v.setSelectedRow(ctl::AutoSearchFound, current);
        v.setEnabled(ctl::AutoSearchFound, true);
        p.platform().closeModal(ctl::AutoSearchDialog.str(), ModalResult::Ok);
    };
    try {
        // Each insertion goes above the one before, so going backwards leaves the entries in list
        // order: C, B, A are added and the roster reads A, B, C.
        for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
            current = i;
            const FoundChar& item = items[static_cast<size_t>(i)];
            if (item.marked) AddCharacter(p, AddMode::Silently(item.path, added));
        }
    } catch (...) {
        // An unreadable file ends the adding; what was added before it stays.
        finish();
        throw;
    }
    finish();
}

void OnFindAll(Program& p) {
    SearchCharacters(p, false);
}

}  // namespace auto_search_dialog

void AddDroppedAt(Program& p, std::vector<int> items, int row) {
    // Opened before any change so that the insertion and the move to the end count as one edit.
    History::Operation drop(p.history());
    ResolutionScope folders;
    FormValues& v = p.values();
    const std::vector<FoundChar> found = ListItems(v);
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    // Indexes outside the list are dropped before any is used. With three files found, {4, 1, 1,
    // -1} comes down to {1}; if nothing is left, the roster and its selection stay untouched.
    std::erase_if(items, [&](int i) { return i < 0 || i >= static_cast<int>(found.size()); });
    if (items.empty()) return;
    const Grid& g = v.grid(ctl::RosterGrid);
    // Must be settled before the selection and the rows change. A roster without entries has no
    // last row to get below, so it needs no move afterwards.
    const bool atEnd = row >= g.rowCount() && !IsEmptyBelowHeaders(g);
    v.setSelectedRow(ctl::RosterGrid, std::min(row, g.rowCount() - 1));
    PendingEntries added;
    // Copied as a number because `g` refers to the live grid. Measuring from here also counts
    // entries flushed early, before a warning.
    const int rowsBefore = g.rowCount();
    auto finish = [&] {
        added.flush(v);
        if (!atEnd) return;
        // Inserting goes above a row: the ones added above the last row go below it.
        const Grid& now = v.grid(ctl::RosterGrid);
        // Counts on the first added row being the selected one. With 5 rows before and 2 added
        // above the last, rows 4 and 5 are new and move to position 7, leaving the old last row at
        // 4.
        std::vector<int> rows;
        for (int r = now.selected; r < now.selected + (now.rowCount() - rowsBefore); ++r)
            rows.push_back(r);
        MoveRowsTo(v, ctl::RosterGrid, rows, now.rowCount());
    };
    try {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            AddCharacter(p, AddMode::Silently(found[static_cast<size_t>(*it)].path, added));
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

namespace auto_search_dialog {
void OnFindNew(Program& p) {
    SearchCharacters(p, true);
}

namespace {
// Rows without a path are left alone, so the blank row of an empty list never gets a mark.
void MarkAll(Program& p, bool mark) {
    const std::string value = mark ? "1" : "";
    p.values().editGrid(ctl::AutoSearchFound, [&value](Grid& g) {
        for (int r = 0; r < g.rowCount(); ++r)
            if (!g.cell(ListColPath, r).empty()) g.setCell(ListColMark, r, value);
    });
}
}  // namespace

void OnMarkAll(Program& p) {
    MarkAll(p, true);
}
void OnUnmarkAll(Program& p) {
    MarkAll(p, false);
}

}  // namespace auto_search_dialog

// The handlers hold `p` by reference, so it must outlive them. The grid's two columns are those of
// ListCol.
void RegisterAutoSearch(Program& p) {
    FormValues& v = p.values();
    v.defineCaption(ctl::AutoSearchDialog, "Auto Search");
    v.defineCaption(ctl::AutoSearchAddMarked, "Adicionar");
    v.defineCaption(ctl::AutoSearchCancel, "Cancel");
    v.defineCaption(ctl::AutoSearchFindAll, "Procurar Todos");
    v.defineCaption(ctl::AutoSearchFindNew, "Procurar Novos");
    v.defineCaption(ctl::AutoSearchMarkAll, "Marcar Todos");
    v.defineCaption(ctl::AutoSearchUnmarkAll, "Desmarcar Todos");
    v.defineGrid(ctl::AutoSearchFound, 2, 1);

    p.on(ctl::AutoSearchButton, Event::Click, [&p] { ShowAutoSearch(p); });
    p.on(ctl::AutoSearchDialog, Event::Show, [&p] { auto_search_dialog::OnShow(p); });
    p.on(ctl::AutoSearchAddMarked, Event::Click, [&p] { auto_search_dialog::OnAddMarked(p); });
    p.on(ctl::AutoSearchCancel, Event::Click,
         [&p] { p.platform().closeModal(ctl::AutoSearchDialog.str(), ModalResult::Cancel); });
    p.on(ctl::AutoSearchFindAll, Event::Click, [&p] { auto_search_dialog::OnFindAll(p); });
    p.on(ctl::AutoSearchFindNew, Event::Click, [&p] { auto_search_dialog::OnFindNew(p); });
    p.on(ctl::AutoSearchMarkAll, Event::Click, [&p] { auto_search_dialog::OnMarkAll(p); });
    p.on(ctl::AutoSearchUnmarkAll, Event::Click, [&p] { auto_search_dialog::OnUnmarkAll(p); });
}

}  // namespace quarlen::roster
