#include "setup/cfg_reader.h"

#include "app/program.h"
#include "platform/files.h"
#include "setup/cfg_table.h"
#include "setup/cfg_writer.h"
#include "text/text.h"

namespace quarlen {

namespace {

// A key line: the row it names (nothing when none) and its value.
struct CfgLine {
    const CfgRow* row = nullptr;
    std::string value;
};

CfgLine ParseLine(const std::string& section, const std::string& line) {
    CfgLine out;
    if (section.empty()) return out;
    size_t eq = line.find('=');
    if (eq == std::string::npos) return out;
    std::string key = UpperCase(TrimAll(line.substr(0, eq)));
    std::string rest = line.substr(eq + 1);
    size_t semi = rest.find(';');
    if (semi != std::string::npos) rest.resize(semi);
    out.value = UpperCase(TrimAll(rest));
    out.row = FindCfgRow(section, key);
    return out;
}

void Apply(Program& p, const std::string& section, const CfgLine& l) {
    const CfgRow* r = l.row;
    if (!r) return;
    const std::string& value = l.value;
    FormValues& v = p.values();
    switch (r->kind) {
        case CfgKind::Text:
        case CfgKind::Button:
            v.setText(ControlId(r->control), value);
            break;
        case CfgKind::Path:
            v.setText(ControlId(r->control), StrTran(value, "/", "\\"));
            break;
        case CfgKind::Coded: {
            int i = r->codes->find(value);
            if (i >= 0) v.setIndex(ControlId(r->control), i);
            break;
        }
        case CfgKind::Count: {
            int n = StrToInt(value);
            v.setIndex(ControlId(r->control), n >= 1 && n <= 16 ? n - 1 : -1);
            break;
        }
        case CfgKind::UseFlag:
            v.setChecked(ControlId(r->control), value == "1");
            break;
        case CfgKind::KeyText: {
            auto& keys = section == "KEYS1" ? p.state().P1KeyValues : p.state().P2KeyValues;
            size_t i = static_cast<size_t>(r->keyIndex);
            if (keys.size() <= i) keys.resize(i + 1);
            keys[i] = value;
            break;
        }
        case CfgKind::Preset:
            break;
    }
}

// Notes the line of a key the writer writes; a code the list does not know leaves the
// list as it was, so its value was not taken from that line.
void Note(KeptFile& kept, const std::string& section, const CfgLine& l, size_t index) {
    kept.noteLine(section, index);
    const CfgRow* r = l.row;
    if (!r || !r->written || r->kind == CfgKind::Preset) return;
    bool taken = r->kind != CfgKind::Coded || r->codes->find(l.value) >= 0;
    kept.noteKey(static_cast<size_t>(r - CfgRows().data()), index, taken);
}

}  // namespace

void GetSetup(Program& p, const std::string& section, const std::string& line) {
    Apply(p, section, ParseLine(section, line));
}

ReaderSettings SetupReader(KeptFile& kept, size_t& index, Program* p) {
    ReaderSettings rs;
    for (const CfgSection& s : CfgSections()) {
        std::string tag = s.tag;
        rs.headers.push_back({s.header, s.tag, [&kept, &index, tag](const std::string&) {
                                  kept.noteHeader(tag, index);
                              }});
    }
    rs.cutComments = true;
    rs.lineIndex = &index;
    rs.parser = [&kept, &index, p](const std::string& tag, const std::string& line) {
        CfgLine l = ParseLine(tag, line);
        if (p) Apply(*p, tag, l);
        Note(kept, tag, l, index);
    };
    return rs;
}

std::optional<std::string> MugenCfgPath(Program& p) {
    return p.engineFile("data\\mugen.cfg");
}

std::optional<std::string> CarregaSetup(Program& p) {
    ResolutionScope folders;  // each folder listed once for the whole operation
    p.ext<SetupKept>().file.reset();
    std::optional<std::string> found = MugenCfgPath(p);
    if (!found || !FileExists(*found)) return std::nullopt;
    const std::string& path = *found;
    // The file is read whole before any line is applied, so an error on a line leaves it
    // closed and free for a later save.
    std::string bytes = p.engineFolder().readFile(path);
    KeptFile kept;
    size_t index = 0;
    ReadEngineText(bytes, SetupReader(kept, index, &p), path);
    kept.keep(std::move(bytes));
    kept.path = HostPath(path);
    NoteSetupValues(p, kept);
    p.ext<SetupKept>().file = std::move(kept);
    return path;
}

}  // namespace quarlen
