#pragma once
// The roster's two slot entries. Moving, deleting and sorting its rows are the lists' shared
// row editing (app/grid_edit.h).
#include <string>
#include <vector>

namespace quarlen::roster {

// The two slot entries, written like any other row.
std::vector<std::string> RandomSlot();  // "RandomSelect" as name and path
std::vector<std::string> EmptySlot();   // "ESPACO" as name and path

}  // namespace quarlen::roster
