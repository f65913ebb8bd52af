// The preview's fields and its six ready-made layouts.
#include "preview/preview.h"
#include "text/encoding.h"

namespace quarlen {

// Seventeen rows, built on the first call and kept for the rest of the run, so the reference stays
// valid. The UpDown numbers do not follow row order: 16 and 17 stand between 7 and 8. In each row
// the last text lies within the two numbers before it, which is why rows starting at 1 have "1"
// and not "0".
const std::vector<PreviewField>& PreviewFieldTable() {
    static const std::vector<PreviewField> kFields = {
        {"PrevIconPosX", "UpDown1", -1000, 1000, "0"},
        {"PrevIconPosY", "UpDown2", -1000, 1000, "0"},
        {"PrevIconSizeX", "UpDown3", 1, 1000, "1"},
        {"PrevIconSizeY", "UpDown4", 1, 1000, "1"},
        {"PrevIconCols", "UpDown5", 1, 1000, "1"},
        {"PrevIconRows", "UpDown6", 1, 1000, "1"},
        {"PrevIconEsp", "UpDown7", 0, 1000, "0"},
        {"PrevIconScaleX", "UpDown16", 0, 100, "0"},
        {"PrevIconScaleY", "UpDown17", 0, 100, "0"},
        {"PrevP1PosX", "UpDown8", -1000, 1000, "0"},
        {"PrevP1PosY", "UpDown9", -1000, 1000, "0"},
        {"PrevP1ScaleX", "UpDown10", 1, 1000, "1"},
        {"PrevP1ScaleY", "UpDown11", 1, 1000, "1"},
        {"PrevP2PosX", "UpDown12", -1000, 1000, "0"},
        {"PrevP2PosY", "UpDown13", -1000, 1000, "0"},
        {"PrevP2ScaleX", "UpDown14", 1, 1000, "1"},
        {"PrevP2ScaleY", "UpDown15", 1, 1000, "1"},
    };
    return kFields;
}

// The order here gives the values of each layout below their meaning, so the two must change
// together. PrevIconScaleX and PrevIconScaleY are left out, hence 15 names against 17 fields.
const std::array<const char*, 15>& TemplateFields() {
    static const std::array<const char*, 15> kFields = {
        "PrevIconPosX", "PrevIconPosY", "PrevIconSizeX", "PrevIconSizeY", "PrevIconCols",
        "PrevIconRows", "PrevIconEsp",  "PrevP1PosX",    "PrevP1PosY",    "PrevP1ScaleX",
        "PrevP1ScaleY", "PrevP2PosX",   "PrevP2PosY",    "PrevP2ScaleX",  "PrevP2ScaleY",
    };
    return kFields;
}

// Values match TemplateFields by position. In the first layout the fifth and sixth, "5" and "2",
// are PrevIconCols and PrevIconRows, giving 5 * 2 = 10 cells. Titles with accented letters go
// through W.
const std::vector<LayoutTemplate>& LayoutTemplates() {
    static const std::vector<LayoutTemplate> kTemplates = {
        {W("10 chars (padrão)"),
         {"90", "170", "27", "27", "5", "2", "2", "18", "13", "100", "100", "301", "13", "100",
          "100"}},
        {"22 chars (horizontal, base)",
         {"3", "170", "27", "27", "11", "2", "2", "18", "13", "100", "100", "301", "13", "100",
          "100"}},
        {"24 chars (vertical, centro)",
         {"126", "19", "23", "23", "3", "8", "1", "3", "45", "100", "100", "320", "45", "100",
          "100"}},
        {"60 chars (centro)",
         {"17", "24", "27", "27", "10", "6", "2", "1", "193", "35", "33", "318", "193", "35",
          "33"}},
        {W("90 chars (icones médios)"),
         {"11", "8", "23", "23", "12", "9", "2", "11", "158", "61", "61", "309", "158", "61",
          "61"}},
        {"180 chars (icones pequenos)",
         {"0", "90", "16", "16", "20", "9", "0", "3", "4", "59", "59", "317", "4", "59", "59"}},
    };
    return kTemplates;
}

}  // namespace quarlen
