#pragma once
// The motif field's hooks and the addon list of the Addons tab.
#include <string>
#include <vector>

#include "app/controls/app.h"

namespace quarlen {

class Program;

// The addon list and its buttons, as the tab shows them.
struct AddonButton {
    const char* panel;
    const char* button;
};
const std::vector<AddonButton>& AddonButtons();  // Panel2: Button1, Button2; Panel3: 3, 4
// The hint labels of the tab, top to bottom.
const std::vector<std::string>& AddonHintLabels();

// What the engine is given to play an addon entry.
std::vector<std::string> AddonPlayArgs(const std::string& entry);

}  // namespace quarlen
