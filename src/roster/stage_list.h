#pragma once
// The extra stages of the roster file: adding a stage from its definition file (with the
// repair of a file whose name is not quoted), deleting, moving and sorting.
#include <string>
#include <vector>

namespace quarlen {
class Program;
}

namespace quarlen::roster {

// Handed to the repair dialog and back.
struct StageRepair {
    std::string failingName;  // the failing name value
    std::string stagePath;    // the stage's path cell
    bool repaired = false;
    std::string file;  // the file the player picked: the one the repair rewrites
};

void AddStage(Program& p);
void DeleteStage(Program& p);
void MoveStageUp(Program& p);
void MoveStageDown(Program& p);
void SortStages(Program& p);

// The lines of a stage file with every name line, one that begins with "NAME" (any case)
// followed by "=", blanks or nothing, replaced by NAME = "<name>".
std::vector<std::string> RepairedStageLines(const std::vector<std::string>& lines,
                                            const std::string& name);

namespace stage_repair_dialog {
void OnFix(Program& p);     // "Atualizar": rewrite the file
void OnCancel(Program& p);  // Cancel
}  // namespace stage_repair_dialog

void RegisterStageList(Program& p);

}  // namespace quarlen::roster
