#pragma once
// The check of a whole installation: every roster entry, its stage and its music, every
// extra stage, the motif, the fight file and the files they name. It works on a copy of
// what it needs (CheckInput), so it can run away from the window's thread, and it changes
// no file.
#include <atomic>
#include <string>
#include <vector>

namespace quarlen::roster {

// Kinds of problem, in the order a report groups them.
enum class CheckKind {
    EngineFileMissing,       // the roster file, the motif or the fight file
    CharMissing,             // no character file where the entry points
    CharUnreadable,          // the character file exists but cannot be read
    CharIncompatible,        // a name of the character file is not quoted
    StageMissing,            // the stage a roster entry names
    MusicMissing,            // the music a roster entry names
    ExtraStageMissing,       // a stage of the stage list
    ExtraStageUnreadable,    //
    ExtraStageIncompatible,  // its name is not quoted
    ResourceMissing,         // a sprite, sound, font or music file the motif or fight file names
    CharTwice,               // a note, not an error: the same character listed again
};
inline constexpr int kCheckKinds = 11;
inline bool IsNote(CheckKind k) {
    return k == CheckKind::CharTwice;
}

// Where a problem lies: a row of the roster grid, a row of the stage grid, or one of the
// engine files (the motif's and fight file's keys included).
enum class CheckPlace { Roster, Stages, Select, Motif, Fight };

struct CheckProblem {
    CheckKind kind{};
    CheckPlace place{};
    int row = -1;       // grid row from 0, for roster and stage problems
    std::string file;   // the file concerned, below the engine folder
    std::string key;    // a resource's key ("SPR", "FONT1"), or "SELECT", "MOTIF", "FIGHT"
    int otherRow = -1;  // a character listed twice: the row that lists it first
    std::string shown;  // `file` as on disk, below the engine folder ("chars/kfm/kfm.def")
    bool operator==(const CheckProblem&) const = default;
};

// One roster row as the check needs it: its entry (cell 3), stage (1) and music (4).
struct CheckRow {
    std::string entry, stage, music;
};
// A file that the motif or the fight file names, by its key.
struct NamedFile {
    std::string key;
    std::string value;
    bool font = false;   // also looked for in the engine's font folder
    bool music = false;  // like fonts, named from the engine folder
};

// Everything the check looks at. Paths are below MugenDir, as the program builds them.
struct CheckInput {
    std::string mugenDir;
    std::string selectFile, motifFile, fightFile;
    std::vector<CheckRow> roster;
    std::vector<std::string> stages;  // path cells of the stage list
    // Only when the page holds its file: the files it names.
    bool motifLoaded = false, fightLoaded = false;
    std::vector<NamedFile> motifFiles, fightFiles;
};

struct CheckReport {
    std::vector<CheckProblem> problems;  // in the order found
    bool cancelled = false;
    int errors() const;
    int notes() const;
};

// Runs the check. `cancel`, when given, is looked at between rows: once it is true the
// check stops and says it was cancelled.
CheckReport RunCheck(const CheckInput& in, const std::atomic<bool>* cancel = nullptr);

}  // namespace quarlen::roster
