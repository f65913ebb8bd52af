// The Fight page: its controls, loader, writer and file pickers.
#include "app/program.h"
#include "app/subsystems.h"
#include "fight/fight_file.h"
#include "fight/fight_table.h"

namespace quarlen {

void RegisterFight(Program& p) {
    FormValues& v = p.values();
    // The file as read goes with each step that loads the page, so an undone load puts the
    // page and the file it was read from back together.
    p.history().keepCopyWithLoads(p.ext<FightKept>());
    std::vector<std::string> tabs = {kFightFilesTab};
    v.defineCaption(kFightFilesTab, "Files");
    for (const FightKey& k : FightKeys()) {
        v.defineCaption(FightLabelName(k.control), k.label);
        v.defineText(k.control).readOnly = true;  // changed only by loading and its buttons
        RegisterPicker(p, k.control, k.picker);
    }
    for (const FightSection& s : FightSections()) {
        v.defineCaption(s.tab, s.caption);
        v.defineLines(s.memo);
        tabs.push_back(s.tab);
    }
    v.defineCombo("FgtPageControl", tabs, 0);

    // A save compares only the lists set since the load with the file.
    v.addListener([&p](const std::string& name) {
        for (const auto& s : FightSections())
            if (name == s.memo) p.ext<FightKept>().touched.insert(name);
    });

    EngineFile fight;
    fight.page = "Fight";
    fight.pageSwitch = "CheckFight";
    fight.settingsCode = "FIG|";
    fight.loadOrder = 2;
    fight.standardFile = "DATA\\FIGHT.DEF";
    fight.backup = "DATA\\FIGHT.backupRZK";
    fight.restoreButton = "btBackupFight";
    fight.restoreCaption = "Restaurar Fight.def";
    fight.backupLabel = "Label50";
    fight.path = FightPath;
    fight.read = CarregaFight;
    fight.writeTo = WriteFightFile;
    p.files().add(std::move(fight));
}

}  // namespace quarlen
