#pragma once
// Reading and writing fight.def.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "motif/system_file.h"

namespace quarlen {

class Program;
class FormValues;

// The display sections' lines read so far in one load, handed to their lists at its end.
using FightLoad = CarriedLoad;

// MugenDir + "DATA\" + the trimmed FIGHT value of the motif, for reading and writing alike;
// nothing when that name leaves the engine folder.
std::optional<std::string> FightPath(Program& p);

void CarregaFight(Program& p);
void GetFight(Program& p, FightLoad& load, const std::string& section, const std::string& line);

std::vector<std::string> FightLines(const FormValues& v);
void WriteFightFile(Program& p);

}  // namespace quarlen
