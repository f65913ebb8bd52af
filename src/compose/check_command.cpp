#include "compose/check_command.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/engine_file.h"
#include "app/program.h"
#include "compose/compose.h"
#include "compose/headless_platform.h"
#include "platform/confined_folder.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/places.h"
#include "roster/check_program.h"
#include "text/encoding.h"
#include "text/text.h"

namespace quarlen {

namespace {

// The folder in program form, ending in "\\".
std::string EngineDir(const std::string& folder) {
    return AbsoluteProgramPath(folder) + "\\";
}

// Engine files hold text: nothing but blanks, or a NUL byte, means the file is something
// else (cut to nothing, a sprite or an archive saved under the wrong name, UTF-16).
std::optional<std::string> NotText(const std::string& bytes) {
    if (bytes.find('\0') != std::string::npos) return "it is not a text file";
    if (std::all_of(bytes.begin(), bytes.end(),
                    [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }))
        return "it is empty";
    return std::nullopt;
}

// Why the check could not read an engine file it needs; nothing when it read it, or when
// the file is not there at all (the check reports that as a problem of its own).
// `shown` are the messages its load gave.
std::optional<std::string> Unread(Program& p, ControlId page, const std::string& relative,
                                  const std::vector<std::string>& shown) {
    InsidePath inside = PathInside(p.state().MugenDir, relative);
    if (!inside.path) {
        if (inside.link.empty()) return std::nullopt;  // its name leaves the engine folder
        const FormValues& v = p.values();
        if (inside.target.empty()) return Tr(v, "why.link.loops", {DisplayPath(inside.link)});
        std::string why = UpperCase(inside.link) == UpperCase(inside.refused)
                              ? Tr(v, "why.link.file", {inside.target})
                              : Tr(v, "why.link.folder", {DisplayPath(inside.link), inside.target});
        return why + ", outside the engine folder";
    }
    if (!FileExists(*inside.path)) {
        // A folder on the way that may not be opened hides the file: it is not missing,
        // it could not be read.
        try {
            ConfinedFolder engine(p.state().MugenDir);
            if (engine.reachable(relative)) return std::nullopt;
            engine.readFile(relative);
        } catch (const IoError& e) {
            if (e.reason().empty()) return std::string(e.what());
            return "\"" + DisplayPath(e.file()) + "\" cannot be opened (" + e.reason() + ")";
        }
        return std::nullopt;
    }
    if (!p.state().completeLoad.count(page))
        return shown.empty() ? std::string("its load did not finish") : shown.back();
    try {
        return NotText(ConfinedFolder(p.state().MugenDir).readFile(relative));
    } catch (const IoError& e) {
        return std::string(e.what());
    }
}

}  // namespace

int RunCheckCommand(const std::string& engineFolder, std::ostream& out, std::ostream& err) {
    HeadlessPlatform platform(err);
    Program p(platform);
    ComposeProgram(p);
    p.state().MugenDir = EngineDir(engineFolder);
    if (engineFolder.empty() || !FolderExists(p.state().MugenDir)) {
        err << "Not a folder: " << engineFolder << '\n';
        return 2;
    }
    p.values().setIndex(ctl::LanguageChoice, static_cast<int>(CaptionSet::English));
    ApplyCaptions(p, CaptionSet::English);
    // The four files in the order the window loads them; a file that fails to load is
    // told and the others still load.
    std::map<ControlId, std::vector<std::string>> shownBy;
    for (const EngineFile* file : p.files().inLoadOrder()) {
        size_t before = platform.shown.size();
        try {
            file->load(p);
        } catch (const std::exception& e) {
            p.showError(e);
        }
        shownBy[file->page].assign(platform.shown.begin() + static_cast<long>(before),
                                   platform.shown.end());
    }
    roster::CheckInput input = roster::TakeCheckInput(p);
    // Without its roster or its motif the check cannot tell whether the installation works:
    // it says which file and why, checks what it could read, and does not say "no problems".
    int unread = 0;
    std::vector<std::string> unreadFiles;
    auto unreadable = [&](ControlId page, const std::string& relative) {
        std::optional<std::string> why = Unread(p, page, relative, shownBy[page]);
        if (why) {
            unreadFiles.push_back(UpperCase(relative));
            err << ForTerminal("Could not read " +
                               DisplayPathBelow(p.state().MugenDir, p.state().MugenDir + relative) +
                               ": " + *why)
                << '\n';
            ++unread;
        }
        return why.has_value();
    };
    if (unreadable(ctl::System, input.motifFile)) input.motifLoaded = input.fightLoaded = false;
    if (unreadable(ctl::Select, input.selectFile)) {
        input.roster.clear();
        input.stages.clear();
    }
    roster::CheckReport report = roster::RunCheck(input);
    // A file said above as unreadable is not also reported as missing.
    std::erase_if(report.problems, [&](const roster::CheckProblem& problem) {
        return problem.kind == roster::CheckKind::EngineFileMissing &&
               std::find(unreadFiles.begin(), unreadFiles.end(), UpperCase(problem.file)) !=
                   unreadFiles.end();
    });
    for (const std::string& line : roster::ReportLines(p.values(), input, report))
        out << ForTerminal(line) << '\n';
    if (unread == 0) {
        out << ForTerminal(roster::ReportSummary(p.values(), report)) << '\n';
        return report.errors() > 0 ? 1 : 0;
    }
    if (!report.problems.empty())
        out << ForTerminal(roster::ReportSummary(p.values(), report)) << "; ";
    out << "not checked: " << unread << " engine file(s) could not be read\n";
    return 2;
}

}  // namespace quarlen
