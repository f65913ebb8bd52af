#pragma once
// One description per engine file the program edits (mugen.cfg, select.def, the motif's
// system.def, fight.def), registered by the part that reads and writes it. Start-up, the
// save, the backups, the page switches and the roster check go through this list instead of
// naming each file themselves.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quarlen {

class Program;

struct EngineFile {
    std::string page;          // the page that shows it: "Select"
    std::string pageSwitch;    // its check box in the group "Pages": "CheckSelect"
    std::string settingsCode;  // its page switch in the settings file: "SEL|"
    int loadOrder = 0;         // lower loads first (a file the motif names loads after it)
    // No other page may write this file (mugen.cfg is Setup's, the motif System's).
    bool owns = false;

    // The first-time backup: the standard file and its copy below the engine folder, the
    // restore button with its design caption, and the label showing the copy's name.
    std::string standardFile;
    std::string backup;
    std::string restoreButton;
    std::string restoreCaption;
    std::string backupLabel;

    // Where the file is now, or nothing when its name leaves the engine folder.
    std::function<std::optional<std::string>(Program&)> path;
    std::function<void(Program&)> load;   // reads it onto the page
    std::function<void(Program&)> write;  // writes the page back, when the page may
};

class EngineFiles {
  public:
    // A page describes one file; a second description of the same page throws
    // std::logic_error.
    void add(EngineFile file);
    // In the order they were added: Setup, Select, System, Fight.
    const std::vector<EngineFile>& all() const { return files_; }
    // The same files in the order they load.
    std::vector<const EngineFile*> inLoadOrder() const;
    const EngineFile& of(const std::string& page) const;  // throws for an unknown page
    const EngineFile* find(const std::string& page) const;

    void load(Program& p, const std::string& page) const { of(page).load(p); }
    void write(Program& p, const std::string& page) const { of(page).write(p); }

    // A stand-in for a page's load or write (tests watching what runs).
    void replaceLoad(const std::string& page, std::function<void(Program&)> load);
    void replaceWrite(const std::string& page, std::function<void(Program&)> write);

  private:
    EngineFile& mut(const std::string& page);
    std::vector<EngineFile> files_;
};

}  // namespace quarlen
