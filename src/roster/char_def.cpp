/*
 * Pulls names out of definition files and turns character paths into roster entries and back. Both
 * parsers run their rule over the key lines that ForEachInfoKey delivers and differ in when they
 * stop: a character file is read until a name lacks quotes, a stage file until its first name. The
 * path functions compare in upper case but cut their results from the original text, keeping its
 * letter case.
 */
#include "roster/char_def.h"

#include "platform/confined_folder.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace quarlen::roster {

// The line `name = "Kung Fu" ; note` gives the key NAME and the value "Kung Fu", quotes included.
// A line commented out with a leading ";" keeps it in the key, so it matches no known name.
InfoKey SplitInfoKey(const std::string& line) {
    InfoKey k;
    size_t eq = line.find('=');
    if (eq == std::string::npos) return k;
    const std::string_view text = line;
    k.key = UpperCase(TrimAll(text.substr(0, eq)));
    size_t semi = line.find(';', eq + 1);
    size_t end = semi == std::string::npos ? line.size() : semi;
    k.value = TrimAll(text.substr(eq + 1, end - eq - 1));
    return k;
}

std::string Unquote(const std::string& value) {
    // Guards the subtraction below, which would wrap around for a shorter value.
    if (value.size() < 2) return {};
    return value.substr(1, value.size() - 2);
}

namespace {

// Runs `onKey` over every key line after the first line that reads "[INFO]"; the info part
// runs to the end of the file, later headers included. `onKey` returns false to stop.
template <class F>
void ForEachInfoKey(std::string_view bytes, F onKey) {
    bool info = false, done = false;
    ReaderSettings s;
    s.parser = [&](const std::string&, const std::string& line) {
        // The reader goes on handing over lines after `onKey` has stopped, so they are ignored
        // here.
        if (done) return;
        if (!info) {
            info = SameText(line, "[INFO]");
            return;
        }
        if (!onKey(SplitInfoKey(line))) done = true;
    };
    ReadEngineText(bytes, s);
}

}  // namespace

CharNames ParseCharNames(std::string_view bytes) {
    CharNames out;
    ForEachInfoKey(bytes, [&](const InfoKey& k) {
        if (k.key != "NAME" && k.key != "DISPLAYNAME") return true;
        // One quote anywhere in the value is enough to pass. A file with no name keys at all stays
        // compatible, with an empty list.
        if (k.value.find('"') == std::string::npos) {
            out.compatible = false;
            return false;
        }
        out.names.push_back(Unquote(k.value));
        return true;
    });
    return out;
}

CharNames ReadCharNames(const ConfinedFolder& engine, const std::string& path) {
    return ParseCharNames(engine.readFile(path));
}

// An unquoted name is kept as written and marked incompatible; a file without a NAME key gives an
// empty name and counts as compatible.
StageName ParseStageName(std::string_view bytes) {
    StageName out;
    ForEachInfoKey(bytes, [&](const InfoKey& k) {
        if (k.key != "NAME") return true;
        out.compatible = k.value.find('"') != std::string::npos;
        out.name = out.compatible ? Unquote(k.value) : k.value;
        return false;
    });
    return out;
}

StageName ReadStageName(const ConfinedFolder& engine, const std::string& path) {
    return ParseStageName(engine.readFile(path));
}

bool InCharsFolder(const std::string& defPath) {
    return UpperCase(defPath).find("CHARS\\") != std::string::npos;
}

std::string CharRelativePath(const std::string& defPath, const std::string& mugenDir) {
    std::string upper = UpperCase(defPath);
    std::string engineChars = UpperCase(mugenDir) + "CHARS\\";
    if (!mugenDir.empty() && StartsWith(upper, engineChars))
        return defPath.substr(engineChars.size());
    size_t at = upper.find("CHARS\\");
    if (at == std::string::npos) return {};
    return defPath.substr(at + 6);
}

std::string CharEntryFile(const std::string& entry) {
    std::string e = ReplaceAll(TrimAll(entry), "/", "\\");
    while (!e.empty() && e.back() == '\\') e.pop_back();
    std::string upper = UpperCase(e);
    if (e.empty() || upper == "RANDOMSELECT" || upper == "ESPACO") return {};
    // Something must stand before the ending for the entry to count as a file name.
    if (upper.size() > 4 && upper.compare(upper.size() - 4, 4, ".DEF") == 0) return e;
    size_t slash = e.rfind('\\');
    // Only the last folder's name is repeated: "sub/kfm/" becomes sub\kfm\kfm.def.
    return e + "\\" + (slash == std::string::npos ? e : e.substr(slash + 1)) + ".def";
}

}  // namespace quarlen::roster
