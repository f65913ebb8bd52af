// The main window's own controls: the header panel, the page tabs and the page switches.
#include "app/main_window.h"

#include "app/program.h"
#include "app/subsystems.h"
#include "text/encoding.h"

namespace quarlen {

std::vector<PageSwitch> PageSwitches(const Program& p) {
    std::vector<PageSwitch> out;
    for (const EngineFile& f : p.files().all())
        out.push_back({f.pageSwitch, f.page, f.settingsCode});
    out.push_back({"CheckAddons", "Addons", "ADD|"});
    return out;
}

const std::vector<std::pair<std::string, std::string>>& MainTabs() {
    static const std::vector<std::pair<std::string, std::string>> kTabs = {
        {"Geral", "Geral"}, {"Setup", "Setup"},   {"Select", "Select"}, {"System", "System"},
        {"Fight", "Fight"}, {"Addons", "Addons"}, {"Opcoes", "Autres"},
    };
    return kTabs;
}

void RegisterMainWindow(Program& p) {
    FormValues& v = p.values();
    v.defineCaption("TfMain", "Quarlen MUGEN Configuration");
    v.defineCaption("Label91", "Quarlen Mugen Configuration");
    v.defineCaption("Label98", "Quarlen Mugen Configuration");
    v.defineCaption("LabelCompat1", "Para MUGEN 2000.07.31");
    v.defineCaption("LabelCompat2", "Para MUGEN 2000.07.31");
    v.definePicture("Image1");
    v.defineCaption("Label19", "System: ");
    v.defineCaption("LabelSystem", "DATA\\SYSTEM.DEF");
    // In the order of CaptionSet; each language named in its own words.
    v.defineCombo("ComboLingua", {"Francais ", "English", W("Português")}, 0);
    v.defineCaption("LabelLingua", "Idioma");
    v.defineCaption("btPlay", "Jogar");
    v.defineCaption("btSave", "Salvar");
    v.defineCaption("btMugenDir", "Local: ");

    std::vector<std::string> tabNames;
    for (const auto& [name, caption] : MainTabs()) {
        v.defineCaption(name, caption);
        tabNames.push_back(name);
    }
    v.setVisible("Geral", false);
    v.defineCombo("PageControl1", tabNames, 2);  // Select is shown first

    v.defineCaption("GroupBox9", "Pages");
    v.defineCaption("GroupBox8", "Backup");
}

void RegisterPageSwitches(Program& p) {
    FormValues& v = p.values();
    for (const PageSwitch& sw : PageSwitches(p)) {
        v.defineCheck(sw.check, true).text = sw.tab;
        const EngineFile* file = p.files().find(sw.tab);
        p.on(sw.check, Event::Click, [&p, sw, page = file ? file->page : ""] {
            bool on = p.values().checked(sw.check);
            p.values().setVisible(sw.tab, on);
            if (on && !page.empty()) p.files().load(p, page);
        });
    }
}

}  // namespace quarlen
