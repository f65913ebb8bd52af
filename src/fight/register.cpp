// The Fight page: its controls, loader, writer and file pickers.
#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/roster.h"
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
    std::vector<std::string> tabs = {ctl::FightFilesTab.str()};
    v.defineCaption(ctl::FightFilesTab, "Files");
    for (const FightKey& k : FightKeys()) {
        v.defineCaption(ControlId::kept(FightLabelName(k.control)), k.label);
        v.defineText(ControlId(k.control)).readOnly =
            true;  // changed only by loading and its buttons
        RegisterPicker(p, k.control, k.picker);
    }
    for (const FightSection& s : FightSections()) {
        v.defineCaption(ControlId(s.tab), s.caption);
        v.defineLines(ControlId(s.memo));
        tabs.push_back(s.tab);
    }
    v.defineCombo(ctl::FightPages, tabs, 0);

    // A save compares only the lists set since the load with the file.
    v.addListener([&p](ControlId name) {
        for (const auto& s : FightSections())
            if (name == ControlId(s.memo)) p.ext<FightKept>().touched.insert(name.str());
    });

    EngineFile fight;
    fight.page = ctl::Fight;
    fight.pageSwitch = ctl::CheckFight;
    fight.settingsCode = "FIG|";
    fight.loadOrder = 2;
    fight.standardFile = "DATA\\FIGHT.DEF";
    fight.backup = "DATA\\FIGHT.backupRZK";
    fight.restoreButton = ctl::RestoreFightButton;
    fight.restoreCaption = "Restaurar Fight.def";
    fight.backupLabel = ctl::FightBackupName;
    fight.path = FightPath;
    fight.read = LoadFight;
    fight.writeTo = WriteFightFile;
    p.files().add(std::move(fight));
}

}  // namespace quarlen
