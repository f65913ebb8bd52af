#pragma once
// Reading and writing the current motif's system.def.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/document_file.h"

namespace quarlen {

class Program;
class FormValues;

// A file of carried sections as its last complete load read it, kept for the save, and the
// carried lists set since that load or the last save (only those can differ from the file).
struct CarriedKept : LoadedDocument {
    std::unordered_set<std::string> touched;
};
struct SystemKept : CarriedKept {};  // the motif's

// One carried section of a page: its tag in the file, its list, and the header the list
// shows in place of the file's own (none: the file's, as written).
struct CarriedList {
    const char* tag;
    const char* memo;
    const char* headerAs = nullptr;
};

// One key a page binds, with its number in CarriedKept::loaded.
struct BoundKey {
    const char* section;
    const char* key;
    const char* control;
    enum class Kind { Text, Path, Font, Switch } kind;
};

// Reads `path` with `parse` onto the page: each key line onto its field, as the file orders
// them (a field's change hook runs as its value lands), then the carried lists. The lists
// read before an error stay on the page; the error goes on, and `state` then holds no file.
void ReadCarriedFile(Program& p, const std::string& path, IniDocument (*parse)(std::string),
                     const std::vector<FormatKey>& format, const std::vector<BoundKey>& keys,
                     const std::vector<CarriedList>& lists, CarriedKept& state);
// Writes the page over `path`, the file `state` holds: the keys and lists the player changed
// go in, all else stays byte for byte; values refused are said once the file is written.
void WriteCarriedFile(Program& p, const std::string& path, const std::vector<FormatKey>& format,
                      const std::vector<BoundKey>& keys, const std::vector<CarriedList>& lists,
                      CarriedKept& state);

// The motif file as the reader finds it (MugenDir + trimmed motif value) and as the writer
// writes it (untrimmed); nothing when the motif value leaves the engine folder.
std::optional<std::string> MotifReadPath(Program& p);
std::optional<std::string> MotifWritePath(Program& p);

// Reads the motif file into the System page; returns it.
std::optional<std::string> LoadMotif(Program& p);

// The whole file in the program's own form, line by line: what a motif the page did not
// load is written as.
std::vector<std::string> SystemLines(const FormValues& v);
// The save step: writes the page over the motif file `path`, the file of the page's
// complete load. The file goes back as it was read, with the values and lists the player
// changed put in.
void WriteSystemFile(Program& p, const std::string& path);

// Builds a file's lines straight into its bytes, each ended by CR LF, so that a large
// carried section is not copied twice on its way to the file.
struct LineSink {
    std::string bytes;
    void line(std::string_view l) {
        bytes.append(l);
        bytes.append("\r\n");
    }
    // A carried section's lines: all but a last line that is blank.
    void carried(const std::vector<std::string>& lines);
};

}  // namespace quarlen
