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
    std::string StageErrName;  // the failing name value
    std::string StageErrPath;  // the stage's path cell
    bool RepairDone = false;
    std::string file;  // the file the player picked: the one the repair rewrites
};

void AddStageClick(Program& p);
void DelStageClick(Program& p);
void StageUpClick(Program& p);
void StageDownClick(Program& p);
void SortStageClick(Program& p);

// The lines of a stage file with every name line, one that begins with "NAME" (any case)
// followed by "=", blanks or nothing, replaced by NAME = "<name>".
std::vector<std::string> RepairedStageLines(const std::vector<std::string>& lines,
                                            const std::string& name);

namespace TfDlgErroStage {
void BitBtn1Click(Program& p);  // "Atualizar": rewrite the file
void BitBtn2Click(Program& p);  // Cancel
}  // namespace TfDlgErroStage

void RegisterStageList(Program& p);

}  // namespace quarlen::roster
