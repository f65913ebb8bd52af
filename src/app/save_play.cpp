#include "app/save_play.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/captions.h"
#include "app/program.h"
#include "app/subsystems.h"
#include "platform/files.h"
#include "platform/places.h"
#include "text/text.h"

namespace quarlen {

void BeginPageLoad(Program& p, const std::string& page) {
    p.state().completeLoad.erase(page);
}

void EndPageLoad(Program& p, const std::string& page, const std::string& path) {
    p.state().completeLoad[page] = HostPath(path);
    RemoveStaleTemporaries(path);  // what a save killed part way left beside the file
}

bool MayWritePage(Program& p, const std::string& page, const std::string& path) {
    auto& loads = p.state().completeLoad;
    auto it = loads.find(page);
    if (it == loads.end() || !FileExists(path)) return false;
    // Both sides resolved, so letter case and separators do not matter.
    return HostPath(it->second) == HostPath(path);
}

namespace {

// The page that alone writes this file when another page names it too; nothing for a file
// that belongs to no page.
const char* OwnerOf(Program& p, const std::string& host) {
    for (const EngineFile& step : p.files().all()) {
        if (!step.owns) continue;
        std::optional<std::string> path = step.path(p);
        if (path && HostPath(*path) == host) return step.page.c_str();
    }
    return nullptr;
}

std::string WhyNotSaved(const EngineFile& step, const std::string& path, const char* owner,
                        bool owned) {
    std::string what = std::string(owner) == "Setup" ? "the engine's settings file mugen.cfg"
                       : std::string(owner) == "System"
                           ? "the motif file"
                           : "the file of the " + std::string(owner) + " page";
    return std::string("The ") + step.page + " page was not saved: its file \"" +
           DisplayPath(path) + "\" is " + what + ", which " +
           (owned ? "only the " + std::string(owner) + " page saves." : "was saved already.") +
           " Give the " + step.page + " page a file of its own.";
}

}  // namespace

void btSaveClick(Program& p) {
    ResolutionScope folders;  // each folder listed once for the whole operation
    FormValues& v = p.values();
    // A motif whose SELECT or FIGHT names another page's file (the motif itself, or
    // mugen.cfg) must not have that file written over by the other page: the page the file
    // belongs to writes it, and the player is told why the other one did not. Any other file
    // named twice is written once, by the first page.
    std::vector<std::pair<std::string, const char*>> written;  // host path, page
    for (const EngineFile& step : p.files().all()) {
        if (!v.checked(step.pageSwitch)) continue;
        std::optional<std::string> path = step.path(p);
        if (!path || !MayWritePage(p, step.page, *path)) continue;
        std::string host = HostPath(*path);
        const char* owner = OwnerOf(p, host);
        bool owned = owner != nullptr;
        if (!owner || std::string(owner) == step.page) {
            owner = nullptr;
            for (const auto& [file, page] : written)
                if (file == host) owner = page;
        }
        if (owner && std::string(owner) != step.page) {
            p.platform().showError(WhyNotSaved(step, *path, owner, owned));
            continue;
        }
        written.push_back({host, step.page.c_str()});
        step.write(p);
    }
    p.call("WriteSettingsFile");
}

void btPlayClick(Program& p) {
    btSaveClick(p);
    const std::string& dir = p.state().MugenDir;
    std::string failure = p.platform().startEngine(dir, {});
    if (failure.empty()) return;
    const std::string shown = DisplayPath(dir);
    if (!Contains(failure, shown) || dir.empty())
        failure = Tr(p.values(), "error.engine", {"\"" + shown + "\"", failure});
    p.platform().showError(failure);
}

void RegisterSaveAndPlay(Program& p) {
    p.on("btSave", Event::Click, [&p] { btSaveClick(p); });
    p.on("btPlay", Event::Click, [&p] { btPlayClick(p); });
}

}  // namespace quarlen
