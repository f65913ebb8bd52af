// One backup of each standard engine file, made the first time the program meets an
// installation and never replaced, and the buttons that copy a backup back.

#include "app/backups.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/app_steps.h"
#include "app/captions.h"
#include "app/controls/app.h"
#include "app/editing.h"
#include "app/error_text.h"
#include "app/program.h"
#include "app/save_play.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "platform/confined_folder.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/places.h"

namespace quarlen {

namespace {

// The backups of files the player saved without one, by their host path, kept in the
// program's state folder so that a later start does not make them from the edited files.
std::string SkippedListPath() {
    std::string home = StateHome();
    return home.empty() ? std::string() : home + "\\quarlen-mugen-config\\backups-skipped";
}

// The same, for this run, in case the state folder takes no file.
struct SkippedThisRun {
    std::vector<std::string> hosts;
};

std::vector<std::string> SkippedOnFile() {
    std::string path = SkippedListPath();
    if (path.empty() || !FileExists(path)) return {};
    try {
        std::vector<std::string> out;
        std::string bytes = ReadOwnFile(path), line;
        for (char c : bytes) {
            if (c == '\n') {
                if (!line.empty()) out.push_back(line);
                line.clear();
            } else if (c != '\r') {
                line += c;
            }
        }
        if (!line.empty()) out.push_back(line);
        return out;
    } catch (const IoError&) {
        return {};  // an unreadable list holds nothing: at worst a backup of the edited file
    }
}

std::vector<std::string> SkippedBackups(Program& p) {
    std::vector<std::string> out = SkippedOnFile();
    for (const std::string& host : p.ext<SkippedThisRun>().hosts) out.push_back(host);
    return out;
}

bool Skipped(const std::vector<std::string>& skipped, const std::string& backup) {
    return std::find(skipped.begin(), skipped.end(), HostPath(backup)) != skipped.end();
}

}  // namespace

void Backup(Program& p) {
    // A missing engine file or a folder without write access leaves no backup (the save asks
    // before it writes such a file); a backup that is there is never replaced, and none is
    // made of a file the player saved without one. Nothing is created through a link: one
    // standing where a backup belongs means no backup, and the player is told once; so is a
    // backup the folder would not take (no write access, a full disk), with the way out.
    std::string blocked;
    std::string failed;
    const std::vector<std::string> skipped = SkippedBackups(p);
    std::optional<ConfinedFolder> engine;
    try {
        engine.emplace(p.engineFolder());
    } catch (const IoError&) {
        return;
    }
    for (const EngineFile& pair : p.files().all()) {
        std::optional<std::string> file = p.engineFile(pair.standardFile);
        std::optional<std::string> backup = p.engineFile(pair.backup);
        if (!file || !backup || FileExists(*backup) || !FileExists(*file)) continue;
        if (Skipped(skipped, *backup)) continue;
        try {
            if (!engine->createFile(*backup, engine->readFile(*file)))
                blocked += (blocked.empty() ? "" : ", ") + ("\"" + DisplayPath(*backup) + "\"");
        } catch (const IoError& e) {
            failed += (failed.empty() ? "" : "\n") + ErrorText(p, e);
        }
    }
    if (!blocked.empty())
        p.tellOnce("backup:" + blocked, Tr(p.values(), "error.no.backup", {blocked}));
    if (!failed.empty())
        p.tellOnce("backup.failed:" + failed, Tr(p.values(), "error.backup.failed", {failed}));
}

std::optional<std::string> MakeFirstBackupFor(Program& p, const std::string& path) {
    const std::string host = HostPath(path);
    for (const EngineFile& pair : p.files().all()) {
        std::optional<std::string> file = p.engineFile(pair.standardFile);
        if (!file || HostPath(*file) != host) continue;
        std::optional<std::string> backup = p.engineFile(pair.backup);
        const std::string shown = DisplayPath(p.state().MugenDir + pair.backup);
        if (!backup) return Tr(p.values(), "why.backup.outside", {shown});
        if (FileExists(*backup) || !FileExists(*file) || Skipped(SkippedBackups(p), *backup))
            return std::nullopt;
        try {
            ConfinedFolder engine = p.engineFolder();
            if (engine.createFile(*backup, engine.readFile(*file))) return std::nullopt;
            return Tr(p.values(), "why.backup.blocked", {shown});
        } catch (const IoError& e) {
            return ErrorText(p, e);
        }
    }
    return std::nullopt;
}

void SaveWithoutFirstBackup(Program& p, const std::vector<std::string>& paths) {
    std::vector<std::string> skipped = SkippedOnFile();
    for (const std::string& path : paths) {
        for (const EngineFile& pair : p.files().all()) {
            std::optional<std::string> file = p.engineFile(pair.standardFile);
            std::optional<std::string> backup = p.engineFile(pair.backup);
            if (!file || !backup || HostPath(*file) != HostPath(path)) continue;
            if (!Skipped(skipped, *backup)) skipped.push_back(HostPath(*backup));
            p.ext<SkippedThisRun>().hosts.push_back(HostPath(*backup));
        }
    }
    std::string list = SkippedListPath();
    if (list.empty()) return;
    std::string bytes;
    for (const std::string& line : skipped) bytes += line + "\n";
    // Not kept (no state folder to write to): the file is still saved, as the player chose.
    try {
        MakeFolders(list.substr(0, list.rfind('\\')));
        WriteOwnFile(list, bytes);
    } catch (const IoError&) {
    }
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
    if (unsaved && !discard && (!SaveAll(p) || p.history().modified())) return;

    // Without a backup nothing is copied; the page is reloaded all the same. A copy that
    // fails (a read-only file) is said as it is and ends here: the pages stay as they are.
    std::optional<std::string> backup = p.engineFile(pair.backup);
    std::optional<std::string> file = p.engineFile(pair.standardFile);
    bool copied = backup && file && p.engineFolder().copyFile(*backup, *file, true);
    AsCleanLoad(p, [&] {
        if (discard)
            LoadAll(p);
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
    v.defineCaption(ctl::BackupRecreateNote,
                    "Para refazer o backup basta deletar os arquivos acima");
}

}  // namespace quarlen
