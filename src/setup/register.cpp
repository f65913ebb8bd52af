// The Setup page: its controls with their design-time values, the mugen.cfg loader and
// writer, the joystick capture and the page's helpers.
#include "app/controls/app.h"
#include "app/controls/setup.h"
#include "app/program.h"
#include "app/subsystems.h"
#include "setup/cfg_reader.h"
#include "setup/cfg_table.h"
#include "setup/cfg_writer.h"
#include "setup/joystick_capture.h"
#include "setup/setup_helpers.h"
#include "text/encoding.h"

namespace quarlen {

namespace {

void DefineRow(FormValues& v, const CfgRow& r) {
    if (!r.labelName.empty()) v.defineCaption(ControlId(r.labelName), r.label);
    if (!r.hintName.empty()) v.defineCaption(ControlId(r.hintName), r.hint);
    if (!r.browse.empty()) v.defineCaption(ControlId(r.browse), "...");
    switch (r.kind) {
        case CfgKind::Text:
        case CfgKind::Path: {
            Control& c = v.defineText(ControlId(r.control), r.design);
            c.readOnly = r.readOnly;
            c.upperCase = r.upperCase;
            break;
        }
        case CfgKind::Coded:
        case CfgKind::Count:
        case CfgKind::Preset:
            v.defineCombo(ControlId(r.control), r.codes->items(), -1);
            break;
        case CfgKind::UseFlag:
            v.defineCheck(ControlId(r.control), false).text = r.label;
            break;
        case CfgKind::Button:
            v.defineCaption(ControlId(r.control), "");
            break;
        case CfgKind::KeyText:
            break;
    }
}

}  // namespace

void RegisterSetup(Program& p) {
    FormValues& v = p.values();
    // The file as read goes with each step that loads the page, so an undone load puts the
    // page and the file it was read from back together.
    p.history().keepCopyWithLoads(p.ext<SetupKept>());
    std::vector<std::string> tabs;
    for (const SubPage& page : SetupSubPages()) {
        v.defineCaption(ControlId(page.name), page.caption);
        tabs.push_back(page.name);
    }
    v.defineCombo(ctl::SetupPages, tabs, 0);
    for (const CfgGroup& g : CfgGroups()) v.defineCaption(ControlId(g.name), g.caption);
    for (const CfgRow& r : CfgRows()) DefineRow(v, r);

    // The keyboard half: configuring keys is not offered, its buttons do nothing.
    v.defineCaption(ctl::KeyboardBanner, W("Configuração p/ Keyboard ainda não disponivel"));
    for (const KeyPadButton& b : KeyPadButtons()) {
        v.defineCaption(ControlId(b.name), "");
        if (!b.labelName.empty()) v.defineCaption(ControlId(b.labelName), b.label);
    }

    EngineFile cfg;
    cfg.page = ctl::Setup;
    cfg.pageSwitch = ctl::CheckSetup;
    cfg.settingsCode = "MUG|";
    cfg.loadOrder = 0;
    cfg.owns = true;
    cfg.standardFile = "DATA\\MUGEN.CFG";
    cfg.backup = "DATA\\MUGEN.backupRZK";
    cfg.restoreButton = ctl::RestoreSetupButton;
    cfg.restoreCaption = "Restaurar Mugen.cfg";
    cfg.backupLabel = ctl::SetupBackupName;
    cfg.path = MugenCfgPath;
    cfg.read = LoadSetup;
    cfg.writeTo = WriteSetupFile;
    p.files().add(std::move(cfg));
    RegisterJoystickCapture(p);
    RegisterSetupHelpers(p);
}

}  // namespace quarlen
