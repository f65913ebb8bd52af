#pragma once
// Adding a character from its definition file (with the "Adicionar Character" dialog, or
// silently for the automatic search) and modifying the selected roster row.
#include <string>
#include <vector>

namespace quarlen {
class Program;
}

namespace quarlen::roster {

// Roster adding, the stage list and the automatic search: controls and handlers.
void RegisterRosterAdding(Program& p);

// Shared between one addition's steps and the automatic search.
struct AddingState {
    // The definition file the silent mode adds (the search list's current item).
    std::string currentItem;
    // While the automatic search adds, the silent insertions gather here and reach the
    // roster grid in one go.
    std::vector<std::vector<std::string>>* pending = nullptr;
};

// "Personagem": picks a character file (or, while AutoAdding, takes the current search
// item), applies the folder rule and the compatibility test, then shows TfAddChar or
// inserts silently.
void AddCharClick(Program& p);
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

void RegisterCharDialogs(Program& p);

}  // namespace quarlen::roster
