// The System page: its controls with their design-time values, its loader and writer, the
// change hooks of the roster and fight file names, and the file pickers.
#include "app/program.h"
#include "app/subsystems.h"
#include "motif/system_file.h"
#include "motif/system_table.h"

namespace quarlen {

namespace {

void DefineTabs(FormValues& v) {
    std::map<std::string, std::vector<std::string>> pages;
    for (const SysTab& t : SystemTabs()) {
        v.defineCaption(t.name, t.caption);
        pages[t.pageControl].push_back(t.name);
    }
    // Each page control shows its first tab; a user's tab switch runs its Change hook.
    for (auto& [control, tabs] : pages) v.defineCombo(control, std::move(tabs), 0);
}

}  // namespace

void RegisterMotif(Program& p) {
    FormValues& v = p.values();
    // The file as read goes with each step that loads the page, so an undone load puts the
    // page and the file it was read from back together.
    p.history().keepCopyWithLoads(p.ext<SystemKept>());
    DefineTabs(v);

    for (const SysSection& s : SystemSections()) {
        if (s.carried()) {
            v.defineLines(s.memo);
            v.defineCaption(s.memoLabelName, s.memoLabel);
            continue;
        }
        for (const SysKey& k : s.keys) {
            v.defineCaption(FieldLabelName(k.control), k.label);
            if (k.value == SysValue::Switch) {
                v.defineCombo(k.control, {"ON", "OFF"}, -1);
                continue;
            }
            std::string design = k.control == std::string("SysEditFight")    ? "FIGHT.DEF"
                                 : k.control == std::string("SysEditSelect") ? "SELECT.DEF"
                                                                             : "";
            Control& c = v.defineText(k.control, design);
            c.upperCase = k.upperCase;
            if (k.value != SysValue::Text) {
                c.readOnly = true;  // changed only by loading, its picker or its clear button
                RegisterPicker(p, k.control, k.picker);
            }
        }
    }

    // A save compares only the lists set since the load with the file.
    v.addListener([&p](const std::string& name) {
        for (const auto& s : SystemSections())
            if (s.carried() && name == s.memo) p.ext<SystemKept>().touched.insert(name);
    });

    EngineFile motif;
    motif.page = "System";
    motif.pageSwitch = "CheckSystem";
    motif.settingsCode = "SYS|";
    motif.loadOrder = 1;
    motif.owns = true;
    motif.standardFile = "DATA\\SYSTEM.DEF";
    motif.backup = "DATA\\SYSTEM.backupRZK";
    motif.restoreButton = "btBackupSystem";
    motif.restoreCaption = "Restaurar System.def";
    motif.backupLabel = "Label49";
    motif.path = MotifWritePath;
    motif.read = CarregaSystem;
    motif.writeTo = WriteSystemFile;
    p.files().add(std::move(motif));
    // The motif names the roster and the fight file: a new name loads it.
    p.on("SysEditSelect", Event::Change, [&p] { p.files().load(p, "Select"); });
    p.on("SysEditFight", Event::Change, [&p] { p.files().load(p, "Fight"); });
}

}  // namespace quarlen
