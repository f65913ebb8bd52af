// The main window's own controls: the header panel, the page tabs and the page switches.
#include "app/main_window.h"

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/controls/motif.h"
#include "app/program.h"
#include "app/subsystems.h"
#include "i18n/catalogue.h"
#include "text/encoding.h"

namespace quarlen {

// Built afresh from the registered engine files at each call, so these must be registered before
// RegisterPageSwitches runs; a later one would get no check box or click handler there.
std::vector<PageSwitch> PageSwitches(const Program& p) {
    std::vector<PageSwitch> out;
    for (const EngineFile& f : p.files().all())
        out.push_back({f.pageSwitch, f.page, f.settingsCode});
    out.push_back({ctl::CheckAddons, ctl::Addons, "ADD|"});
    return out;
}

// The first string is the control's name, the second its starting caption; they differ only for
// Opcoes. The order also fixes the page numbers, counted from 0, so moving an entry changes which
// page the 2 in RegisterMainWindow shows first.
const std::vector<std::pair<std::string, std::string>>& MainTabs() {
    static const std::vector<std::pair<std::string, std::string>> kTabs = {
        {"Geral", "Geral"}, {"Setup", "Setup"},   {"Select", "Select"}, {"System", "System"},
        {"Fight", "Fight"}, {"Addons", "Addons"}, {"Opcoes", "Autres"},
    };
    return kTabs;
}

void RegisterMainWindow(Program& p) {
    FormValues& v = p.values();
    const std::string name = TrIn(CaptionSet::French, "program.name");
    v.defineCaption(ctl::MainWindow, name);
    v.defineCaption(ctl::TitleLabel, name);
    v.defineCaption(ctl::TitleShadowLabel, name);
    v.defineCaption(ctl::CompatLabel, "Para MUGEN 2000.07.31");
    v.defineCaption(ctl::CompatShadowLabel, "Para MUGEN 2000.07.31");
    v.definePicture(ctl::HeaderPicture);
    v.defineCaption(ctl::MotifCaption, "System: ");
    v.defineCaption(ctl::MotifPathLabel, "DATA\\SYSTEM.DEF");
    // In the order of CaptionSet; each language named in its own words.
    std::vector<std::string> languages;
    for (const i18n::Language& l : i18n::Languages()) languages.push_back(l.name);
    v.defineCombo(ctl::LanguageChoice, std::move(languages), 0);
    v.defineCaption(ctl::LanguageLabel, "Idioma");
    v.defineCaption(ctl::PlayButton, "Jogar");
    v.defineCaption(ctl::SaveButton, "Salvar");
    v.defineCaption(ctl::EngineFolderButton, "Local: ");

    std::vector<std::string> tabNames;
    for (const auto& [name, caption] : MainTabs()) {
        v.defineCaption(ControlId(name), caption);
        // The items are control names, not captions: History::isTabs looks each one up as a
        // control, and a name it can't find would make page switching an edit that undo takes
        // back.
        tabNames.push_back(name);
    }
    v.setVisible(ctl::SelectScreenGeneralTab, false);
    v.defineCombo(ctl::MainPages, tabNames, 2);  // Select is shown first

    v.defineCaption(ctl::PageSwitchGroup, "Pages");
    v.defineCaption(ctl::BackupGroup, "Backup");
}

void RegisterPageSwitches(Program& p) {
    FormValues& v = p.values();
    for (const PageSwitch& sw : PageSwitches(p)) {
        v.defineCheck(sw.check, true).text = sw.tab.str();
        // Without an engine file for the tab, page stays empty and the click only shows or hides
        // the tab.
        const EngineFile* file = p.files().find(sw.tab);
        // sw and page are copied because the handler outlives this loop.
        p.on(sw.check, Event::Click, [&p, sw, page = file ? file->page : ControlId()] {
            bool on = p.values().checked(sw.check);
            p.values().setVisible(sw.tab, on);
            // Switching a page on reads its file again; switching it off leaves its values alone.
            // The tab is shown first, so it is visible even if the load throws.
            if (on && !page.empty()) p.files().load(p, page);
        });
    }
}

}  // namespace quarlen
