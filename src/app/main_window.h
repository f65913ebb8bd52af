#pragma once
#include <string>
#include <utility>
#include <vector>

namespace quarlen {

// A page switch of the group "Pages": its check box, the tab it shows, its code in the
// settings file and the loader it runs when set.
struct PageSwitch {
    std::string check;
    std::string tab;
    std::string code;
    std::string loader;
};
const std::vector<PageSwitch>& PageSwitches();

// The tabs of PageControl1 in order: name and design caption.
const std::vector<std::pair<std::string, std::string>>& MainTabs();

}  // namespace quarlen
