#pragma once
// fight.def as data: the [Files] keys in writer order and the eleven display sections,
// each carried as raw lines with its own header. Reader, writer and Fight page walk this.
#include <string>
#include <vector>

#include "app/controls/fight.h"
#include "motif/file_picker.h"

namespace quarlen {

struct FightKey {
    const char* key;      // as written
    const char* control;  // the field
    const char* label;
    FilePicker picker;
    bool font = false;         // left out of the file when blank
    bool blankBefore = false;  // a blank line stands before it in the file
};

struct FightSection {
    const char* tag;      // the section's tag in the format (formats/engine_files.h)
    const char* memo;     // its list
    const char* tab;      // the sub-tab's control name
    const char* caption;  // the sub-tab's caption
};

const std::vector<FightKey>& FightKeys();
const std::vector<FightSection>& FightSections();

// The label beside a field ("FgtEditSff" -> "LabelFgtEditSff").
std::string FightLabelName(const std::string& control);

}  // namespace quarlen
