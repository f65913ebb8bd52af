#pragma once
// What the player reads about an install, and the roster rows it brings.
#include <string>
#include <vector>

#include "install/plan.h"

namespace quarlen {
class Program;
class FormValues;
}  // namespace quarlen

namespace quarlen::install {

// The archive's file name, as messages name it.
std::string ArchiveName(const std::string& archive);

// A refusal in the chosen caption set: the archive, the entry and the reason.
std::string RefusalText(const FormValues& v, const Refusal& refusal);

// One line per item: what it is, its name, where it goes; then whether it is written for
// the supported engine release, what it replaces and what is left out.
std::vector<std::string> PlanLines(const FormValues& v, const Plan& plan);

// After unpacking, each stage whose name is not quoted is offered the stage list's repair,
// as adding it by hand does; a repaired stage is read again and gets its row.
void OfferStageRepairs(Program& p, Plan& plan);

// The roster rows of an installed plan: each character (at the roster's selection, order 1,
// as the automatic search adds them) and each stage (in the extra stages) that the add
// dialog's checks accept. Both lists change in one undo step. Returns the rows' names.
std::vector<std::string> AddInstalledRows(Program& p, const Plan& plan);

// Each item's name and where it was put: "The Hero (chars/Hero/), Arena (stages/)".
std::string ItemsAndPlaces(const Plan& plan);

// "Installed from <archive>: ..." and, for the window, that undoing removes the rows and
// where the files stay.
std::string DoneText(const FormValues& v, const Plan& plan, bool undoable = true);

}  // namespace quarlen::install
