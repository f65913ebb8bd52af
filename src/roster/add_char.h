#pragma once
// Adding a character from its definition file, by hand (the file dialog, then the
// "Adicionar Character" dialog) or silently (the automatic search), and modifying the
// selected roster row.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/control_id.h"
#include "app/controls/roster.h"

namespace quarlen {
class ConfinedFolder;
class Program;
class FormValues;
}  // namespace quarlen

namespace quarlen::roster {

// The controls both character dialogs have, each dialog with its own.
struct CharDialogIds {
    ControlId self;
    ControlId name;  // the character's name: a list to pick from when adding
    ControlId labels[5];
    ControlId stage, order, path, music, stageBrowse, stageClear, musicBrowse, musicClear, ok,
        cancel, picture, includeStage;
};

inline constexpr CharDialogIds kAddCharDialog = {
    ctl::AddCharDialog,
    ctl::AddCharName,
    {ctl::AddCharNameLabel, ctl::AddCharStageLabel, ctl::AddCharOrderLabel, ctl::AddCharPathLabel,
     ctl::AddCharMusicLabel},
    ctl::AddCharStage,
    ctl::AddCharOrder,
    ctl::AddCharPath,
    ctl::AddCharMusic,
    ctl::AddCharStageBrowse,
    ctl::AddCharStageClear,
    ctl::AddCharMusicBrowse,
    ctl::AddCharMusicClear,
    ctl::AddCharOk,
    ctl::AddCharCancel,
    ctl::AddCharPicture,
    ctl::AddCharIncludeStage,
};
inline constexpr CharDialogIds kModifyCharDialog = {
    ctl::ModifyCharDialog,
    ctl::ModifyCharName,
    {ctl::ModifyCharNameLabel, ctl::ModifyCharStageLabel, ctl::ModifyCharOrderLabel,
     ctl::ModifyCharPathLabel, ctl::ModifyCharMusicLabel},
    ctl::ModifyCharStage,
    ctl::ModifyCharOrder,
    ctl::ModifyCharPath,
    ctl::ModifyCharMusic,
    ctl::ModifyCharStageBrowse,
    ctl::ModifyCharStageClear,
    ctl::ModifyCharMusicBrowse,
    ctl::ModifyCharMusicClear,
    ctl::ModifyCharOk,
    ctl::ModifyCharCancel,
    ctl::ModifyCharPicture,
    ctl::ModifyCharIncludeStage,
};

// Entries added silently, held back so that a whole run of additions reaches the roster
// grid in one edit (one redraw, one undo step). Whoever runs the additions owns one.
class PendingEntries {
  public:
    PendingEntries();
    ~PendingEntries();
    PendingEntries(const PendingEntries&) = delete;
    PendingEntries& operator=(const PendingEntries&) = delete;

    void add(std::vector<std::string> entry) { entries_.push_back(std::move(entry)); }
    // Inserts what was gathered so far at the roster's selection, as inserting each one in
    // turn would, and starts over empty.
    void flush(FormValues& v);
    // The engine folder, opened at the first addition of the run and kept for the others:
    // each file is still opened below it, confined, when it is read.
    const ConfinedFolder& engineFolder(const Program& p);

  private:
    std::vector<std::vector<std::string>> entries_;
    std::unique_ptr<ConfinedFolder> engine_;
};

// How a character is added.
struct AddMode {
    // The player picks the file and completes the entry in "Adicionar Character".
    static AddMode ByHand() { return {}; }
    // `file` (a full path) goes into `into` with the name read last, order 1 and no stage
    // or music. Before a warning shows, what `into` holds reaches the roster.
    static AddMode Silently(std::string file, PendingEntries& into) {
        return {std::move(file), &into};
    }
    bool silent() const { return into != nullptr; }

    std::string file;
    PendingEntries* into = nullptr;
};

// "Personagem" (by hand) and each marked file of the automatic search (silently): finds the
// file, applies the folder rule and the compatibility test with their warnings, then shows
// TfAddChar or adds the entry.
void AddCharacter(Program& p, const AddMode& mode);
// "Alterar" and a double click on the roster: TfAltChar over the selected row.
void ModifyCharacter(Program& p);

namespace add_char_dialog {
// Order 1, no stage, no music; AddCharacter fills the path before it shows the dialog.
void OnShow(Program& p);
void OnOk(Program& p);           // OK: insert the entry
void OnBrowseStage(Program& p);  // stage "..."
void OnBrowseMusic(Program& p);  // music "..."
void OnClearStage(Program& p);   // stage "X"
void OnClearMusic(Program& p);   // music "X"
}  // namespace add_char_dialog

namespace modify_char_dialog {
void OnShow(Program& p);
void OnOk(Program& p);  // OK: write the selected row
void OnBrowseStage(Program& p);
void OnBrowseMusic(Program& p);
void OnClearStage(Program& p);
void OnClearMusic(Program& p);
}  // namespace modify_char_dialog

// The two character dialogs, their warnings and the "Personagem" and "Alterar" buttons.
void RegisterCharDialogs(Program& p);

}  // namespace quarlen::roster
