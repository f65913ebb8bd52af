/*
 * Keeps the Select page's layout in constant tables, each built on the first call and kept until
 * the program ends, so the references handed out stay valid. Columns and match counts are looked
 * up by position, so their order matters as much as their names.
 */
#include "roster/select_page.h"

#include "roster/select_file.h"

namespace quarlen::roster {

// Indexed by the Col constants: ColumnLabel names a refused text by the header at its cell's
// column, so the two orders must agree.
const std::vector<GridColumn>& RosterColumns() {
    static const std::vector<GridColumn> k = {
        {"SelCharLabel1", 114}, {"SelCharLabel2", 148},     {"SelCharLabel3", 18},
        {"SelCharLabel4", 186}, {"SelCharLabelMusic", 144}, {"SelCharIncludeStage", 19},
    };
    return k;
}

const std::vector<GridColumn>& StageColumns() {
    static const std::vector<GridColumn> k = {{"SelStageLabel1", 250}, {"SelStageLabel2", 250}};
    return k;
}

const std::vector<RosterButton>& RosterButtons() {
    static const std::vector<RosterButton> k = {
        {"CharUp", ""},
        {"CharDown", ""},
        {"AddChar", "SelCharGroupBox"},
        {"BitBtn31", "SelCharGroupBox"},
        {"AddRandom", "SelCharGroupBox"},
        {"AddEspaco", "SelCharGroupBox"},
        {"InstallArchive", "SelCharGroupBox"},
        {"AltChar", ""},
        {"DelChar", ""},
        {"SortChar", ""},
        {"btCheck", ""},
    };
    return k;
}

// Class k sits at index k - 1, which MatchEdit relies on.
const std::vector<MatchCount>& MatchCounts(bool arcade) {
    static const std::vector<MatchCount> arcadeRows = [] {
        std::vector<MatchCount> rows;
        for (int k = 1; k <= 10; ++k)
            rows.push_back(
                {"EditArcadeMax" + std::to_string(k), "Label" + std::to_string(171 + k)});
        return rows;
    }();
    static const std::vector<MatchCount> teamRows = [] {
        std::vector<MatchCount> rows;
        // Labels run on from the arcade ones: those end at Label181, so team count 1 takes
        // Label182.
        for (int k = 1; k <= 10; ++k)
            rows.push_back({"EditTeamMax" + std::to_string(k), "Label" + std::to_string(181 + k)});
        return rows;
    }();
    return arcade ? arcadeRows : teamRows;
}

const std::vector<std::string>& SelectTabs() {
    static const std::vector<std::string> k = {"Characters", "Stages", "Order"};
    return k;
}

}  // namespace quarlen::roster
