/*
 * Reduces a picked path to the part below its folder, first by comparing text and then by asking
 * the program whether the engine may reach it.
 */
#include "app/picked_file.h"

#include "app/captions.h"
#include "app/program.h"
#include "platform/files.h"
#include "platform/places.h"
#include "text/text.h"

namespace quarlen {

std::optional<std::string> BelowFolder(const std::string& folder, const std::string& chosen) {
    std::string base = UpperCase(folder), file = UpperCase(chosen);
    // Without the closing backslash, C:\MUGEN would also match C:\MUGEN2\A.DEF.
    if (!base.empty() && base.back() != '\\') base += '\\';
    if (base.empty() || file.size() <= base.size() || file.compare(0, base.size(), base) != 0)
        return std::nullopt;
    std::string relative = file.substr(base.size());
    if (!StaysInside(relative)) return std::nullopt;  // "..\" back out of it
    return relative;
}

std::optional<std::string> TakePickedFile(Program& p, const std::string& chosen,
                                          const std::string& below) {
    const std::string folder = p.state().MugenDir + below;
    std::optional<std::string> relative = BelowFolder(folder, chosen);
    // BelowFolder sees only the text of the path; engineFile also follows links.
    if (relative && p.engineFile(below + *relative)) return relative;
    p.platform().showError(
        Tr(p.values(), "error.picked.outside", {DisplayPath(chosen), DisplayPath(folder)}));
    return std::nullopt;
}

}  // namespace quarlen
