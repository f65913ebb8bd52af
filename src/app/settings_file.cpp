#include "app/settings_file.h"

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/editing.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "platform/files.h"
#include "platform/line_files.h"
#include "platform/locale.h"
#include "platform/places.h"
#include "text/encoding.h"
#include "text/text.h"

namespace quarlen {

namespace {

// Appends the addon lines to the list in one change: the list is redrawn once, and a long
// file costs one pass. Into an empty list the first entry goes into its one row.
void appendAddons(Program& p, const std::vector<std::string>& lines, size_t first) {
    if (first >= lines.size()) return;
    p.values().editGrid(ctl::StringGrid3, [&](Grid& g) {
        g.rows.reserve(g.rows.size() + lines.size() - first);
        for (size_t i = first; i < lines.size(); ++i) {
            if (g.rowCount() == 1 && TrimAll(g.cell(0, 0)).empty())
                g.setCell(0, 0, lines[i]);
            else
                g.setCell(0, g.rowCount(), lines[i]);
        }
    });
}

void resetScratch(Program& p) {
    p.state().LoadRow = 0;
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

}  // namespace

CaptionSet SystemCaptionSet() {
    return SetOfLocale(SystemLocale());
}

void ReadSettingsAtStartup(Program& p) {
    std::vector<std::string> lines = ReadWholeLines(p.state().SettingsPath);
    auto line = [&](size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    FormValues& v = p.values();

    takeFirstLine(p.state(), line(0));

    v.setIndex(ctl::ComboLingua, static_cast<int>(SetOfLanguageCode(line(1))));

    std::string pages = line(2);
    size_t firstAddon = 3;
    if (Contains(pages, "PAGESOFF=")) {
        for (const PageSwitch& sw : PageSwitches(p)) {
            if (Contains(pages, sw.code.substr(0, 3))) v.setChecked(ControlId(sw.check), false);
        }
    } else {
        firstAddon = 2;
    }
    appendAddons(p, lines, firstAddon);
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
    WriteFileCreating(s.SettingsPath, text);
}

void RewriteSettingsAfterLocate(Program& p) {
    CreateSettingsFile(p);
}

void ReplaceSettingsFirstLine(Program& p) {
    ProgramState& s = p.state();
    std::vector<std::string> lines = ReadWholeLines(s.SettingsPath);
    if (lines.empty()) lines.emplace_back();
    lines[0] = s.MugenDir;
    s.MugenDirAsRead.clear();
    WriteLines(s.SettingsPath, lines);
}

void WriteSettingsInFull(Program& p) {
    const std::string& path = p.state().SettingsPath;
    if (!FileExists(path)) return;
    FormValues& v = p.values();
    std::vector<std::string> lines;
    const ProgramState& s = p.state();
    bool unchanged = !s.MugenDirAsRead.empty() && CanonicalText(s.MugenDirAsRead) == s.MugenDir;
    lines.push_back(unchanged ? s.MugenDirAsRead : s.MugenDir);
    lines.push_back(LanguageCode(ChosenSet(v)));
    std::string pages = "PAGESOFF=";
    for (const PageSwitch& sw : PageSwitches(p))
        if (!v.checked(ControlId(sw.check))) pages += sw.code;
    lines.push_back(pages);
    const Grid& addons = v.grid(ctl::StringGrid3);
    for (int r = 0; r < addons.rowCount(); ++r) lines.push_back(addons.cell(0, r));
    WriteLines(path, lines);
}

void RegisterSettings(Program& p) {
    p.values().defineGrid(ctl::StringGrid3, 1, 1);

    p.on(ctl::btMugenDir, Event::Click, [&p] {
        ProgramState& s = p.state();
        const std::string before = s.MugenDir, beforeAsRead = s.MugenDirAsRead;
        const bool wasMissing = s.EngineMissing;
        resetScratch(p);
        s.EngineMissing = false;
        if (!FileExists(s.SettingsPath)) {
            if (LocateEngine(p, "Localizar Mugen")) {
                CreateSettingsFile(p);
            } else {
                s.EngineMissing = true;
                p.values().setCaption(ctl::btMugenDir, InChosenSet(p.values(), "Localizar Mugen"));
            }
        }
        if (s.EngineMissing) return;
        std::vector<std::string> lines = ReadWholeLines(s.SettingsPath);
        takeFirstLine(s, lines.empty() ? std::string() : lines[0]);
        // With an engine located, a cancel here or at the question about unsaved edits
        // leaves the pages, their edits and the engine folder exactly as they were: nothing
        // is reloaded. Without one there is nothing loaded to keep.
        auto keepAll = [&] {
            s.MugenDir = before;
            s.MugenDirAsRead = beforeAsRead;
            s.EngineMissing = wasMissing;
        };
        bool picked = LocateEngine(p, "Localizar Mugen");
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
        p.values().setCaption(ctl::btMugenDir, "Local: " + DisplayPath(s.MugenDir));
        AsCleanLoad(p, [&p] { CarregaTudo(p); });
    });
}

}  // namespace quarlen
