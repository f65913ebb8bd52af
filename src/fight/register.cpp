// The Fight page: its controls, loader, writer and file pickers.
#include "app/program.h"
#include "app/subsystems.h"
#include "fight/fight_file.h"
#include "fight/fight_table.h"

namespace quarlen {

void RegisterFight(Program& p) {
    FormValues& v = p.values();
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

    p.defineProc("CarregaFight", [&p] { CarregaFight(p); });
    p.defineProc("WriteFightFile", [&p] { WriteFightFile(p); });
}

}  // namespace quarlen
