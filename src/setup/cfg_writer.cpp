#include "setup/cfg_writer.h"

#include "app/captions.h"
#include "app/controls/setup.h"
#include "app/disk_check.h"
#include "app/document_file.h"
#include "app/program.h"
#include "formats/engine_files.h"
#include "platform/files.h"
#include "platform/line_files.h"
#include "platform/places.h"
#include "setup/cfg_reader.h"
#include "setup/cfg_table.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace quarlen {

namespace {

// The value of one row, or nothing when the row writes no line.
std::optional<std::string> RowValue(Program& p, const CfgRow& r) {
    const FormValues& v = p.values();
    switch (r.kind) {
        case CfgKind::Text:
        case CfgKind::Path:
        case CfgKind::Button:
            return r.trimmed ? TrimAll(v.text(ControlId(r.control))) : v.text(ControlId(r.control));
        case CfgKind::Coded:
        case CfgKind::Count: {
            int i = v.index(ControlId(r.control));
            if (i >= 0 && i < static_cast<int>(r.codes->choices.size()))
                return r.codes->choices[static_cast<size_t>(i)].code;
            return r.codes->none;
        }
        case CfgKind::UseFlag:
            return std::string(v.checked(ControlId(r.control)) ? "1" : "0");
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

// What the page holds for a row, as a save compares it with the load: the control itself,
// not what it writes (a list with nothing selected and one on its "none" item write alike).
std::string RowState(Program& p, const CfgRow& r) {
    const FormValues& v = p.values();
    switch (r.kind) {
        case CfgKind::Text:
        case CfgKind::Path:
        case CfgKind::Button:
            return v.text(ControlId(r.control));
        case CfgKind::Coded:
        case CfgKind::Count:
            return std::to_string(v.index(ControlId(r.control)));
        case CfgKind::UseFlag:
            return v.checked(ControlId(r.control)) ? "1" : "0";
        case CfgKind::KeyText:
        case CfgKind::Preset:
            break;
    }
    return RowValue(p, r).value_or("");
}

bool Saved(const CfgRow& r) {
    return r.written && r.kind != CfgKind::Preset && !r.section.empty();
}

}  // namespace

void NoteSetupValues(Program& p, LoadedDocument& kept) {
    const auto& rows = CfgRows();
    kept.loaded.assign(rows.size(), std::string());
    for (size_t i = 0; i < rows.size(); ++i)
        if (Saved(rows[i])) kept.loaded[i] = RowState(p, rows[i]);
}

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

void WriteSetupFile(Program& p, const std::string& path) {
    SetupKept& kept = p.ext<SetupKept>();
    if (!kept.doc || kept.path != HostPath(path)) {
        WriteLines(p.engineFolder(), path, SetupLines(p));
        return;
    }
    // The kept document stays what the file holds until the write is done; a copy takes the
    // edits, made only when there is one.
    std::optional<IniDocument> edited;
    auto doc = [&]() -> const IniDocument& { return edited ? *edited : *kept.doc; };
    const auto& rows = CfgRows();
    const std::string file = FileShown(p, path);
    std::vector<std::string> refused;
    std::vector<size_t> refusedRows;
    for (size_t i = 0; i < rows.size(); ++i) {
        const CfgRow& r = rows[i];
        if (!Saved(r) || (i < kept.loaded.size() && kept.loaded[i] == RowState(p, r))) continue;
        // A list set back to nothing, where nothing writes no line, leaves the file's line.
        std::optional<std::string> value = RowValue(p, r);
        if (!value) continue;
        // The motif names a file below the engine folder: a path out of it is never written
        // (the file keeps its own), and the player is told.
        if (ControlId(r.control) == ctl::EditOptMotif && !StaysInside(TrimAll(*value))) {
            p.tellOnce("motif.outside:" + *value,
                       Tr(p.values(), "error.motif.outside", {*value, DisplayPath(path)}));
            continue;
        }
        // The lists and check boxes write their own codes; what is typed is checked.
        const FormatKey* key = FindFormatKey(MugenCfgKeys(), r.section, r.key);
        ValueRule rule =
            key && (r.kind == CfgKind::Text || r.kind == CfgKind::Path) ? key->rule : TextValue();
        std::optional<std::string> bytes = ValueToWrite(
            p.values(), doc(), r.section, r.key, rule, *value,
            FieldCaption(p.values(), r.labelName.empty() ? r.control : r.labelName, r.label), file,
            refused);
        if (!bytes) {
            refusedRows.push_back(i);
            continue;
        }
        if (std::optional<size_t> at = doc().find(r.section, r.key);
            at && SameValue(doc().value(*at), *bytes))
            continue;  // the file holds it already
        if (!edited) edited = *kept.doc;
        edited->setValue(r.section, r.key, *bytes, SectionHeader(MugenCfgSyntax(), r.section),
                         true);
    }
    WriteDocument(p, path, *kept.doc, edited);
    // A refused value stays on the page and unsaved: the next save tries it again.
    std::vector<std::string> before = kept.loaded;
    NoteSetupValues(p, kept);
    for (size_t i : refusedRows) kept.loaded[i] = before[i];
    ShowRefused(p, refused);
}

}  // namespace quarlen
