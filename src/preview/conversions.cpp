// Between the motif's scale texts ("0.85", "1") and the preview's whole percents ("85").
#include "preview/preview.h"
#include "preview/rounding.h"
#include "text/text.h"

namespace quarlen {

std::pair<std::string, std::string> SplitPreviewPair(const std::string& s) {
    auto comma = s.find(',');
    if (comma == std::string::npos) return {"", s};
    return {s.substr(0, comma), s.substr(comma + 1)};
}

std::string ScaleToPercent(std::string_view part) {
    std::string t = TrimAll(part);
    auto dot = t.find('.');
    if (dot == std::string::npos) return "100";
    std::string fraction = t.substr(dot + 1);
    if (fraction.size() == 1) fraction += "0";
    return t.substr(0, dot) + fraction;
}

std::string PercentToScale(const std::string& percent) {
    int n = StrToInt(percent);
    if (n >= 100) {  // the text holds at least three characters then
        std::string_view digits(percent);
        std::string scale(1, digits[0]);
        scale += '.';
        scale += digits.substr(1, 5);
        return TrimAll(scale);
    }
    // Written from the number, not the text: a percent loaded from "0.8" reads "080",
    // and ".080" would put a tenth of the scale back into the motif.
    std::string scale(n < 10 ? ".0" : ".");
    scale += std::to_string(n);
    return TrimAll(scale);
}

long long AutoScalePercent(long long size) {
    return preview::RoundDiv(size * 100, 27);
}

}  // namespace quarlen
