#include "compose/install_command.h"

#include <ostream>

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/engine_file.h"
#include "app/error_text.h"
#include "app/program.h"
#include "app/settings_file.h"
#include "compose/compose.h"
#include "compose/headless_platform.h"
#include "install/install_rows.h"
#include "install/plan.h"
#include "install/unpack.h"
#include "platform/confined_folder.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/places.h"
#include "text/encoding.h"
#include "text/text.h"

namespace quarlen {

namespace {

// The engine folder named on the command line, else line 1 of the settings file; in program
// form ending in "\", or empty when there is none.
std::string EngineFolder(Program& p, const std::string& named) {
    if (!named.empty()) return AbsoluteProgramPath(named) + "\\";
    const std::string settings = ChooseSettingsPath(p.state());
    if (!FileExists(settings)) return {};
    std::string bytes = ReadOwnFile(settings);
    std::string first = TrimAll(bytes.substr(0, bytes.find_first_of("\r\n")));
    if (first.empty()) return {};
    return first.back() == '\\' ? first : first + "\\";
}

}  // namespace

int RunInstallCommand(const std::vector<std::string>& archives, const std::string& engineFolder,
                      std::ostream& out, std::ostream& err) {
    HeadlessPlatform platform(err);
    Program p(platform);
    ComposeProgram(p);
    p.state().MugenDir = EngineFolder(p, engineFolder);
    if (p.state().MugenDir.empty() || !FolderExists(p.state().MugenDir)) {
        err << "No engine folder to install into"
            << (engineFolder.empty() ? std::string(": give one with --engine FOLDER")
                                     : ": " + engineFolder)
            << '\n';
        return 2;
    }
    FormValues& v = p.values();
    v.setIndex(ctl::LanguageChoice, static_cast<int>(CaptionSet::English));
    ApplyCaptions(p, CaptionSet::English);
    // The roster is found through the motif, so every file loads as the window loads them.
    for (const EngineFile* file : p.files().inLoadOrder()) {
        try {
            file->load(p);
        } catch (const std::exception& e) {
            p.showError(e);
        }
    }

    int status = 0;
    bool rows = false;
    std::string unpacked;  // what got rows, and where its files went
    auto say = [&](std::ostream& to, const std::string& text) { to << ForTerminal(text) << '\n'; };
    for (const std::string& archive : archives) {
        try {
            install::Plan plan =
                install::PlanArchive(AbsoluteProgramPath(archive), p.state().MugenDir, {});
            install::Unpack(plan, p.state().MugenDir, false);
            for (const std::string& line : install::PlanLines(v, plan)) say(out, line);
            if (!install::AddInstalledRows(p, plan).empty()) {
                rows = true;
                unpacked += (unpacked.empty() ? "" : ", ") + install::ItemsAndPlaces(plan);
            }
            say(out, install::DoneText(v, plan, false));
        } catch (const install::Refusal& r) {
            say(err, install::RefusalText(v, r));
            status = 1;
        } catch (const IoError& e) {
            say(err, Tr(v, "install.refused.whole", {install::ArchiveName(archive), e.what()}));
            status = 1;
        }
    }
    if (rows) {
        // The files are in place whatever happens to the roster: when it cannot be written,
        // the player is told that they stay, that no row was added, and what to do.
        const EngineFile& select = p.files().of(ctl::Select);
        const std::optional<std::string> path = select.path(p);
        auto notWritten = [&](const std::string& why) {
            const std::string roster =
                path ? DisplayPathBelow(p.state().MugenDir, *path) : std::string("select.def");
            say(err, Tr(v, "install.roster.not.written", {roster, why, unpacked}));
            return 1;
        };
        if (!path || CheckWrite(p, select, *path) != WriteCheck::Writable)
            return notWritten(Tr(v, "install.roster.unread"));
        try {
            select.write(p);
            say(out, Tr(v, "status.saved", {DisplayPath(*path)}));
        } catch (const std::exception& e) {
            return notWritten(ErrorText(p, e));
        }
    }
    return status;
}

}  // namespace quarlen
