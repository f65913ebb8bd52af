#pragma once
// What the Select page shows, as data: the grids' columns with their header labels and
// widths, the editing buttons and the match-count edits with their labels. The window is
// built from these tables.
#include <string>
#include <vector>

#include "app/controls/app.h"
#include "app/controls/roster.h"

namespace quarlen::roster {

struct GridColumn {
    const char* header;  // label control naming the column
    int width;           // pixels
};
inline constexpr int kGridRowHeight = 16;

const std::vector<GridColumn>& RosterColumns();  // StringGrid1
const std::vector<GridColumn>& StageColumns();   // StringGrid2

// Buttons beside the roster, top to bottom, with the group they sit in ("" for none).
struct RosterButton {
    const char* control;
    const char* group;
};
const std::vector<RosterButton>& RosterButtons();
// Buttons beside the stage list, top to bottom (defined with the stage list).
inline constexpr const char* kStageButtons[] = {
    "StageUp", "StageDown", "AddStage", "InstallStageArchive", "DelStage", "SortStage"};

// One match count: its edit and its label; arcade counts sit in GroupBox10, team counts
// in GroupBox11, under Label89.
struct MatchCount {
    std::string edit;
    std::string label;
};
const std::vector<MatchCount>& MatchCounts(bool arcade);

// The tabs of the page's own page control (ctl::SelectPages), in order.
const std::vector<std::string>& SelectTabs();

}  // namespace quarlen::roster
