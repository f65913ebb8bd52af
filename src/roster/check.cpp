#include "roster/check.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/confined_folder.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/places.h"
#include "roster/char_def.h"
#include "text/text.h"

namespace quarlen::roster {

int CheckReport::errors() const {
    return static_cast<int>(std::count_if(problems.begin(), problems.end(),
                                          [](const CheckProblem& p) { return !IsNote(p.kind); }));
}

int CheckReport::notes() const {
    return static_cast<int>(problems.size()) - errors();
}

namespace {

// The stage file of an [ExtraStages] line: what comes before its parameters
// ("stages/temple.def, music=sound/temple.mp3").
std::string StageFile(const std::string& cell) {
    return TrimAll(cell.substr(0, cell.find(',')));
}

// What became of one definition file; a file named by several rows is read once.
enum class DefState { Missing, Unreadable, Incompatible, Fine };

class Checker {
  public:
    Checker(const CheckInput& in, const std::atomic<bool>* cancel) : in_(in), cancel_(cancel) {}

    CheckReport run() {
        // The engine folder is opened once; every file is opened below it.
        try {
            folder_.emplace(in_.mugenDir);
            folder_->rememberFolders();
        } catch (const IoError&) {
            folder_.reset();  // nothing below it can be found
        }
        bool motif = engineFile(in_.motifFile, "MOTIF", CheckPlace::Motif);
        if (motif) {
            if (in_.motifLoaded) resources(in_.motifFiles, in_.motifFile, CheckPlace::Motif);
            bool fight = engineFile(in_.fightFile, "FIGHT", CheckPlace::Fight);
            if (fight && in_.fightLoaded)
                resources(in_.fightFiles, in_.fightFile, CheckPlace::Fight);
        }
        engineFile(in_.selectFile, "SELECT", CheckPlace::Select);
        if (!roster() || !stages()) report_.cancelled = true;
        if (!report_.cancelled) nameAsOnDisk();
        return std::move(report_);
    }

  private:
    void add(CheckKind kind, CheckPlace place, int row, std::string file, std::string key = {},
             int otherRow = -1) {
        report_.problems.push_back(
            {kind, place, row, std::move(file), std::move(key), otherRow, std::string()});
    }

    // Each problem's file as the player finds it, once per check and off the window's
    // thread: the report and the rows' marks then show it without looking again.
    void nameAsOnDisk() {
        if (folder_) {
            // Spelt from the folders the check listed already.
            for (CheckProblem& problem : report_.problems)
                problem.shown = folder_->shownBelow(problem.file);
            return;
        }
        ResolutionScope scope;
        for (CheckProblem& problem : report_.problems)
            problem.shown = DisplayPathBelow(in_.mugenDir, in_.mugenDir + problem.file);
    }

    // Whether a path's text stays below the engine folder; most names climb nowhere.
    static bool inside(const std::string& relative) {
        if (relative.find("..") == std::string::npos && !NamesRoot(relative)) return true;
        return StaysInside(relative);
    }

    bool stopped(size_t row) const {
        return cancel_ && row % 32 == 0 && cancel_->load(std::memory_order_relaxed);
    }

    // Whether a file stands below the engine folder. One reached through a link out of it
    // counts (the engine follows it; the program only refuses to read it).
    bool locate(const std::string& relative) {
        if (relative.empty() || !inside(relative) || !folder_) return false;
        // The name as written, in one look-up; the confined walk and the letter-case match
        // only when that misses.
        if (std::optional<bool> there = folder_->fileAtSpelling(relative)) return *there;
        if (folder_->isFile(relative)) return true;
        return !folder_->reachable(relative) && FileExists(in_.mugenDir + relative);
    }

    // `upper` is the path upper-cased, when the caller has it already.
    bool exists(const std::string& relative, const std::string& upper) {
        auto [it, fresh] = exists_.try_emplace(upper, false);
        if (fresh) it->second = locate(relative);
        return it->second;
    }
    bool exists(const std::string& relative) { return exists(relative, UpperCase(relative)); }

    // Reads a definition file and applies the character or the stage rule to it. The file
    // is opened below the open engine folder, in one read; a link leading out of the
    // folder is not followed.
    DefState definition(const std::string& relative, const std::string& upper, bool stage) {
        auto& memo = stage ? stageDefs_ : charDefs_;
        auto [it, fresh] = memo.try_emplace(upper, DefState::Missing);
        if (!fresh) return it->second;
        if (relative.empty() || !inside(relative) || !folder_) return it->second;
        std::string bytes;
        try {
            bytes = folder_->readFile(relative);
        } catch (const IoError&) {
            // Not there at all, or there and not readable (a link out, a loop, no access).
            bool missing = folder_->reachable(relative) && !folder_->isFile(relative);
            return it->second = missing ? DefState::Missing : DefState::Unreadable;
        }
        bool ok = stage ? ParseStageName(bytes).compatible : ParseCharNames(bytes).compatible;
        return it->second = ok ? DefState::Fine : DefState::Incompatible;
    }

    bool engineFile(const std::string& relative, const char* key, CheckPlace place) {
        if (exists(relative)) return true;
        add(CheckKind::EngineFileMissing, place, -1, relative, key);
        return false;
    }

    // The engine looks for a file named by a motif or fight file beside that file first,
    // then in the data folder and in its own folder; fonts also in its font folder.
    void resources(const std::vector<NamedFile>& files, const std::string& owner,
                   CheckPlace place) {
        size_t slash = owner.find_last_of("\\/");
        std::string beside = slash == std::string::npos ? "" : owner.substr(0, slash + 1);
        for (const NamedFile& f : files) {
            std::string value = ReplaceAll(TrimAll(f.value), "/", "\\");
            if (value.empty()) continue;
            // Fonts and music are named from the engine folder, the others from the file
            // that names them; the report names the file that way.
            bool fromEngine = f.font || f.music;
            std::vector<std::string> places = {beside + value, "data\\" + value, value};
            if (f.font) places.push_back("font\\" + value);
            if (std::none_of(places.begin(), places.end(),
                             [&](const std::string& p) { return exists(p); }))
                add(CheckKind::ResourceMissing, place, -1, fromEngine ? value : beside + value,
                    f.key);
        }
    }

    bool roster() {
        std::unordered_map<std::string, int> firstRow;
        for (size_t i = 0; i < in_.roster.size(); ++i) {
            if (stopped(i)) return false;
            const CheckRow& r = in_.roster[i];
            int row = static_cast<int>(i);
            std::string file = CharEntryFile(r.entry);
            if (!file.empty()) {
                std::string relative = "chars\\" + file;
                std::string upper = UpperCase(relative);
                switch (definition(relative, upper, false)) {
                    case DefState::Missing:
                        add(CheckKind::CharMissing, CheckPlace::Roster, row, relative);
                        break;
                    case DefState::Unreadable:
                        add(CheckKind::CharUnreadable, CheckPlace::Roster, row, relative);
                        break;
                    case DefState::Incompatible:
                        add(CheckKind::CharIncompatible, CheckPlace::Roster, row, relative);
                        break;
                    case DefState::Fine:
                        break;
                }
                auto [first, fresh] = firstRow.try_emplace(std::move(upper), row);
                if (!fresh)
                    add(CheckKind::CharTwice, CheckPlace::Roster, row, relative, {}, first->second);
            }
            std::string stage = TrimAll(r.stage);
            std::string upper = UpperCase(stage);
            if (!stage.empty() && upper != "RANDOM" && upper != "RANDOMSELECT" &&
                !exists(stage, upper))
                add(CheckKind::StageMissing, CheckPlace::Roster, row, stage);
            std::string music = TrimAll(r.music);
            if (!music.empty() && !exists(music))
                add(CheckKind::MusicMissing, CheckPlace::Roster, row, music);
        }
        return true;
    }

    bool stages() {
        for (size_t i = 0; i < in_.stages.size(); ++i) {
            if (stopped(i)) return false;
            std::string path = StageFile(in_.stages[i]);
            if (path.empty()) continue;
            int row = static_cast<int>(i);
            switch (definition(path, UpperCase(path), true)) {
                case DefState::Missing:
                    add(CheckKind::ExtraStageMissing, CheckPlace::Stages, row, path);
                    break;
                case DefState::Unreadable:
                    add(CheckKind::ExtraStageUnreadable, CheckPlace::Stages, row, path);
                    break;
                case DefState::Incompatible:
                    add(CheckKind::ExtraStageIncompatible, CheckPlace::Stages, row, path);
                    break;
                case DefState::Fine:
                    break;
            }
        }
        return true;
    }

    const CheckInput& in_;
    const std::atomic<bool>* cancel_;
    std::optional<ConfinedFolder> folder_;
    CheckReport report_;
    std::unordered_map<std::string, bool> exists_;
    std::unordered_map<std::string, DefState> charDefs_, stageDefs_;
};

}  // namespace

CheckReport RunCheck(const CheckInput& in, const std::atomic<bool>* cancel) {
    return Checker(in, cancel).run();
}

}  // namespace quarlen::roster
