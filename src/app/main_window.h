#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/control_id.h"

namespace quarlen {

class Program;

// A page switch of the group "Pages": its check box, the tab it shows and its code in the
// settings file.
struct PageSwitch {
    ControlId check;
    ControlId tab;
    std::string code;
};
// The engine files' switches in their order, then the Addons page's; in the order of the
// settings file's page codes.
std::vector<PageSwitch> PageSwitches(const Program& p);

// The tabs of PageControl1 in order: name and design caption.
const std::vector<std::pair<std::string, std::string>>& MainTabs();

}  // namespace quarlen
