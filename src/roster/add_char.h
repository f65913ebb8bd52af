#pragma once
// Adding a character from its definition file, by hand (the file dialog, then the
// "Adicionar Character" dialog) or silently (the automatic search), and modifying the
// selected roster row.
#include <string>
#include <utility>
#include <vector>

#include "app/control_id.h"
#include "app/controls/roster.h"

namespace quarlen {
class Program;
class FormValues;
}  // namespace quarlen

namespace quarlen::roster {

// The controls both character dialogs have, each dialog with its own.
struct CharDialogIds {
    ControlId self;
    ControlId name;  // the character's name: a list to pick from when adding
    ControlId Label[5];
    ControlId EditStage, EditOrder, EditPath, EditMusic, LookStage, Button14, BitBtn3, Button1,
        BitBtn1, BitBtn2, Image1, CheckBox1;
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
inline constexpr CharDialogIds kAltCharDialog = {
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
    void add(std::vector<std::string> entry) { entries_.push_back(std::move(entry)); }
    // Inserts what was gathered so far at the roster's selection, as inserting each one in
    // turn would, and starts over empty.
    void flush(FormValues& v);

  private:
    std::vector<std::vector<std::string>> entries_;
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
void AddCharClick(Program& p, const AddMode& mode);
// "Alterar" and a double click on the roster: TfAltChar over the selected row.
void AltCharClick(Program& p);

namespace TfAddChar {
void FormShow(Program& p);
void BitBtn1Click(Program& p);    // OK: insert the entry
void LookStageClick(Program& p);  // stage "..."
void BitBtn3Click(Program& p);    // music "..."
void Button14Click(Program& p);   // stage "X"
void Button1Click(Program& p);    // music "X"
}  // namespace TfAddChar

namespace TfAltChar {
void FormShow(Program& p);
void BitBtn1Click(Program& p);  // OK: write the selected row
void LookStageClick(Program& p);
void BitBtn3Click(Program& p);
void Button14Click(Program& p);
void Button1Click(Program& p);
}  // namespace TfAltChar

// The two character dialogs, their warnings and the "Personagem" and "Alterar" buttons.
void RegisterCharDialogs(Program& p);

}  // namespace quarlen::roster
