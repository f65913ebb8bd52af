#include "setup/cfg_writer.h"

#include "app/program.h"
#include "app/save_play.h"
#include "platform/files.h"
#include "setup/cfg_table.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace quarlen {

std::string SetupFilePath(Program& p) {
    return p.state().MugenDir + "data\\mugen.cfg";
}

namespace {

// The value of one row, or nothing when the row writes no line.
std::optional<std::string> RowValue(Program& p, const CfgRow& r) {
    const FormValues& v = p.values();
    switch (r.kind) {
        case CfgKind::Text:
        case CfgKind::Path:
        case CfgKind::Button:
            return r.trimmed ? TrimAll(v.text(r.control)) : v.text(r.control);
        case CfgKind::Coded:
        case CfgKind::Count: {
            int i = v.index(r.control);
            if (i >= 0 && i < static_cast<int>(r.codes->choices.size()))
                return r.codes->choices[static_cast<size_t>(i)].code;
            return r.codes->none;
        }
        case CfgKind::UseFlag:
            return std::string(v.checked(r.control) ? "1" : "0");
        case CfgKind::KeyText: {
            auto& s = p.state();
            const auto& keys = r.section == "KEYS1" ? s.P1KeyValues : s.P2KeyValues;
            size_t i = static_cast<size_t>(r.keyIndex);
            return i < keys.size() ? keys[i] : std::string();
        }
        case CfgKind::Preset:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> SetupLines(Program& p) {
    std::vector<std::string> lines;
    const auto& sections = CfgSections();
    for (size_t s = 0; s < sections.size(); ++s) {
        lines.push_back(sections[s].header);
        for (const CfgRow& r : CfgRows()) {
            if (r.section != sections[s].tag || !r.written) continue;
            if (auto value = RowValue(p, r)) lines.push_back(r.key + "=" + *value);
        }
        if (s + 1 < sections.size()) lines.emplace_back();
    }
    return lines;
}

void WriteSetupFile(Program& p) {
    if (!p.values().checked("CheckSetup")) return;
    std::string path = SetupFilePath(p);
    if (!FileExists(path)) return;
    if (!MayWritePage(p, "Setup", path)) return;
    WriteLines(path, SetupLines(p));
}

}  // namespace quarlen
