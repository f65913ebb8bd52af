#include "setup/cfg_reader.h"

#include "app/program.h"
#include "app/save_play.h"
#include "setup/cfg_table.h"
#include "setup/cfg_writer.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace quarlen {

void GetSetup(Program& p, const std::string& section, const std::string& line) {
    if (section.empty()) return;
    size_t eq = line.find('=');
    if (eq == std::string::npos) return;
    std::string key = UpperCase(TrimAll(line.substr(0, eq)));
    std::string rest = line.substr(eq + 1);
    size_t semi = rest.find(';');
    if (semi != std::string::npos) rest.resize(semi);
    std::string value = UpperCase(TrimAll(rest));

    const CfgRow* r = FindCfgRow(section, key);
    if (!r) return;
    FormValues& v = p.values();
    switch (r->kind) {
        case CfgKind::Text:
        case CfgKind::Button:
            v.setText(r->control, value);
            break;
        case CfgKind::Path:
            v.setText(r->control, StrTran(value, "/", "\\"));
            break;
        case CfgKind::Coded: {
            int i = r->codes->find(value);
            if (i >= 0) v.setIndex(r->control, i);
            break;
        }
        case CfgKind::Count: {
            int n = StrToInt(value);
            v.setIndex(r->control, n >= 1 && n <= 16 ? n - 1 : -1);
            break;
        }
        case CfgKind::UseFlag:
            v.setChecked(r->control, value == "1");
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

void CarregaSetup(Program& p) {
    BeginPageLoad(p, "Setup");
    std::string path = SetupFilePath(p);

    ReaderSettings rs;
    for (const CfgSection& s : CfgSections()) rs.headers.push_back({s.header, s.tag, nullptr});
    rs.cutComments = true;
    rs.parser = [&p](const std::string& tag, const std::string& line) { GetSetup(p, tag, line); };
    // The file is read whole before any line is applied, so an error on a line leaves it
    // closed and free for a later save.
    if (!ReadEngineFile(path, rs)) return;
    EndPageLoad(p, "Setup", path);
}

}  // namespace quarlen
