#pragma once
// Reading mugen.cfg into the Setup page. Hand-edited files load too: headers and keys in
// any letter case, blanks around "=", ";" comments, keys in any order. Only the keys the
// file holds change; every value is upper-cased; change hooks run as each value lands.
#include <optional>
#include <string>

#include "app/document_file.h"

namespace quarlen {

class Program;

// The file as the last complete load read it, kept for the save.
struct SetupKept : LoadedDocument {};

// MugenDir + "data\mugen.cfg", for reading and writing alike; nothing when it leads out
// of the engine folder (a link).
std::optional<std::string> MugenCfgPath(Program& p);

// Reads mugen.cfg onto the page and returns it; nothing when it is not there. A
// "WAVCHANNELS" or "MODVOICES" value that is not a whole number stops the load with
// InvalidNumber: the page then holds no complete load, so a save leaves the file alone.
// Values in the file that are not of their type are shown and kept, and said on the status
// line.
std::optional<std::string> LoadSetup(Program& p);

}  // namespace quarlen
