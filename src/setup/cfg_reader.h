#pragma once
// Reading mugen.cfg into the Setup page. Hand-edited files load too: headers and keys in
// any letter case, blanks around "=", ";" comments, keys in any order. Only the keys the
// file holds change; every value is upper-cased; change hooks run as each value lands.
#include <optional>
#include <string>

#include "text/kept_file.h"
#include "text/line_reader.h"

namespace quarlen {

class Program;

// The file as the last complete load read it, kept for the save.
struct SetupKept {
    std::optional<KeptFile> file;
};

// MugenDir + "data\mugen.cfg", for reading and writing alike; nothing when it leads out
// of the engine folder (a link).
std::optional<std::string> MugenCfgPath(Program& p);

// Reads mugen.cfg onto the page and returns it; nothing when it is not there. A
// "WAVCHANNELS" or "MODVOICES" value that is not a whole number stops the load with
// InvalidNumber: the page then holds no complete load, so a save leaves the file alone.
std::optional<std::string> CarregaSetup(Program& p);

// Applies one trimmed line that is not a header, in the section with this tag.
void GetSetup(Program& p, const std::string& section, const std::string& line);

// The reader's settings for mugen.cfg: every header and every line of a written key is
// noted in `kept` (with `index` the line being read); with a program, each line is also
// applied to its page.
ReaderSettings SetupReader(KeptFile& kept, size_t& index, Program* p);

}  // namespace quarlen
