#pragma once
// Reading and writing the current motif's system.def.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "text/kept_file.h"
#include "text/line_reader.h"

namespace quarlen {

class Program;
class FormValues;

// The lines of the carried sections read so far in one load (of system.def or fight.def),
// handed to their lists at the end (or when the load stops), so a long section does not
// copy its list at every line.
struct CarriedLoad {
    std::map<std::string, std::vector<std::string>> carried;  // by list name
    // The list of the current section, while it is a carried one.
    std::string lastSection;
    std::vector<std::string>* lastList = nullptr;
    // Where the lines come from, for the save: the file kept and the line being read.
    KeptFile* kept = nullptr;
    const size_t* index = nullptr;
    CarriedSource* lastSource = nullptr;  // the current carried section's, in `kept`
    void flush(FormValues& v);
};
using SystemLoad = CarriedLoad;

// A file of carried sections as its last complete load read it, kept for the save, and the
// carried lists set since that load or the last save (only those can differ from the file).
struct CarriedKept {
    std::optional<KeptFile> file;
    std::unordered_set<std::string> touched;
};
struct SystemKept : CarriedKept {};  // the motif's

// The reader's settings for a file of carried sections over a load (SystemReader,
// FightReader), and what notes the page's values in a kept file once it is read.
using CarriedReader = ReaderSettings (*)(Program* p, CarriedLoad& load, size_t& index);
using CarriedValues = void (*)(const FormValues& v, KeptFile& kept);

// Reads `path` onto the page and keeps it in `state`. The lines read before an error stay
// on the page; the error goes on, and `state` then holds no file.
void ReadCarriedFile(Program& p, const std::string& path, CarriedReader reader,
                     CarriedValues values, CarriedKept& state);
// Writes `path` as `state` holds it with `changes` and `lists` put in; `state` then holds
// the file as written, and no list counts as set since.
void WriteCarriedFile(Program& p, const std::string& path, CarriedKept& state,
                      const std::vector<KeyChange>& changes, const std::vector<ListChange>& lists,
                      CarriedReader reader, CarriedValues values);

// The key and value of a key line: the key is the trimmed, upper-cased text before the
// first "="; the value the trimmed, upper-cased text after it, up to the first ";".
struct KeyValue {
    std::string key;
    std::string value;
};
KeyValue SplitKeyLine(const std::string& line);

// The motif file as the reader finds it (MugenDir + trimmed motif value) and as the writer
// writes it (untrimmed); nothing when the motif value leaves the engine folder.
std::optional<std::string> MotifReadPath(Program& p);
std::optional<std::string> MotifWritePath(Program& p);

// Reads the motif file into the System page; returns it.
std::optional<std::string> CarregaSystem(Program& p);
// Applies one line that is not a recognised header, for the current section.
void GetSystem(Program& p, SystemLoad& load, const std::string& section, const std::string& line);

// The reader's settings for system.def over `load`; with a program the lines fill its page,
// without one they are only noted in load.kept (which must be set then).
ReaderSettings SystemReader(Program* p, SystemLoad& load, size_t& index);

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
