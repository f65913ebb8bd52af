/*
 * Builds the two slot entries as full roster rows: one word serves as name and path, and the other
 * cells stay empty.
 */
#include "roster/roster_edit.h"

#include "roster/roster_insert.h"

namespace quarlen::roster {

namespace {
std::vector<std::string> slot(const char* text) {
    std::vector<std::string> row(kRosterCols);
    row[ColName] = text;
    row[ColPath] = text;
    return row;
}
}  // namespace

std::vector<std::string> RandomSlot() {
    return slot("RandomSelect");
}
std::vector<std::string> EmptySlot() {
    return slot("ESPACO");
}

}  // namespace quarlen::roster
