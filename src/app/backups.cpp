// One backup of each standard engine file, made the first time the program meets an
// installation and never replaced, and the buttons that copy a backup back.
#include "app/backups.h"

#include "app/program.h"
#include "app/subsystems.h"
#include "platform/files.h"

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
    const std::string& dir = p.state().MugenDir;
    // A missing engine file or a folder without write access leaves no backup; the copy
    // never replaces a backup that is there.
    for (const BackupPair& pair : BackupPairs()) {
        if (FileExists(dir + pair.backup)) continue;
        CopyFileTo(dir + pair.file, dir + pair.backup, false);
    }
}

void Restore(Program& p, const BackupPair& pair) {
    const std::string& dir = p.state().MugenDir;
    // Without a backup nothing is copied; the page is reloaded all the same.
    CopyFileTo(dir + pair.backup, dir + pair.file, true);
    if (p.values().checked(pair.check)) p.call(pair.loader);
}

}  // namespace

void RegisterBackups(Program& p) {
    FormValues& v = p.values();
    v.defineCaption("GroupBox8", "Backup");
    for (const BackupPair& pair : BackupPairs()) {
        v.defineCaption(pair.button, pair.caption);
        v.defineCaption(pair.label, "");
        p.on(pair.button, Event::Click, [&p, &pair] { Restore(p, pair); });
    }
    v.defineCaption("Label51", "Para refazer o backup basta deletar os arquivos acima");
    p.defineProc("Backup", [&p] { Backup(p); });
}

}  // namespace quarlen
