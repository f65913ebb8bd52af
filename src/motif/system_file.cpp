/*
 * Loads a motif's settings onto the page and saves them back with as little change to the file as
 * possible. A load parses the file, fills the fields and lists, and keeps the document with a
 * record of the page's values; a save compares the page with that record and edits a copy of the
 * document. When no kept document belongs to the path, the save writes the page out whole from the
 * section table instead. The kept state therefore has to be dropped before a load and renewed
 * after a load or save.
 */
#include "motif/system_file.h"

#include <algorithm>

#include "app/captions.h"
#include "app/controls/setup.h"
#include "app/disk_check.h"
#include "app/program.h"
#include "formats/engine_files.h"
#include "motif/system_table.h"
#include "platform/files.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace quarlen {

namespace {

bool Same(const char* a, std::string_view b) {
    return std::string_view(a) == b;
}

// The key a line names among the page's, or nothing.
const BoundKey* FindBound(const std::vector<BoundKey>& keys, std::string_view section,
                          std::string_view key) {
    for (const BoundKey& k : keys)
        if (Same(k.section, section) && Same(k.key, key)) return &k;
    return nullptr;
}

// What the page holds for a key, as a save compares it with the load.
std::string KeyState(const FormValues& v, const BoundKey& k) {
    // A switch is compared by its index, so ON counts as "0" here although the file's code for it
    // is "1".
    return k.kind == BoundKey::Kind::Switch ? std::to_string(v.index(ControlId(k.control)))
                                            : v.text(ControlId(k.control));
}

// Entry i of `loaded` belongs to entry i of `keys`, so a load and the saves after it must pass the
// same keys in the same order.
void NoteValues(const FormValues& v, const std::vector<BoundKey>& keys, LoadedDocument& kept) {
    kept.loaded.clear();
    for (const BoundKey& k : keys) kept.loaded.push_back(KeyState(v, k));
}

void SetLists(FormValues& v, const IniDocument& doc, const std::vector<CarriedList>& lists) {
    std::vector<IniDocument::ListWanted> wanted;
    for (const CarriedList& l : lists) {
        IniDocument::ListWanted w{l.tag, std::nullopt};
        if (l.headerAs) w.headerAs = l.headerAs;
        wanted.push_back(w);
    }
    // One call fetches all the lists, and the results are matched to `lists` by position.
    std::vector<std::vector<std::string>> all = doc.lists(wanted);
    for (size_t i = 0; i < lists.size(); ++i) {
        std::vector<std::string>& lines = all[i];
        if (doc.encoding() == FileEncoding::Utf8)  // else the program's text is the file's
            for (std::string& line : lines) line = doc.ToProgram(line);
        v.setLines(ControlId(lists[i].memo), std::move(lines));
    }
}

}  // namespace

void ReadCarriedFile(Program& p, const std::string& path, IniDocument (*parse)(std::string),
                     const std::vector<FormatKey>& format, const std::vector<BoundKey>& keys,
                     const std::vector<CarriedList>& lists, CarriedKept& state) {
    FormValues& v = p.values();
    // Held locally until the end, so an error on the way does not put a half-read file into
    // `state`. The caller has to drop the former document itself, as LoadMotif does.
    IniDocument doc = parse(ReadEngineFile(p, path));
    try {
        for (size_t i = 0; i < doc.size(); ++i) {
            if (doc.lines()[i].kind != IniDocument::Kind::Key) continue;
            // The file's key is upper-cased before the exact comparison, so the table's keys must
            // be in upper case. Lines are applied in file order: when a text key comes twice, the
            // later value stays on the page.
            const BoundKey* k = FindBound(keys, doc.tag(i), UpperCase(doc.key(i)));
            if (!k) continue;
            std::string value = UpperCase(doc.ToProgram(doc.value(i)));
            switch (k->kind) {
                case BoundKey::Kind::Text:
                    v.setText(ControlId(k->control), value);
                    break;
                // The page holds paths in upper case with backslashes: "font/a.fnt" in the file
                // shows as "FONT\A.FNT".
                case BoundKey::Kind::Path:
                case BoundKey::Kind::Font:
                    // May run a change hook that loads the roster or the fight file right now.
                    v.setText(ControlId(k->control), ReplaceAll(value, "/", "\\"));
                    break;
                case BoundKey::Kind::Switch:
                    // A value other than "1" and "0" keeps the choice as it was.
                    if (value == "1")
                        v.setIndex(ControlId(k->control), 0);
                    else if (value == "0")
                        v.setIndex(ControlId(k->control), 1);
                    break;
            }
        }
    } catch (...) {
        SetLists(v, doc, lists);  // what was read before the error stays
        throw;
    }
    SetLists(v, doc, lists);
    ReportValuesNotOfTheirType(p, ValuesNotOfTheirType(doc, format, FileShown(p, path)));
    // Cleared after SetLists, since filling a list can mark it as touched through the page's
    // listener, and a list just loaded is no change by the player.
    state.touched.clear();
    state.path = HostPath(path);
    // Taken from the page, not from the document, so a key the file lacks gets a record too, and a
    // save does not add it until its field changes.
    NoteValues(v, keys, state);
    state.doc = std::move(doc);
}

// Needs `state.doc` to be set, which WriteSystemFile checks before it calls. Changed keys go
// first, then touched lists, then the write and a new record of the page. A refusal leaves out its
// own key or list while the rest is still saved.
void WriteCarriedFile(Program& p, const std::string& path, const std::vector<FormatKey>& format,
                      const std::vector<BoundKey>& keys, const std::vector<CarriedList>& lists,
                      CarriedKept& state) {
    const FormValues& v = p.values();
    // The kept document stays what the file holds until the write is done; a copy takes the
    // edits, made only when there is one.
    std::optional<IniDocument> edited;
    // Gives the copy as soon as one exists, so later lookups see earlier edits. Ask again after an
    // edit() rather than keeping the reference or a line index from before it.
    auto doc = [&]() -> const IniDocument& { return edited ? *edited : *state.doc; };
    auto edit = [&]() -> IniDocument& {
        if (!edited) edited = *state.doc;
        return *edited;
    };
    const std::string file = FileShown(p, path);
    std::vector<std::string> refused;
    std::vector<size_t> refusedKeys;
    for (size_t i = 0; i < keys.size(); ++i) {
        const BoundKey& k = keys[i];
        if (i < state.loaded.size() && state.loaded[i] == KeyState(v, k)) continue;
        const std::string& text = v.text(ControlId(k.control));
        if (k.kind == BoundKey::Kind::Font && TrimAll(text).empty()) {
            // A blank font has no line.
            if (doc().find(k.section, k.key)) edit().removeKey(k.section, k.key);
            continue;
        }
        std::string value = text;
        ValueRule rule = TextValue();  // the switches write their own codes
        if (k.kind == BoundKey::Kind::Switch) {
            // Index 0 is ON and gives "1"; another index gives "0".
            value = v.index(ControlId(k.control)) == 0 ? "1" : "0";
        } else if (const FormatKey* f = FindFormatKey(format, k.section, k.key)) {
            rule = f->rule;
        }
        std::optional<std::string> bytes =
            ValueToWrite(v, doc(), k.section, k.key, rule, value,
                         FieldCaption(v, FieldLabelName(k.control), k.key), file, refused);
        if (!bytes) {
            refusedKeys.push_back(i);
            continue;
        }
        if (std::optional<size_t> at = doc().find(k.section, k.key);
            at && SameValue(doc().value(*at), *bytes))
            continue;  // the file holds it already
        edit().setValue(k.section, k.key, *bytes, SectionHeader(doc().syntax(), k.section), false);
    }
    for (const CarriedList& l : lists) {
        // Holds list names as the page's listener recorded them; a list not among them is passed
        // over without comparing its lines.
        if (!state.touched.count(l.memo)) continue;
        std::vector<std::string> lines;
        const std::vector<std::string> was = doc().list(l.tag);
        bool held = true;
        for (const std::string& line : v.lines(ControlId(l.memo))) {
            std::optional<std::string> bytes = doc().FromProgram(line);
            // A line as the file has it goes back as it is, whatever bytes it holds.
            if (!bytes && std::find(was.begin(), was.end(), line) != was.end()) bytes = line;
            if (!bytes) {
                const std::string section = SectionShown(doc(), l.tag);
                refused.push_back(Tr(v, "error.value.refused",
                                     {FieldCaption(v, FieldLabelName(l.memo), section), line,
                                      Tr(v, "why.value.encoding"), file + " " + section}));
                // One line that cannot be encoded holds back the whole list, since writing the
                // others would drop that line from the file.
                held = false;
                break;
            }
            lines.push_back(std::move(*bytes));
        }
        if (!held) continue;
        std::optional<std::string_view> headerAs;
        if (l.headerAs) headerAs = l.headerAs;
        edit().setList(l.tag, lines, headerAs);
    }
    // `edited` is still empty here when nothing had to change. An exception leaves the record and
    // the touched lists as they were, so the next save finds the same changes.
    WriteDocument(p, path, *state.doc, edited);
    // A refused value stays on the page and unsaved: the next save tries it again.
    std::vector<std::string> before = state.loaded;
    NoteValues(v, keys, state);
    // With "A" loaded and "B" refused, the record goes back to "A"; the next save sees that "B"
    // differs and tries it again.
    for (size_t i : refusedKeys) state.loaded[i] = before[i];
    state.touched.clear();
    ShowRefused(p, refused);
}

std::optional<std::string> MotifReadPath(Program& p) {
    return p.engineFile(TrimAll(p.values().text(ctl::EditOptMotif)));
}

std::optional<std::string> MotifWritePath(Program& p) {
    return p.engineFile(p.values().text(ctl::EditOptMotif));
}

namespace {

// Built from the section table on the first call and reused, which gives loads and saves the same
// order of keys. The entries hold pointers into the table, so its strings must last as long as the
// program uses them.
const std::vector<BoundKey>& SystemKeys() {
    static const std::vector<BoundKey> kKeys = [] {
        std::vector<BoundKey> keys;
        for (const SysSection& s : SystemSections())
            for (const SysKey& k : s.keys) {
                BoundKey::Kind kind = k.value == SysValue::Switch ? BoundKey::Kind::Switch
                                      : k.value == SysValue::Font ? BoundKey::Kind::Font
                                      : k.value == SysValue::Path ? BoundKey::Kind::Path
                                                                  : BoundKey::Kind::Text;
                keys.push_back({s.tag, k.key, k.control, kind});
            }
        return keys;
    }();
    return kKeys;
}

const std::vector<CarriedList>& SystemLists() {
    static const std::vector<CarriedList> kLists = [] {
        std::vector<CarriedList> lists;
        for (const SysSection& s : SystemSections())
            if (s.carried()) lists.push_back({s.tag, s.memo, s.canonical});
        return lists;
    }();
    return kLists;
}

}  // namespace

std::optional<std::string> LoadMotif(Program& p) {
    ResolutionScope folders;  // each folder listed once for the whole operation
    FormValues& v = p.values();
    // Dropped before anything can fail: after a missing file or an error, a save then finds no
    // document to edit and writes the whole page.
    p.ext<SystemKept>().doc.reset();
    for (const SysSection& s : SystemSections()) {
        if (s.carried()) v.setLines(ControlId(s.memo), {});
        // A blank font has no line in the file, so the field must be emptied here or the former
        // motif's font would remain. The MUSIC fields are emptied likewise; other fields keep
        // their value when the file has no line for them.
        for (const SysKey& k : s.keys)
            if (k.value == SysValue::Font || std::string(s.tag) == "MUSIC")
                v.setText(ControlId(k.control), "");
    }
    std::optional<std::string> path = MotifReadPath(p);
    // The lists, fonts and music fields are already empty at this point, so a missing file leaves
    // them blank.
    if (!path || !FileExists(*path)) return std::nullopt;
    ReadCarriedFile(p, *path, ParseSystemDef, SystemDefKeys(), SystemKeys(), SystemLists(),
                    p.ext<SystemKept>());
    return path;
}

void LineSink::carried(const std::vector<std::string>& lines) {
    size_t n = lines.size();
    // Drops one blank line at most: "a", "", "" is written as "a" and "". WriteSystem puts its own
    // blank line before the next section unless that one is joined. The test of `n` keeps back()
    // off an empty list.
    if (n > 0 && TrimAll(lines.back()).empty()) --n;
    for (size_t i = 0; i < n; ++i) line(lines[i]);
}

namespace {

void WriteSystem(const FormValues& v, LineSink& out) {
    bool first = true;
    for (const SysSection& s : SystemSections()) {
        // The separator goes before a section, not after it, so the file neither starts nor ends
        // with one of these blank lines.
        if (!first && !s.joined) out.line("");
        first = false;
        if (s.carried()) {
            out.carried(v.lines(ControlId(s.memo)));
            continue;
        }
        out.line(s.header);
        for (const SysKey& k : s.keys) {
            std::string key = k.key;
            switch (k.value) {
                case SysValue::Font:
                    // Leaves the switch without a line for a blank font, in keeping with
                    // WriteCarriedFile, which removes such a key; a font with a name goes on to
                    // the common case below.
                    if (TrimAll(v.text(ControlId(k.control))).empty()) break;
                    [[fallthrough]];
                case SysValue::Text:
                case SysValue::Path:
                    out.line(key + "=" + v.text(ControlId(k.control)));
                    break;
                case SysValue::Switch:
                    out.line(key + (v.index(ControlId(k.control)) == 0 ? "=1" : "=0"));
                    break;
            }
        }
    }
}

}  // namespace

std::vector<std::string> SystemLines(const FormValues& v) {
    LineSink out;
    WriteSystem(v, out);
    // Splits the very bytes a whole write would produce, so both come from the same code.
    return SplitLines(out.bytes);
}

void WriteSystemFile(Program& p, const std::string& path) {
    SystemKept& state = p.ext<SystemKept>();
    // The motif name may have changed since the load. The kept document then belongs to another
    // file, and editing it would put that file's content at `path`.
    if (!state.doc || state.path != HostPath(path)) {
        LineSink out;
        WriteSystem(p.values(), out);
        // Built from the table and the page alone: what `path` held before is not merged in.
        ReplaceEngineFile(p, path, out.bytes);
        return;
    }
    WriteCarriedFile(p, path, SystemDefKeys(), SystemKeys(), SystemLists(), state);
}

}  // namespace quarlen
