#pragma once
// One description per engine file the program edits (mugen.cfg, select.def, the motif's
// system.def, fight.def), registered by the part that reads and writes it. Start-up, the
// save, the backups, the page switches and the roster check go through this list instead of
// naming each file themselves.
//
// A save writes a page only over the file that the page last loaded completely: a load
// that never ran, ended early or stopped on an error leaves design-time values or half a
// file on the page, and writing those would destroy the player's file. `EngineFile::load`
// keeps that account for every file, and `WriteCheck` is the one test of it.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/control_id.h"

namespace quarlen {

class Program;

struct EngineFile {
    ControlId page;            // the tab of the page that shows it (Select)
    ControlId pageSwitch;      // its check box in the group "Pages": "CheckSelect"
    std::string settingsCode;  // its page switch in the settings file: "SEL|"
    int loadOrder = 0;         // lower loads first (a file the motif names loads after it)
    // No other page may write this file (mugen.cfg is Setup's, the motif System's).
    bool owns = false;

    // The first-time backup: the standard file and its copy below the engine folder, the
    // restore button with its design caption, and the label showing the copy's name.
    std::string standardFile;
    std::string backup;
    ControlId restoreButton;
    std::string restoreCaption;
    ControlId backupLabel;

    // Where the file is written, or nothing when its name leaves the engine folder.
    std::function<std::optional<std::string>(Program&)> path;
    // Reads the file onto the page. Returns the file it read to its end; nothing when there
    // was none to read. An error ends it with an exception.
    std::function<std::optional<std::string>(Program&)> read;
    // Writes the page over `path`, which the caller has found writable (WriteCheck).
    std::function<void(Program&, const std::string& path)> writeTo;

    // `read` with the account of complete loads: the page holds no complete load while it
    // reads, and holds the file it read to its end afterwards.
    void load(Program& p) const;
    // Writes the page over its file when the page may (WriteCheck); otherwise does nothing.
    void write(Program& p) const;
};

// Whether a page may be written over `path` now: its switch is on, the file is there and
// the page holds a complete load of that same file.
// Why each page's last load stopped part way, in the caption set of that moment.
struct LoadFailures {
    std::map<ControlId, std::string> why;
};

enum class WriteCheck { Writable, PageOff, FileMissing, LoadIncomplete };
WriteCheck CheckWrite(Program& p, const EngineFile& file, const std::string& path);

// The account of complete loads, by page (its tab: Setup, Select, System, Fight), kept by
// EngineFile::load.
void BeginPageLoad(Program& p, ControlId page);
void EndPageLoad(Program& p, ControlId page, const std::string& path);

class EngineFiles {
  public:
    // A page describes one file; a second description of the same page throws
    // std::logic_error.
    void add(EngineFile file);
    // In the order they were added: Setup, Select, System, Fight.
    const std::vector<EngineFile>& all() const { return files_; }
    // The same files in the order they load.
    std::vector<const EngineFile*> inLoadOrder() const;
    const EngineFile& of(ControlId page) const;  // throws for an unknown page
    const EngineFile* find(ControlId page) const;

    void load(Program& p, ControlId page) const { of(page).load(p); }
    void write(Program& p, ControlId page) const { of(page).write(p); }

    // A stand-in for a page's read or write (tests watching what runs).
    void replaceRead(ControlId page, std::function<std::optional<std::string>(Program&)> read);
    void replaceWrite(ControlId page, std::function<void(Program&, const std::string&)> writeTo);

  private:
    EngineFile& mut(ControlId page);
    std::vector<EngineFile> files_;
};

}  // namespace quarlen
