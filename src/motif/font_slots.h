#pragma once
// The nine numbered font fields that system.def and fight.def both have: the same keys and
// labels, each file with its own field and buttons. Both tables make their font rows from
// this one list.
namespace quarlen {

struct FontControls {
    const char* field;   // the edit
    const char* button;  // its "..."
    const char* clear;   // its "X"
};

struct FontSlot {
    const char* key;     // "FONT1"
    const char* label;   // "Font 1"
    FontControls motif;  // system.def's
    FontControls fight;  // fight.def's
};

// clang-format off
inline constexpr FontSlot kFontSlots[] = {
    {"FONT1", "Font 1", {"SysEditFont1", "BitBtn8", "Button5"}, {"FgtEditFont1", "BitBtn21", "Button18"}},
    {"FONT2", "Font 2", {"SysEditFont2", "BitBtn9", "Button6"}, {"FgtEditFont2", "BitBtn22", "Button19"}},
    {"FONT3", "Font 3", {"SysEditFont3", "BitBtn10", "Button7"}, {"FgtEditFont3", "BitBtn23", "Button20"}},
    {"FONT4", "Font 4", {"SysEditFont4", "BitBtn11", "Button8"}, {"FgtEditFont4", "BitBtn24", "Button21"}},
    {"FONT5", "Font 5", {"SysEditFont5", "BitBtn12", "Button9"}, {"FgtEditFont5", "BitBtn25", "Button22"}},
    {"FONT6", "Font 6", {"SysEditFont6", "BitBtn13", "Button10"}, {"FgtEditFont6", "BitBtn26", "Button23"}},
    {"FONT7", "Font 7", {"SysEditFont7", "BitBtn14", "Button11"}, {"FgtEditFont7", "BitBtn27", "Button24"}},
    {"FONT8", "Font 8", {"SysEditFont8", "BitBtn15", "Button12"}, {"FgtEditFont8", "BitBtn28", "Button25"}},
    {"FONT9", "Font 9", {"SysEditFont9", "BitBtn16", "Button13"}, {"FgtEditFont9", "BitBtn29", "Button26"}},
};
// clang-format on

}  // namespace quarlen
