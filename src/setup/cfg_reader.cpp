#include "setup/cfg_reader.h"

#include "app/disk_check.h"
#include "app/program.h"
#include "formats/engine_files.h"
#include "platform/files.h"
#include "setup/cfg_table.h"
#include "setup/cfg_writer.h"
#include "text/text.h"

namespace quarlen {

namespace {

// Applies one key line of the file to the page; the value is upper-cased, as every value
// the page shows is.
void Apply(Program& p, const std::string& section, const CfgRow& r, const std::string& value) {
    FormValues& v = p.values();
    switch (r.kind) {
        case CfgKind::Text:
        case CfgKind::Button:
            v.setText(ControlId(r.control), value);
            break;
        case CfgKind::Path:
            v.setText(ControlId(r.control), ReplaceAll(value, "/", "\\"));
            break;
        case CfgKind::Coded: {
            int i = r.codes->find(value);
            if (i >= 0) v.setIndex(ControlId(r.control), i);
            break;
        }
        case CfgKind::Count: {
            int n = StrToInt(value);
            v.setIndex(ControlId(r.control), n >= 1 && n <= 16 ? n - 1 : -1);
            break;
        }
        case CfgKind::UseFlag:
            v.setChecked(ControlId(r.control), value == "1");
            break;
        case CfgKind::KeyText: {
            auto& keys = section == "KEYS1" ? p.state().P1KeyValues : p.state().P2KeyValues;
            size_t i = static_cast<size_t>(r.keyIndex);
            if (keys.size() <= i) keys.resize(i + 1);
            keys[i] = value;
            break;
        }
        case CfgKind::Preset:
            break;
    }
}

}  // namespace

std::optional<std::string> MugenCfgPath(Program& p) {
    return p.engineFile("data\\mugen.cfg");
}

std::optional<std::string> LoadSetup(Program& p) {
    ResolutionScope folders;  // each folder listed once for the whole operation
    SetupKept& kept = p.ext<SetupKept>();
    kept.doc.reset();
    std::optional<std::string> found = MugenCfgPath(p);
    if (!found || !FileExists(*found)) return std::nullopt;
    const std::string& path = *found;
    // The file is read whole before any line is applied, so an error on a line leaves it
    // closed and free for a later save.
    IniDocument doc = ParseMugenCfg(ReadEngineFile(p, path));
    for (size_t i = 0; i < doc.size(); ++i) {
        if (doc.lines()[i].kind != IniDocument::Kind::Key) continue;
        std::string section(doc.tag(i));
        const CfgRow* r = FindCfgRow(section, UpperCase(doc.key(i)));
        if (!r) continue;
        try {
            Apply(p, section, *r, UpperCase(doc.ToProgram(doc.value(i))));
        } catch (const InvalidNumber& e) {
            throw PlacedAt(e, doc, i, path);
        }
    }
    ReportValuesNotOfTheirType(p, ValuesNotOfTheirType(doc, MugenCfgKeys(), FileShown(p, path)));
    kept.path = HostPath(path);
    kept.doc = std::move(doc);
    NoteSetupValues(p, kept);
    return path;
}

}  // namespace quarlen
