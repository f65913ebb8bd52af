// The current motif (EditOptMotif and its "..." button) and the list of addons: further
// motifs below DATA that can be made current or played directly.
#include "app/addons.h"

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "app/grid_edit.h"
#include "app/grid_filter.h"
#include "app/picked_file.h"
#include "app/play_engine.h"
#include "app/program.h"
#include "app/save_play.h"
#include "app/subsystems.h"
#include "text/encoding.h"
#include "text/text.h"

namespace quarlen {

const std::vector<AddonButton>& AddonButtons() {
    static const std::vector<AddonButton> kButtons = {
        {"Panel2", "Button1"}, {"Panel2", "Button2"}, {"Panel3", "Button3"}, {"Panel3", "Button4"}};
    return kButtons;
}

const std::vector<std::string>& AddonHintLabels() {
    static const std::vector<std::string> kLabels = {"Label14", "Label11", "Label13", "Label20",
                                                     "Label12"};
    return kLabels;
}

std::vector<std::string> AddonPlayArgs(const std::string& entry) {
    // The engine's command line was "-r " + entry: a blank entry leaves "-r" alone. The entry
    // goes as one argument, as written, so nothing in it can reach a shell.
    if (TrimAll(entry).empty()) return {"-r"};
    return {"-r", entry};
}

namespace {

// Removes the first occurrence of `part` (exact letter case); nothing when it is absent.
std::string selectedEntry(const FormValues& v) {
    const Grid& g = v.grid(ctl::AddonGrid);
    return g.cell(0, g.selected);
}

void MotifChanged(Program& p) {
    // A new motif is loaded whatever the System page switch says.
    p.files().load(p, ctl::System);
    p.values().setCaption(ctl::MotifPathLabel, p.values().text(ctl::EditOptMotif));
}

void BrowseMotif(Program& p) {
    FormValues& v = p.values();
    const std::string& dir = p.state().MugenDir;
    const std::string& motif = v.text(ctl::EditOptMotif);
    // Open in the current motif's folder; a motif without a folder opens the engine folder.
    size_t slash = motif.rfind('\\');
    std::optional<std::string> chosen =
        p.askFile(Tr(p.values(), "pick.motif"),
                  dir + (slash == std::string::npos ? std::string() : motif.substr(0, slash + 1)),
                  "*.def|*.def");
    if (!chosen) return;
    if (std::optional<std::string> picked = TakePickedFile(p, *chosen, ""))
        v.setText(ctl::EditOptMotif, *picked);
}

void AddAddon(Program& p) {
    const std::string& dir = p.state().MugenDir;
    std::optional<std::string> chosen =
        p.askFile(Tr(p.values(), "add.addon"), dir + "DATA\\", "*.def|*.def", "system.def");
    if (!chosen) return;
    // Addons are motifs below DATA, where the engine's "-r" looks for them.
    std::optional<std::string> entry = TakePickedFile(p, *chosen, "DATA\\");
    if (entry) InsertAtSelection(p.values(), ctl::AddonGrid, {*entry});
}

void DeleteAddon(Program& p) {
    DeleteShownSelection(p, ctl::AddonGrid);
}

void PlayAddon(Program& p) {
    std::string entry = selectedEntry(p.values());
    // A save that fails or that the player cancelled starts nothing.
    if (!SaveAll(p)) return;
    PlayEngine(p, AddonPlayArgs(entry));
}

void LoadAddon(Program& p) {
    p.values().setText(ctl::EditOptMotif, "DATA\\" + selectedEntry(p.values()));
    p.files().load(p, ctl::System);
    p.files().load(p, ctl::Select);
    p.files().load(p, ctl::Fight);
}

}  // namespace

void RegisterAddons(Program& p) {
    FormValues& v = p.values();
    // The motif's edit and its "..." button belong to the Setup page, the label naming it
    // to the main window, the addon grid to the settings file it is kept in.
    v.defineCaption(ctl::AddonEditButtons, "");
    v.defineCaption(ctl::AddonPlayButtons, "");
    v.defineCaption(ctl::AddonAdd, "Adicionar");
    v.defineCaption(ctl::AddonDelete, "Deletar");
    v.defineCaption(ctl::AddonPlay, "Jogar");
    v.defineCaption(ctl::AddonLoad, "Carregar");
    v.defineCaption(ctl::AddonImportantNote, "Importante");
    v.defineCaption(ctl::AddonFolderNote, "Addons devem estar na pasta DATA, exemplo");
    v.defineCaption(ctl::AddonExampleFolder, "DATA\\KOF\\");
    v.defineCaption(ctl::AddonRestoreNote, W("Para voltar a configuração original carregue o"));
    v.defineCaption(ctl::AddonExampleFile, "DATA\\SYSTEM.DEF");

    p.on(ctl::EditOptMotif, Event::Change, [&p] { MotifChanged(p); });
    p.on(ctl::MotifBrowse, Event::Click, [&p] { BrowseMotif(p); });
    p.on(ctl::AddonAdd, Event::Click, [&p] { AddAddon(p); });
    p.on(ctl::AddonDelete, Event::Click, [&p] { DeleteAddon(p); });
    p.on(ctl::AddonPlay, Event::Click, [&p] { PlayAddon(p); });
    p.on(ctl::AddonGrid, Event::DblClick, [&p] { PlayAddon(p); });
    p.on(ctl::AddonLoad, Event::Click, [&p] { LoadAddon(p); });
}

}  // namespace quarlen
