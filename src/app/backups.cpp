// One backup of each standard engine file, made the first time the program meets an
// installation and never replaced, and the buttons that copy a backup back.

#include <optional>
#include <string>

#include "app/app_steps.h"
#include "app/captions.h"
#include "app/controls/app.h"
#include "app/editing.h"
#include "app/program.h"
#include "app/save_play.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/places.h"

namespace quarlen {

void Backup(Program& p) {
    // A missing engine file or a folder without write access leaves no backup; a backup that
    // is there is never replaced. Nothing is created through a link: one standing where a
    // backup belongs means no backup, and the player is told once.
    std::string blocked;
    for (const EngineFile& pair : p.files().all()) {
        std::optional<std::string> file = p.engineFile(pair.standardFile);
        std::optional<std::string> backup = p.engineFile(pair.backup);
        if (!file || !backup || FileExists(*backup) || !FileExists(*file)) continue;
        try {
            if (!CreateNewFile(*backup, ReadFile(*file)))
                blocked += (blocked.empty() ? "" : ", ") + ("\"" + DisplayPath(*backup) + "\"");
        } catch (const IoError&) {
        }
    }
    if (!blocked.empty())
        p.tellOnce("backup:" + blocked, Tr(p.values(), "error.no.backup", {blocked}));
}

namespace {

// Asks first; with unsaved edits the player saves them first or lets them go, and then
// every page is its file again.
void Restore(Program& p, const EngineFile& pair) {
    const bool unsaved = p.history().modified();
    std::string text = Tr(p.values(), "ask.restore", {pair.standardFile, pair.backup});
    std::vector<std::string> answers = {Tr(p.values(), "answer.restore"),
                                        Tr(p.values(), "answer.cancel")};
    if (unsaved) {
        text += Tr(p.values(), "ask.restore.unsaved");
        answers = {Tr(p.values(), "answer.save"), Tr(p.values(), "answer.discard"),
                   Tr(p.values(), "answer.cancel")};
    }
    int answer = p.platform().ask({text, answers});
    if (answer < 0 || answer + 1 >= static_cast<int>(answers.size())) return;
    const bool discard = unsaved && answer == 1;
    if (unsaved && !discard && (!btSaveClick(p) || p.history().modified())) return;

    // Without a backup nothing is copied; the page is reloaded all the same. A copy that
    // fails (a read-only file) is said as it is and ends here: the pages stay as they are.
    std::optional<std::string> backup = p.engineFile(pair.backup);
    std::optional<std::string> file = p.engineFile(pair.standardFile);
    bool copied = backup && file && CopyFileTo(*backup, *file, true);
    AsCleanLoad(p, [&] {
        if (discard)
            CarregaTudo(p);
        else if (p.values().checked(pair.pageSwitch))
            pair.load(p);
    });
    ShowStatus(p, Tr(p.values(), copied ? "status.restored" : "status.no.backup",
                     {pair.standardFile, pair.backup}));
}

}  // namespace

void RegisterBackups(Program& p) {
    FormValues& v = p.values();
    // The group box stands beside the main window's page switches; a button and a label per
    // engine file, in the order the files were registered.
    for (const EngineFile& pair : p.files().all()) {
        v.defineCaption(pair.restoreButton, pair.restoreCaption);
        v.defineCaption(pair.backupLabel, "");
        const ControlId page = pair.page;
        p.on(pair.restoreButton, Event::Click, [&p, page] { Restore(p, p.files().of(page)); });
    }
    v.defineCaption(ctl::Label51, "Para refazer o backup basta deletar os arquivos acima");
}

}  // namespace quarlen
