#pragma once
// Reading mugen.cfg into the Setup page. Hand-edited files load too: headers and keys in
// any letter case, blanks around "=", ";" comments, keys in any order. Only the keys the
// file holds change; every value is upper-cased; change hooks run as each value lands.
#include <string>

namespace quarlen {

class Program;

// Loads MugenDir + "data\mugen.cfg" (nothing when it is missing). A "WAVCHANNELS" or
// "MODVOICES" value that is not a whole number stops the load with InvalidNumber; the
// page is then not marked as holding a complete load, so a save leaves the file alone.
void CarregaSetup(Program& p);

// Applies one trimmed line that is not a header, in the section with this tag.
void GetSetup(Program& p, const std::string& section, const std::string& line);

}  // namespace quarlen
