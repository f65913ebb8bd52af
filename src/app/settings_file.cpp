#include "app/settings_file.h"

#include <algorithm>

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/editing.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "formats/rzk_cfg.h"
#include "platform/confined_folder.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/places.h"
#include "text/encoding.h"
#include "text/text.h"

namespace quarlen {

namespace {

// The settings file as this program last read or wrote it, and what the pages held then in
// the file's form: a save writes only what the player changed since, over the file as it is
// on disk now, so a line added by hand or by another copy of the program meanwhile stays.
struct SettingsKept {
    bool known = false;
    std::string bytes;
    rzk::Settings base;
};

// Appends the addon lines to the list in one change: the list is redrawn once, and a long
// file costs one pass. Into an empty list the first entry goes into its one row.
void appendAddons(Program& p, const std::vector<std::string>& addons) {
    if (addons.empty()) return;
    p.values().editGrid(ctl::AddonGrid, [&](Grid& g) {
        for (const std::string& entry : addons) {
            if (g.rowCount() == 1 && TrimAll(g.cell(0, 0)).empty())
                g.setCell(0, 0, entry);
            else
                g.setCell(0, g.rowCount(), entry);
        }
    });
}

// Line 1 as the program holds it: upper-cased, trimmed, in the canonical text form.
void takeFirstLine(ProgramState& s, const std::string& line) {
    s.MugenDirAsRead = TrimAll(UpperCase(line));
    s.MugenDir = CanonicalText(s.MugenDirAsRead);
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// What the pages hold, as the file writes it.
rzk::Settings FromPages(Program& p) {
    const ProgramState& s = p.state();
    const FormValues& v = p.values();
    rzk::Settings out;
    bool unchanged = !s.MugenDirAsRead.empty() && CanonicalText(s.MugenDirAsRead) == s.MugenDir;
    out.engineFolder = unchanged ? s.MugenDirAsRead : s.MugenDir;
    out.language = LanguageCode(ChosenSet(v));
    std::string pages = "PAGESOFF=";
    for (const PageSwitch& sw : PageSwitches(p))
        if (!v.checked(ControlId(sw.check))) pages += sw.code;
    out.pages = pages;
    const Grid& addons = v.grid(ctl::AddonGrid);
    for (int r = 0; r < addons.rowCount(); ++r) out.addons.push_back(addons.cell(0, r));
    return out;
}

// The list with one blank entry is the empty list.
std::vector<std::string> Entries(const std::vector<std::string>& list) {
    if (list.size() == 1 && TrimAll(list[0]).empty()) return {};
    return list;
}

// The player's list with what the other side added since (at its end) and without what it
// removed.
std::vector<std::string> MergedAddons(const std::vector<std::string>& ours,
                                      const std::vector<std::string>& synced,
                                      const std::vector<std::string>& theirs) {
    std::vector<std::string> out = Entries(ours), before = Entries(synced), added = Entries(theirs);
    for (const std::string& entry : before) {
        auto kept = std::find(added.begin(), added.end(), entry);
        if (kept != added.end()) {
            added.erase(kept);
            continue;
        }
        auto gone = std::find(out.begin(), out.end(), entry);  // removed by the other side
        if (gone != out.end()) out.erase(gone);
    }
    for (const std::string& entry : added)
        if (!TrimAll(entry).empty()) out.push_back(entry);
    if (out.empty()) out.emplace_back();
    return out;
}

void Write(Program& p, const std::string& bytes) {
    ReplaceOwnFile(p.state().SettingsPath, bytes);
}

}  // namespace

CaptionSet SystemCaptionSet() {
    return SetOfLocale(SystemLocale());
}

void ReadSettingsAtStartup(Program& p) {
    std::string bytes = ReadOwnFile(p.state().SettingsPath);
    rzk::Settings file = rzk::Document::Parse(bytes).settings();
    FormValues& v = p.values();

    takeFirstLine(p.state(), file.engineFolder);

    v.setIndex(ctl::LanguageChoice, static_cast<int>(SetOfLanguageCode(file.language)));

    if (file.pages) {
        for (const PageSwitch& sw : PageSwitches(p)) {
            if (Contains(*file.pages, sw.code.substr(0, 3)))
                v.setChecked(ControlId(sw.check), false);
        }
    }
    appendAddons(p, file.addons);

    SettingsKept& kept = p.ext<SettingsKept>();
    kept.known = true;
    kept.bytes = std::move(bytes);
    kept.base = FromPages(p);
}

std::string ChooseSettingsPath(ProgramState& s) {
    s.SettingsInConfigHome = false;
    if (!s.SettingsOption.empty()) return s.SettingsOption;
    std::string here = CurrentFolder() + "\\rzk.cfg";
    if (FileExists(here)) return here;
    std::string home = ConfigHome();
    // Without a home the working folder is all there is.
    if (home.empty()) return here;
    s.SettingsInConfigHome = true;
    return home + "\\quarlen-mugen-config\\rzk.cfg";
}

void CreateSettingsFile(Program& p, bool withLanguage) {
    ProgramState& s = p.state();
    if (s.SettingsInConfigHome) MakeFolders(folderOf(s.SettingsPath));
    s.MugenDirAsRead.clear();
    std::string text = s.MugenDir + "\r\n";
    // The first start's file keeps the language it picked from the system.
    if (withLanguage) text += LanguageCode(ChosenSet(p.values())) + "\r\n";
    WriteOwnFile(s.SettingsPath, text);
    p.ext<SettingsKept>() = SettingsKept{};
}

void RewriteSettingsAfterLocate(Program& p) {
    // Only the engine folder changes: the language, the page line and the addons stay in
    // the file, so a program closed without a save after a re-locate loses none of them.
    ReplaceSettingsFirstLine(p);
}

void ReplaceSettingsFirstLine(Program& p) {
    ProgramState& s = p.state();
    rzk::Document doc = rzk::Document::Parse(ReadOwnFile(s.SettingsPath));
    doc.setEngineFolder(s.MugenDir);
    s.MugenDirAsRead.clear();
    Write(p, doc.print());
    // Only line 1 is this program's now: anything else another hand changed in the file
    // still tells as theirs at the next save.
    SettingsKept& kept = p.ext<SettingsKept>();
    if (kept.known) {
        rzk::Document synced = rzk::Document::Parse(kept.bytes);
        synced.setEngineFolder(s.MugenDir);
        kept.bytes = synced.print();
        kept.base.engineFolder = s.MugenDir;
    }
}

void WriteSettingsInFull(Program& p) {
    const std::string& path = p.state().SettingsPath;
    if (!FileExists(path)) return;
    const std::string onDisk = ReadOwnFile(path);
    rzk::Document doc = rzk::Document::Parse(onDisk);
    const rzk::Settings ours = FromPages(p), theirs = doc.settings();
    SettingsKept& kept = p.ext<SettingsKept>();
    // A file this program never read is written from the pages.
    const rzk::Settings synced = kept.known ? rzk::Document::Parse(kept.bytes).settings() : theirs;
    const rzk::Settings base = kept.known ? kept.base : rzk::Settings{};

    // A value the player changed goes in unless the file has another one of its own since
    // it was read; then the player is asked which stays.
    bool conflict = false;
    auto clash = [&](bool oursChanged, bool theirsChanged, bool same) {
        bool c = oursChanged && theirsChanged && !same;
        conflict = conflict || c;
        return c;
    };
    bool folder = ours.engineFolder != base.engineFolder;
    bool language = ours.language != base.language;
    bool pages = ours.pages != base.pages;
    bool folderClash = clash(folder, theirs.engineFolder != synced.engineFolder,
                             theirs.engineFolder == ours.engineFolder);
    bool languageClash =
        clash(language, theirs.language != synced.language, theirs.language == ours.language);
    bool pagesClash = clash(pages, theirs.pages != synced.pages, theirs.pages == ours.pages);
    bool mine = true;
    if (conflict) {
        const FormValues& v = p.values();
        mine = p.platform().ask(
                   {Tr(v, "ask.settings.changed", {DisplayPath(path)}),
                    {Tr(v, "answer.settings.mine"), Tr(v, "answer.settings.theirs")}}) == 0;
    }
    auto edit = [&](rzk::Document& d) {
        if (folder && (mine || !folderClash)) d.setEngineFolder(ours.engineFolder);
        if (language && (mine || !languageClash)) d.setLanguage(ours.language);
        if (pages && (mine || !pagesClash)) d.setPages(*ours.pages);
        if (ours.addons != base.addons) {
            // Both lists changed: the player's, with what was added and removed in the file.
            d.setAddons(theirs.addons == synced.addons
                            ? ours.addons
                            : MergedAddons(ours.addons, synced.addons, theirs.addons));
        }
    };
    edit(doc);
    std::string bytes = doc.print();
    if (bytes != onDisk) {
        // A file that is written at all is written whole, as it has always been: the engine
        // folder in the program's form, and the language, page and addon lines it lacks.
        doc = rzk::Document::Parse(onDisk);
        if (theirs.engineFolder == synced.engineFolder) doc.setEngineFolder(ours.engineFolder);
        if (doc.lineCount() < 2) doc.setLanguage(ours.language);
        if (!theirs.pages) doc.setPages(*ours.pages);
        if (theirs.addons.empty()) doc.setAddons(ours.addons);
        edit(doc);
        bytes = doc.print();
        Write(p, bytes);
    }
    kept.known = true;
    kept.bytes = std::move(bytes);
    kept.base = ours;
}

void RegisterSettings(Program& p) {
    p.values().defineGrid(ctl::AddonGrid, 1, 1);

    p.on(ctl::EngineFolderButton, Event::Click, [&p] {
        ProgramState& s = p.state();
        const std::string before = s.MugenDir, beforeAsRead = s.MugenDirAsRead;
        const bool wasMissing = s.EngineMissing;
        s.EngineMissing = false;
        if (!FileExists(s.SettingsPath)) {
            if (LocateEngine(p, Tr(p.values(), "locate.engine"))) {
                CreateSettingsFile(p);
            } else {
                s.EngineMissing = true;
                p.values().setCaption(ctl::EngineFolderButton,
                                      InChosenSet(p.values(), "Localizar Mugen"));
            }
        }
        if (s.EngineMissing) return;
        takeFirstLine(s, rzk::Document::Parse(ReadOwnFile(s.SettingsPath)).settings().engineFolder);
        // With an engine located, a cancel here or at the question about unsaved edits
        // leaves the pages, their edits and the engine folder exactly as they were: nothing
        // is reloaded. Without one there is nothing loaded to keep.
        auto keepAll = [&] {
            s.MugenDir = before;
            s.MugenDirAsRead = beforeAsRead;
            s.EngineMissing = wasMissing;
        };
        bool picked = LocateEngine(p, Tr(p.values(), "locate.engine"));
        if (!picked && !wasMissing) return keepAll();
        if (!wasMissing) {
            const std::string chosen = s.MugenDir, chosenAsRead = s.MugenDirAsRead;
            // Unsaved edits are saved where they were read from.
            s.MugenDir = before;
            s.MugenDirAsRead = beforeAsRead;
            if (!SettleUnsaved(p, "ask.relocate")) return keepAll();
            s.MugenDir = chosen;
            s.MugenDirAsRead = chosenAsRead;
        }
        if (picked) RewriteSettingsAfterLocate(p);
        p.values().setCaption(ctl::EngineFolderButton, "Local: " + DisplayPath(s.MugenDir));
        AsCleanLoad(p, [&p] { LoadAll(p); });
    });
}

}  // namespace quarlen
