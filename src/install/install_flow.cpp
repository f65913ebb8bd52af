/*
 * Takes archives picked in a dialog or dropped on the window through planning, confirmation,
 * unpacking and roster changes. Both ways in meet in InstallArchives, which runs InstallOne for
 * one archive after another. The Plan built in the first pass is what the later steps share: the
 * question shows it, Unpack follows it, and the stage repairs alter it before the rows are made.
 */
#include "install/install_flow.h"

#include <optional>

#include "app/captions.h"
#include "app/controls/install.h"
#include "app/editing.h"
#include "app/history.h"
#include "app/program.h"
#include "install/install_rows.h"
#include "install/plan.h"
#include "install/unpack.h"
#include "platform/errors.h"

namespace quarlen::install {

namespace {

constexpr const char* kArchiveFilter =
    "Archives (*.zip;*.rar;*.7z;*.tar;*.tar.gz;*.tgz;*.tar.bz2;*.tar.xz)|"
    "*.zip;*.rar;*.7z;*.tar;*.tar.gz;*.tgz;*.tar.bz2;*.tar.xz|*.*|*.*";

void InstallOne(Program& p, const std::string& archive) {
    FormValues& v = p.values();
    const std::string dir = p.state().MugenDir;
    const std::string name = ArchiveName(archive);
    const std::string progress = Tr(v, "install.progress", {name});
    const std::string cancel = Tr(v, "install.cancel");
    try {
        // Filled inside the callback, so the later uses of *plan rely on runWithProgress having
        // finished that callback or thrown.
        std::optional<Plan> plan;
        p.platform().runWithProgress(progress, cancel, [&](const Platform::ProgressReport& r) {
            plan = PlanArchive(archive, dir, {}, r);
        });
        std::string lines;
        for (const std::string& line : PlanLines(v, *plan)) lines += line + "\n";
        std::string text = Tr(v, "install.confirm", {name, lines});
        if (plan->replacesAny()) text += "\n" + Tr(v, "install.confirm.replace");
        // ask gives the index of the chosen button, so 0 is Install; with another answer the
        // function ends before Unpack is called.
        if (p.platform().ask({text, {Tr(v, "install.install"), cancel}}) != 0) return;
        p.platform().runWithProgress(progress, cancel, [&](const Platform::ProgressReport& r) {
            Unpack(*plan, dir, plan->replacesAny(), r);
        });
        // The repair works on the unpacked files, so it comes after Unpack. It updates the
        // compatible flags in the plan, which AddInstalledRows reads to decide on stage rows.
        OfferStageRepairs(p, *plan);
        AddInstalledRows(p, *plan);
        ShowStatus(p, DoneText(v, *plan));
    } catch (const Refusal& r) {
        p.platform().showError(RefusalText(v, r));
    } catch (const Cancelled&) {
        ShowStatus(p, Tr(v, "install.cancelled", {name}));
    } catch (const IoError& e) {
        p.showError(e);
    }
}

}  // namespace

void InstallArchives(Program& p, const std::vector<std::string>& archives) {
    // Without an engine folder there is nowhere to install into.
    if (p.state().EngineMissing || p.state().MugenDir.empty()) return;
    for (const std::string& archive : archives) InstallOne(p, archive);
}

void InstallDropped(Program& p, const std::vector<std::string>& paths) {
    History::Operation step(p.history());
    p.guard([&] { InstallArchives(p, paths); });
}

void InstallClick(Program& p) {
    std::optional<std::string> chosen =
        p.askFile(Tr(p.values(), "install.dialog.title"), p.state().MugenDir, kArchiveFilter);
    if (chosen) InstallArchives(p, {*chosen});
}

void RegisterInstall(Program& p) {
    FormValues& v = p.values();
    v.defineCaption(ctl::InstallArchive, "Instalar...");
    v.defineCaption(ctl::InstallStageArchive, "Instalar...");
    // Both buttons share one handler, since the contents of the archive, not the button, decide
    // what is installed.
    p.on(ctl::InstallArchive, Event::Click, [&p] { InstallClick(p); });
    p.on(ctl::InstallStageArchive, Event::Click, [&p] { InstallClick(p); });
}

}  // namespace quarlen::install
