#pragma once
// The roster's editing buttons: move, delete, sort and the two slot entries. Each works on
// the selected row of a grid and redraws it once.
#include <string>
#include <vector>

#include "app/form_values.h"

namespace quarlen::roster {

// The two slot entries, written like any other row.
std::vector<std::string> RandomSlot();  // "RandomSelect" as name and path
std::vector<std::string> EmptySlot();   // "ESPACO" as name and path

void MoveUp(Grid& g);
void MoveDown(Grid& g);
void DeleteSelected(Grid& g);
// Orders the rows by their cells joined with "  |  ", case-insensitively in the locale's
// alphabetical order, trimming every cell. Fills `sortedKeys` with the keys in that order.
void SortRows(Grid& g, std::vector<std::string>* sortedKeys = nullptr);

}  // namespace quarlen::roster
