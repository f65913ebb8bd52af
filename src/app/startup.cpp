#include "app/startup.h"

#include <stdexcept>

#include "app/app_steps.h"
#include "app/captions.h"
#include "app/controls/app.h"
#include "app/editing.h"
#include "app/error_text.h"
#include "app/program.h"
#include "app/settings_file.h"
#include "app/subsystems.h"
#include "platform/confined_folder.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/places.h"
#include "text/errors.h"
#include "text/text.h"

namespace quarlen {

bool LocateEngine(Program& p, const std::string& title) {
    // No folder to start in: the dialog opens where the engine was, or in the home folder.
    std::optional<std::string> chosen = p.askFile(title, "", "mugen.exe|mugen.exe");
    if (!chosen) return false;
    size_t slash = chosen->rfind('\\');
    if (slash != std::string::npos) p.state().MugenDir = chosen->substr(0, slash + 1);
    return true;
}

namespace {

// The engine folder named on the command line, taken as a locate would take it: only a
// folder that holds mugen.exe. Returns whether it was taken.
bool TakeEngineFolderOption(Program& p) {
    ProgramState& s = p.state();
    if (s.EngineFolderOption.empty()) return false;
    std::string dir = s.EngineFolderOption;
    s.EngineFolderOption.clear();
    if (!FileExists(dir + "MUGEN.EXE")) {
        p.showError(
            std::runtime_error(Tr(p.values(), "error.no.engine.folder", {DisplayPath(dir)})));
        return false;
    }
    s.MugenDir = dir;
    return true;
}

}  // namespace

void LoadAll(Program& p) {
    ResolutionScope folders;  // each folder listed once for the whole operation
    FormValues& v = p.values();
    p.ext<AppSteps>().backup(p);
    for (const EngineFile* file : p.files().inLoadOrder()) {
        if (!v.checked(file->pageSwitch)) continue;
        // A value that is not a number stops that file's load only; the others still load
        // (and the incomplete page is not saved over its file).
        try {
            file->load(p);
        } catch (const InvalidNumber& e) {
            p.showError(e);
        }
        // The pages fill in file by file: the window shows each as its file is read.
        p.platform().showPagesSoFar();
    }
}

void StartUp(Program& p) {
    ProgramState& s = p.state();
    FormValues& v = p.values();
    // A rewrite in place cut short (the program killed while writing) is undone before any
    // file is read, the settings file among them; the player hears of it in the chosen set.
    const std::vector<InterruptedRewrite> putBack = RestoreInterruptedRewrites();
    s.EngineMissing = false;
    v.editGrid(ctl::AddonGrid, [](Grid& g) { g.reset(1); });

    s.SettingsPath = ChooseSettingsPath(s);
    bool fromCommandLine = false;

    if (!FileExists(s.SettingsPath)) {
        // The very first start speaks the system's language from its first question on.
        v.setIndex(ctl::LanguageChoice, static_cast<int>(SystemCaptionSet()));
        fromCommandLine = TakeEngineFolderOption(p);
        ApplyChosenCaptions(p);
        if (fromCommandLine || LocateEngine(p, Tr(v, "locate.engine.first"))) {
            CreateSettingsFile(p, true);
        } else {
            s.EngineMissing = true;
            v.setCaption(ctl::EngineFolderButton, Tr(v, "locate.engine"));
        }
    }
    if (!s.EngineMissing) {
        ReadSettingsAtStartup(p);
        // The window behind a question about the engine speaks the file's language too.
        ApplyChosenCaptions(p);
        // A folder named on the command line replaces line 1 only: the language, the page
        // switches and the addons stay in the file.
        if (!fromCommandLine && TakeEngineFolderOption(p)) ReplaceSettingsFirstLine(p);
        if (!FileExists(s.MugenDir + "MUGEN.EXE")) {
            if (LocateEngine(p, Tr(v, "locate.engine.missing", {DisplayPath(s.MugenDir)})))
                RewriteSettingsAfterLocate(p);
            else
                s.EngineMissing = true;
        }
        v.setCaption(ctl::EngineFolderButton, "Local: " + DisplayPath(s.MugenDir));
    }

    ApplyChosenCaptions(p);

    for (const InterruptedRewrite& r : putBack)
        p.platform().showError(
            r.restored
                ? Tr(v, "journal.restored", {DisplayPath(r.file)})
                : Tr(v, "journal.kept", {DisplayPath(r.file), r.reason, DisplayPath(r.journal)}));

    // From the load on, no question is asked: the folders above the engine folder are
    // listed once for the load, the check for missing files and the backup labels together.
    ResolutionScope folders;
    if (!s.EngineMissing) {
        LoadAll(p);
        // A page whose file is not there shows nothing of it: said once, with the way out.
        std::vector<std::string> missing;
        std::string hidden;  // the files a folder that may not be listed hid, in one message
        for (const EngineFile* file : p.files().inLoadOrder()) {
            if (!v.checked(file->pageSwitch)) continue;
            std::optional<std::string> path = file->path(p);
            if (!path || FileExists(*path)) continue;
            // A folder on the way that may not be listed hides a name written in another
            // letter case: the file is not missing, and the player is told why.
            try {
                ConfinedFolder engine(s.MugenDir);
                if (!engine.reachable(*path)) engine.readFile(*path);
            } catch (const IoError& e) {
                if (e.reason() == because::kUnlisted) {
                    hidden += (hidden.empty() ? "" : "\n") + ErrorText(p, e);
                    continue;
                }
            }
            missing.push_back(DisplayPathBelow(s.MugenDir, *path));
        }
        if (!hidden.empty()) p.platform().showError(hidden);
        if (!missing.empty()) {
            std::string files;
            for (const std::string& f : missing) files += (files.empty() ? "" : ", ") + f;
            ShowStatus(p, Tr(v, "status.missing.at.start", {files}));
        }
    }

    // The backups where they are on disk; before the first backup, the names it will take.
    for (const EngineFile& file : p.files().all())
        v.setCaption(file.backupLabel, DisplayPath(s.MugenDir + file.backup));

    s.PreviewHold = true;
}

void RegisterStartup(Program& p) {
    p.on(ctl::MainWindow, Event::Show, [&p] { AsCleanLoad(p, [&p] { StartUp(p); }); });
}

}  // namespace quarlen
