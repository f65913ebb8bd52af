#pragma once
// Reading and writing the current motif's system.def.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    void flush(FormValues& v);
};
using SystemLoad = CarriedLoad;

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

// Reads the motif file into the System page.
void CarregaSystem(Program& p);
// Applies one line that is not a recognised header, for the current section.
void GetSystem(Program& p, SystemLoad& load, const std::string& section, const std::string& line);

// The whole file as the writer writes it, line by line.
std::vector<std::string> SystemLines(const FormValues& v);
// The save step: writes the motif file when the System page is switched on, the file is
// there and the page holds a complete load of it.
void WriteSystemFile(Program& p);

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
