#include "app/save_play.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/app_steps.h"
#include "app/backups.h"
#include "app/captions.h"
#include "app/controls/app.h"
#include "app/disk_check.h"
#include "app/editing.h"
#include "app/play_engine.h"
#include "app/program.h"
#include "app/subsystems.h"
#include "platform/confined_folder.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/places.h"
#include "text/text.h"

namespace quarlen {

namespace {

// The page that alone writes this file when another page names it too; nothing for a file
// that belongs to no page.
std::optional<ControlId> OwnerOf(Program& p, const std::string& host) {
    for (const EngineFile& step : p.files().all()) {
        if (!step.owns) continue;
        std::optional<std::string> path = step.path(p);
        if (path && HostPath(*path) == host) return step.page;
    }
    return std::nullopt;
}

std::string WhyNotSaved(const FormValues& v, const EngineFile& step, const std::string& path,
                        ControlId owner, bool owned) {
    const std::string page = owner.str();
    std::string what = owner == ctl::Setup    ? Tr(v, "file.setup")
                       : owner == ctl::System ? Tr(v, "file.motif")
                                              : Tr(v, "file.page", {page});
    return owned ? Tr(v, "error.page.owned", {step.page.str(), DisplayPath(path), what, page})
                 : Tr(v, "error.page.saved", {step.page.str(), DisplayPath(path), what});
}

struct Planned {
    const EngineFile* step;
    std::string path;
};

// What a save writes and what it leaves, and why, for the status line.
struct SaveReport {
    std::vector<std::string> written;
    std::vector<std::string> skipped;     // "file (why)"
    std::vector<std::string> named;       // why a page whose file another page owns was not
    std::vector<std::string> incomplete;  // why a page whose file did not load whole was not
};

// A path as the player knows it: below the engine folder.
std::string Shown(Program& p, const std::string& path) {
    return DisplayPathBelow(p.state().MugenDir, path);
}

std::string Joined(const std::vector<std::string>& parts, const char* between) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : between) + part;
    return out;
}

// The pages the save writes now, in order.
std::vector<Planned> PlanSave(Program& p, const std::vector<ControlId>& reloaded,
                              SaveReport& report) {
    report.skipped.clear();
    report.named.clear();
    report.incomplete.clear();
    auto skip = [&](const std::string& path, const char* why) {
        report.skipped.push_back(Shown(p, path) + " (" + Tr(p.values(), why) + ")");
    };
    std::vector<Planned> plan;
    // A motif whose SELECT or FIGHT names another page's file (the motif itself, or
    // mugen.cfg) must not have that file written over by the other page: the page the file
    // belongs to writes it, and the player is told why the other one did not. Any other file
    // named twice is written once, by the first page.
    std::vector<std::pair<std::string, ControlId>> written;  // host path, page
    for (const EngineFile& step : p.files().all()) {
        std::optional<std::string> path = step.path(p);
        if (!path) continue;
        WriteCheck check = CheckWrite(p, step, *path);
        if (check == WriteCheck::PageOff) {
            skip(*path, "why.off");
            continue;
        }
        if (std::find(reloaded.begin(), reloaded.end(), step.page) != reloaded.end()) {
            skip(*path, "why.reloaded");
            continue;
        }
        if (check == WriteCheck::FileMissing) {
            skip(*path, "why.missing");
            continue;
        }
        if (check == WriteCheck::LoadIncomplete) {
            skip(*path, "why.incomplete");
            // A load that stopped at a bad value: the player is told which and what to do.
            const auto& failures = p.ext<LoadFailures>().why;
            auto why = failures.find(step.page);
            if (why != failures.end())
                report.incomplete.push_back(Tr(p.values(), "error.page.incomplete",
                                               {step.page.str(), Shown(p, *path), why->second}));
            continue;
        }
        std::string host = HostPath(*path);
        std::optional<ControlId> owner = OwnerOf(p, host);
        bool owned = owner.has_value();
        if (!owner || *owner == step.page) {
            owner = std::nullopt;
            for (const auto& [file, page] : written)
                if (file == host) owner = page;
        }
        if (owner && *owner != step.page) {
            report.named.push_back(WhyNotSaved(p.values(), step, *path, *owner, owned));
            skip(*path, "why.twice");
            continue;
        }
        written.push_back({host, step.page});
        plan.push_back({&step, *path});
    }
    return plan;
}

}  // namespace

bool SaveAll(Program& p) {
    ResolutionScope folders;  // each folder listed once for the whole operation
    SaveReport report;
    std::vector<ControlId> reloaded;  // pages the player chose to read again instead
    std::vector<std::string> overwrite;
    std::vector<Planned> plan;
    // A file someone else changed since it was read is never written over unasked; the
    // questions come before anything is written, so a cancel writes nothing.
    for (;;) {
        plan = PlanSave(p, reloaded, report);
        auto changed = std::find_if(plan.begin(), plan.end(), [&](const Planned& s) {
            return std::find(overwrite.begin(), overwrite.end(), s.path) == overwrite.end() &&
                   ChangedOnDisk(p, s.path);
        });
        if (changed == plan.end()) break;
        int answer =
            p.platform().ask({Tr(p.values(), "ask.changed", {Shown(p, changed->path)}),
                              {Tr(p.values(), "answer.overwrite"), Tr(p.values(), "answer.reload"),
                               Tr(p.values(), "answer.cancel")}});
        if (answer == 0) {
            overwrite.push_back(changed->path);
        } else if (answer == 1) {
            reloaded.push_back(changed->step->page);
            changed->step->load(p);
        } else {
            ShowStatus(p, Tr(p.values(), "status.save.cancelled"));
            return false;
        }
    }
    // A standard file whose first backup cannot be made is written only if the player says
    // so; a cancel here still writes nothing.
    std::vector<std::string> withoutBackup;
    for (const Planned& s : plan) {
        std::optional<std::string> why = MakeFirstBackupFor(p, s.path);
        if (!why) continue;
        int answer = p.platform().ask(
            {Tr(p.values(), "ask.no.backup", {Shown(p, s.path), *why}),
             {Tr(p.values(), "answer.without.backup"), Tr(p.values(), "answer.cancel")}});
        if (answer != 0) {
            ShowStatus(p, Tr(p.values(), "status.save.cancelled"));
            return false;
        }
        withoutBackup.push_back(s.path);
    }
    if (!withoutBackup.empty()) SaveWithoutFirstBackup(p, withoutBackup);
    for (const std::string& why : report.named) p.platform().showError(why);
    for (const std::string& why : report.incomplete) p.platform().showError(why);
    for (const Planned& s : plan) {
        const NoteMark before = NotesSoFar(p);
        s.step->writeTo(p, s.path);
        NoteOnDiskUnlessNoted(p, s.path, before);
        report.written.push_back(Shown(p, s.path));
    }
    // rzk.cfg is written only when it changes: the status line says so only then.
    auto settingsNow = [&p]() -> std::optional<std::string> {
        try {
            if (FileExists(p.state().SettingsPath)) return ReadOwnFile(p.state().SettingsPath);
        } catch (const IoError&) {
        }
        return std::nullopt;
    };
    const std::optional<std::string> settingsBefore = settingsNow();
    p.ext<AppSteps>().writeSettings(p);
    if (std::optional<std::string> after = settingsNow(); after && after != settingsBefore)
        report.written.push_back("rzk.cfg");
    // A page whose file was left unsaved keeps its edits marked as unsaved, so that closing
    // still asks about them.
    if (report.incomplete.empty()) p.history().setClean();

    std::string status = report.written.empty()
                             ? Tr(p.values(), "status.nothing.saved")
                             : Tr(p.values(), "status.saved", {Joined(report.written, ", ")});
    if (!report.skipped.empty())
        status += " " + Tr(p.values(), "status.not.saved", {Joined(report.skipped, "; ")});
    ShowStatus(p, status);
    return true;
}

void SaveAndPlay(Program& p) {
    // A save the player cancelled starts nothing either.
    if (!SaveAll(p)) return;
    PlayEngine(p, {});
}

void RegisterSaveAndPlay(Program& p) {
    p.on(ctl::SaveButton, Event::Click, [&p] { SaveAll(p); });
    p.on(ctl::PlayButton, Event::Click, [&p] { SaveAndPlay(p); });
}

}  // namespace quarlen
