#pragma once
// The automatic character search: lists the definition files of the characters folder's
// subfolders, lets the player mark them, and adds the marked ones silently.
#include <string>
#include <vector>

#include "app/controls/roster.h"

namespace quarlen {
class Program;
class FormValues;
}  // namespace quarlen

namespace quarlen::roster {

// The checked list "TfAutoSearch.ListChars" is a grid: column 0 the mark ("1" or blank),
// column 1 the file's full path; the selected row is the current item. No items is the
// one blank row every grid has.
enum ListCol { ListColMark = 0, ListColPath = 1 };

struct FoundChar {
    std::string path;  // full path
    bool marked = false;
    bool operator==(const FoundChar&) const = default;
};
// The list's items, in order.
std::vector<FoundChar> ListItems(const FormValues& v);
void SetListItems(FormValues& v, const std::vector<FoundChar>& items);

// "Automatico": shows TfAutoSearch.
void ShowAutoSearch(Program& p);

// Fills the list from the characters folder; onlyNew skips files already in the roster.
void SearchCharacters(Program& p, bool onlyNew);

namespace auto_search_dialog {
void OnShow(Program& p);       // empties the list
void OnAddMarked(Program& p);  // "Adicionar": add the marked files, last to first
void OnFindAll(Program& p);    // "Procurar Todos"
void OnFindNew(Program& p);    // "Procurar Novos"
void OnMarkAll(Program& p);    // mark all
void OnUnmarkAll(Program& p);  // unmark all
}  // namespace auto_search_dialog

// Found files dragged onto the roster: the list's items `items` are added silently, as
// "Adicionar" adds the marked ones, standing in list order just above roster row `row` (past
// the last row: at the end), as one edit. The dialog stays open.
void AddDroppedAt(Program& p, std::vector<int> items, int row);

void RegisterAutoSearch(Program& p);

}  // namespace quarlen::roster
