#pragma once
// Ordering of the sorted lists the player sees: by letters first, ignoring case and accents,
// then accents, then the exact bytes, so equal-looking names still sort the same every time.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quarlen {

int CollateCompare(const std::string& a, const std::string& b);  // <0, 0, >0
inline bool CollateLess(const std::string& a, const std::string& b) {
    return CollateCompare(a, b) < 0;
}
// The indexes of `texts` in their stable CollateLess order.
std::vector<size_t> CollateOrder(const std::vector<std::string>& texts);
// Stable sort of texts by CollateLess.
void CollateSort(std::vector<std::string>& items);

}  // namespace quarlen
