/*
 * Asks the platform to start the engine and turns a StartError into one message for the player;
 * other exceptions go on to the caller.
 */
#include "app/play_engine.h"

#include <string_view>
#include <utility>

#include "app/captions.h"
#include "app/program.h"
#include "platform/engine_start.h"
#include "platform/errors.h"
#include "platform/places.h"

namespace quarlen {

void PlayEngine(Program& p, const std::vector<std::string>& args) {
    const std::string& dir = p.state().MugenDir;
    std::string reason;
    try {
        p.platform().startEngine(dir, args);
        return;
    } catch (const StartError& e) {
        reason = e.what();
    }
    // The program's own reasons in the chosen set; the system's as the system gives them.
    static const std::pair<std::string_view, std::string_view> kReasons[] = {
        {kNoEngineFile, "reason.no-engine"},
        {kNeedsWine, "reason.no-wine"},
    };
    // Reasons are matched by their whole text, so the constants must equal what the platform
    // throws; a reason without a match is shown as it came.
    for (const auto& [english, id] : kReasons)
        if (reason == english) reason = Tr(p.values(), id);
    p.platform().showError(
        Tr(p.values(), "error.engine", {"\"" + DisplayPath(dir) + "\"", reason}));
}

}  // namespace quarlen
