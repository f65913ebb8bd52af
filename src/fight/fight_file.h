#pragma once
// Reading and writing fight.def.
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "motif/system_file.h"

namespace quarlen {

class Program;
class FormValues;

// The fight file as the last complete load read it, and the lists set since.
struct FightKept : CarriedKept {};

// MugenDir + "DATA\" + the trimmed FIGHT value of the motif, for reading and writing alike;
// nothing when that name leaves the engine folder.
std::optional<std::string> FightPath(Program& p);

// Reads the fight file the motif names into the Fight page; returns it.
std::optional<std::string> LoadFight(Program& p);

// The whole file in the program's own form: what a fight file the page did not load is
// written as.
std::vector<std::string> FightLines(const FormValues& v);
// The save step over `path`, the file of the page's complete load: the file goes back as it
// was read, with the values and sections the player changed put in.
void WriteFightFile(Program& p, const std::string& path);

}  // namespace quarlen
