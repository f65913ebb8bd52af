// The System page: its controls with their design-time values, its loader and writer, the
// change hooks of the roster and fight file names, and the file pickers.
#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/motif.h"
#include "app/controls/roster.h"
#include "app/program.h"
#include "app/subsystems.h"
#include "motif/system_file.h"
#include "motif/system_table.h"

namespace quarlen {

namespace {

void DefineTabs(FormValues& v) {
    std::map<std::string, std::vector<std::string>> pages;
    for (const SysTab& t : SystemTabs()) {
        v.defineCaption(ControlId(t.name), t.caption);
        pages[t.pageControl].push_back(t.name);
    }
    // Each page control shows its first tab; a user's tab switch runs its Change hook.
    for (auto& [control, tabs] : pages) v.defineCombo(ControlId(control), std::move(tabs), 0);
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
            v.defineLines(ControlId(s.memo));
            v.defineCaption(ControlId(s.memoLabelName), s.memoLabel);
            continue;
        }
        for (const SysKey& k : s.keys) {
            v.defineCaption(ControlId::kept(FieldLabelName(k.control)), k.label);
            if (k.value == SysValue::Switch) {
                v.defineCombo(ControlId(k.control), {"ON", "OFF"}, -1);
                continue;
            }
            std::string design = k.control == std::string("SysEditFight")    ? "FIGHT.DEF"
                                 : k.control == std::string("SysEditSelect") ? "SELECT.DEF"
                                                                             : "";
            Control& c = v.defineText(ControlId(k.control), design);
            c.upperCase = k.upperCase;
            if (k.value != SysValue::Text) {
                c.readOnly = true;  // changed only by loading, its picker or its clear button
                RegisterPicker(p, k.control, k.picker);
            }
        }
    }

    // A save compares only the lists set since the load with the file.
    v.addListener([&p](ControlId name) {
        for (const auto& s : SystemSections())
            if (s.carried() && name == ControlId(s.memo))
                p.ext<SystemKept>().touched.insert(name.str());
    });

    EngineFile motif;
    motif.page = ctl::System;
    motif.pageSwitch = ctl::CheckSystem;
    motif.settingsCode = "SYS|";
    motif.loadOrder = 1;
    motif.owns = true;
    motif.standardFile = "DATA\\SYSTEM.DEF";
    motif.backup = "DATA\\SYSTEM.backupRZK";
    motif.restoreButton = ctl::RestoreSystemButton;
    motif.restoreCaption = "Restaurar System.def";
    motif.backupLabel = ctl::SystemBackupName;
    motif.path = MotifWritePath;
    motif.read = LoadMotif;
    motif.writeTo = WriteSystemFile;
    p.files().add(std::move(motif));
    // The motif names the roster and the fight file: a new name loads it.
    p.on(ctl::SysEditSelect, Event::Change, [&p] { p.files().load(p, ctl::Select); });
    p.on(ctl::SysEditFight, Event::Change, [&p] { p.files().load(p, ctl::Fight); });
}

}  // namespace quarlen
