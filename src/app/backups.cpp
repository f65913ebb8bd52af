// One backup of each standard engine file, made the first time the program meets an
// installation and never replaced, and the buttons that copy a backup back.
#include "app/backups.h"

#include <optional>
#include <string>

#include "app/program.h"
#include "app/subsystems.h"
#include "platform/files.h"
#include "platform/places.h"
#include "text/errors.h"

namespace quarlen {

const std::vector<BackupPair>& BackupPairs() {
    static const std::vector<BackupPair> kPairs = {
        {"DATA\\SELECT.DEF", "DATA\\SELECT.backupRZK", "btBackupSelect", "Restaurar Select.def",
         "Label48", "CheckSelect", "CarregaSelect"},
        {"DATA\\MUGEN.CFG", "DATA\\MUGEN.backupRZK", "btBackupSetup", "Restaurar Mugen.cfg",
         "Label47", "CheckSetup", "CarregaSetup"},
        {"DATA\\SYSTEM.DEF", "DATA\\SYSTEM.backupRZK", "btBackupSystem", "Restaurar System.def",
         "Label49", "CheckSystem", "CarregaSystem"},
        {"DATA\\FIGHT.DEF", "DATA\\FIGHT.backupRZK", "btBackupFight", "Restaurar Fight.def",
         "Label50", "CheckFight", "CarregaFight"},
    };
    return kPairs;
}

std::vector<BackupPair> RestoreButtonOrder() {
    const auto& p = BackupPairs();
    return {p[1], p[0], p[2], p[3]};
}

namespace {

void Backup(Program& p) {
    // A missing engine file or a folder without write access leaves no backup; a backup that
    // is there is never replaced. Nothing is created through a link: one standing where a
    // backup belongs means no backup, and the player is told once.
    std::string blocked;
    for (const BackupPair& pair : BackupPairs()) {
        std::optional<std::string> file = p.engineFile(pair.file);
        std::optional<std::string> backup = p.engineFile(pair.backup);
        if (!file || !backup || FileExists(*backup) || !FileExists(*file)) continue;
        try {
            if (!CreateNewFile(*backup, ReadFile(*file)))
                blocked += (blocked.empty() ? "" : ", ") + ("\"" + DisplayPath(*backup) + "\"");
        } catch (const IoError&) {
        }
    }
    if (!blocked.empty())
        p.tellOnce("backup:" + blocked,
                   "No backup was made in the place of " + blocked +
                       ": something that is not a file, such as a link, stands there.");
}

void Restore(Program& p, const BackupPair& pair) {
    // Without a backup nothing is copied; the page is reloaded all the same.
    std::optional<std::string> backup = p.engineFile(pair.backup);
    std::optional<std::string> file = p.engineFile(pair.file);
    if (backup && file) CopyFileTo(*backup, *file, true);
    if (p.values().checked(pair.check)) p.call(pair.loader);
}

}  // namespace

void RegisterBackups(Program& p) {
    FormValues& v = p.values();
    // The group box and the backup labels stand on the main window's page switches.
    for (const BackupPair& pair : BackupPairs()) {
        v.defineCaption(pair.button, pair.caption);
        p.on(pair.button, Event::Click, [&p, &pair] { Restore(p, pair); });
    }
    v.defineCaption("Label51", "Para refazer o backup basta deletar os arquivos acima");
    p.defineProc("Backup", [&p] { Backup(p); });
}

}  // namespace quarlen
