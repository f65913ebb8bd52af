#include "motif/system_file.h"

#include <unordered_map>

#include "app/controls/setup.h"
#include "app/kept_write.h"
#include "app/program.h"
#include "motif/system_table.h"
#include "platform/files.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace quarlen {

namespace {

// Every key of the key sections in table order; a key's place is its number in a kept file.
struct NumberedKey {
    const SysKey* key;
    size_t number;
};

const std::vector<std::pair<const SysSection*, const SysKey*>>& AllKeys() {
    static const auto kAll = [] {
        std::vector<std::pair<const SysSection*, const SysKey*>> all;
        for (const SysSection& s : SystemSections())
            for (const SysKey& k : s.keys) all.push_back({&s, &k});
        return all;
    }();
    return kAll;
}

// Per key section, its keys by name: the same key name means another field in another
// section ("CANCEL.SND").
const std::unordered_map<std::string, std::unordered_map<std::string, NumberedKey>>& KeyIndex() {
    static const auto kIndex = [] {
        std::unordered_map<std::string, std::unordered_map<std::string, NumberedKey>> index;
        size_t n = 0;
        for (const auto& [s, k] : AllKeys()) index[s->tag][k->key] = {k, n++};
        return index;
    }();
    return kIndex;
}

const SysSection* CarriedByTag(const std::string& tag) {
    for (const SysSection& s : SystemSections())
        if (s.carried() && tag == s.tag) return &s;
    return nullptr;
}

}  // namespace

void CarriedLoad::flush(FormValues& v) {
    for (auto& [memo, lines] : carried) {
        if (lines.empty()) continue;
        std::vector<std::string> all = v.lines(ControlId(memo));
        if (all.empty())
            all.swap(lines);
        else
            all.insert(all.end(), std::make_move_iterator(lines.begin()),
                       std::make_move_iterator(lines.end()));
        lines.clear();
        v.setLines(ControlId(memo), std::move(all));
    }
}

KeyValue SplitKeyLine(const std::string& line) {
    KeyValue kv;
    size_t eq = line.find('=');
    if (eq == std::string::npos) return kv;
    kv.key = UpperCase(TrimAll(std::string_view(line).substr(0, eq)));
    size_t end = line.find(';');
    if (end == std::string::npos) end = line.size();
    if (end > eq)
        kv.value = UpperCase(TrimAll(std::string_view(line).substr(eq + 1, end - eq - 1)));
    return kv;
}

std::optional<std::string> MotifReadPath(Program& p) {
    return p.engineFile(TrimAll(p.values().text(ctl::EditOptMotif)));
}

std::optional<std::string> MotifWritePath(Program& p) {
    return p.engineFile(p.values().text(ctl::EditOptMotif));
}

namespace {

// One line that is not a recognised header: into its carried list or onto its field (with
// a program), noted in the kept file (when there is one).
void SystemLine(Program* p, SystemLoad& load, const std::string& section, const std::string& line) {
    // Carried sections are most of a large file: look their list up once per section.
    if (section != load.lastSection) {
        const SysSection* carried = CarriedByTag(section);
        load.lastSection = section;
        load.lastList = carried ? &load.carried[carried->memo] : nullptr;
        load.lastSource = carried && load.kept ? &load.kept->carried[carried->memo] : nullptr;
    }
    if (load.lastList) {
        if (p) load.lastList->push_back(line);
        if (load.lastSource) load.lastSource->lines.push_back(*load.index);
        return;
    }
    auto sec = KeyIndex().find(section);
    if (sec == KeyIndex().end()) return;  // before the first header
    if (load.kept) load.kept->noteLine(section, *load.index);
    KeyValue kv = SplitKeyLine(line);
    auto it = sec->second.find(kv.key);
    if (it == sec->second.end()) return;
    const SysKey& k = *it->second.key;
    if (load.kept) {
        // A switch keeps its choice for a value other than "1" and "0".
        bool taken = k.value != SysValue::Switch || kv.value == "1" || kv.value == "0";
        load.kept->noteKey(it->second.number, *load.index, taken);
    }
    if (!p) return;
    FormValues& v = p->values();
    switch (k.value) {
        case SysValue::Text:
            v.setText(ControlId(k.control), kv.value);
            break;
        case SysValue::Path:
        case SysValue::Font:
            // May run a change hook that loads the roster or the fight file right now.
            v.setText(ControlId(k.control), StrTran(kv.value, "/", "\\"));
            break;
        case SysValue::Switch:
            if (kv.value == "1")
                v.setIndex(ControlId(k.control), 0);
            else if (kv.value == "0")
                v.setIndex(ControlId(k.control), 1);
            break;
    }
}

// What the page holds for a key, as a save compares it with the load.
std::string KeyState(const FormValues& v, const SysKey& k) {
    return k.value == SysValue::Switch ? std::to_string(v.index(ControlId(k.control)))
                                       : v.text(ControlId(k.control));
}

void NoteValues(const FormValues& v, KeptFile& kept) {
    kept.loaded.clear();
    for (const auto& [s, k] : AllKeys()) kept.loaded.push_back(KeyState(v, *k));
}

}  // namespace

void GetSystem(Program& p, SystemLoad& load, const std::string& section, const std::string& line) {
    SystemLine(&p, load, section, line);
}

ReaderSettings SystemReader(Program* p, SystemLoad& load, size_t& index) {
    load.index = &index;
    ReaderSettings rs;
    for (const SysSection& s : SystemSections()) {
        HeaderRule rule{s.prefix, s.tag, nullptr};
        std::string tag = s.tag;
        if (s.carried()) {
            std::string memo = s.memo;
            const char* canonical = s.canonical;
            rule.action = [&load, p, memo, canonical](const std::string&) {
                if (p) load.carried[memo].push_back(canonical);
                if (load.kept) load.kept->noteCarried(memo, *load.index, canonical);
            };
        } else {
            rule.action = [&load, tag](const std::string&) {
                if (load.kept) load.kept->noteHeader(tag, *load.index);
            };
        }
        rs.headers.push_back(std::move(rule));
    }
    rs.keepBlank = [](const std::string& tag) { return CarriedByTag(tag) != nullptr; };
    rs.lineIndex = &index;
    rs.parser = [p, &load](const std::string& tag, const std::string& line) {
        SystemLine(p, load, tag, line);
    };
    return rs;
}

void ReadCarriedFile(Program& p, const std::string& path, CarriedReader reader,
                     CarriedValues values, CarriedKept& state) {
    FormValues& v = p.values();
    KeptFile kept;
    CarriedLoad load;
    load.kept = &kept;
    size_t index = 0;
    try {
        std::string bytes = p.engineFolder().readFile(path);
        ReadEngineText(bytes, reader(&p, load, index), path);
        kept.keep(std::move(bytes));
    } catch (...) {
        load.flush(v);  // what was read before the error stays
        throw;
    }
    load.flush(v);
    state.touched.clear();
    kept.path = HostPath(path);
    values(v, kept);
    state.file = std::move(kept);
}

void WriteCarriedFile(Program& p, const std::string& path, CarriedKept& state,
                      const std::vector<KeyChange>& changes, const std::vector<ListChange>& lists,
                      CarriedReader reader, CarriedValues values) {
    const FormValues& v = p.values();
    WriteKeptChanges(p.engineFolder(), path, *state.file, changes, lists, false,
                     [&](const std::string& bytes, KeptFile& saved) {
                         CarriedLoad notes;
                         notes.kept = &saved;
                         size_t index = 0;
                         ReadEngineText(bytes, reader(nullptr, notes, index));
                         values(v, saved);
                     });
    state.touched.clear();
}

std::optional<std::string> CarregaSystem(Program& p) {
    ResolutionScope folders;  // each folder listed once for the whole operation
    FormValues& v = p.values();
    p.ext<SystemKept>().file.reset();
    for (const SysSection& s : SystemSections()) {
        if (s.carried()) v.setLines(ControlId(s.memo), {});
        for (const SysKey& k : s.keys)
            if (k.value == SysValue::Font || std::string(s.tag) == "MUSIC")
                v.setText(ControlId(k.control), "");
    }
    std::optional<std::string> path = MotifReadPath(p);
    if (!path || !FileExists(*path)) return std::nullopt;
    ReadCarriedFile(p, *path, SystemReader, NoteValues, p.ext<SystemKept>());
    return path;
}

void LineSink::carried(const std::vector<std::string>& lines) {
    size_t n = lines.size();
    if (n > 0 && TrimAll(lines.back()).empty()) --n;
    for (size_t i = 0; i < n; ++i) line(lines[i]);
}

namespace {

void WriteSystem(const FormValues& v, LineSink& out) {
    bool first = true;
    for (const SysSection& s : SystemSections()) {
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
    return SplitLines(out.bytes);
}

void WriteSystemFile(Program& p, const std::string& path) {
    const FormValues& v = p.values();
    SystemKept& state = p.ext<SystemKept>();
    std::optional<KeptFile>& kept = state.file;
    if (!kept || kept->path != HostPath(path)) {
        LineSink out;
        WriteSystem(v, out);
        p.engineFolder().replaceFile(path, out.bytes);
        return;
    }

    std::vector<KeyChange> changes;
    const auto& all = AllKeys();
    for (size_t i = 0; i < all.size(); ++i) {
        const auto& [s, k] = all[i];
        if (i < kept->loaded.size() && kept->loaded[i] == KeyState(v, *k)) continue;
        std::optional<std::string> value;
        if (k->value == SysValue::Switch)
            value = v.index(ControlId(k->control)) == 0 ? "1" : "0";
        else if (k->value != SysValue::Font || !TrimAll(v.text(ControlId(k->control))).empty())
            value = v.text(ControlId(k->control));  // a blank font has no line
        std::string line = std::string(k->key) + "=" + value.value_or("");
        changes.push_back({i, s->tag, s->header, std::move(line), std::move(value)});
    }
    std::vector<ListChange> lists;  // the lists the player changed
    for (const SysSection& s : SystemSections())
        if (s.carried() && state.touched.count(s.memo) &&
            !CarriedUnchanged(*kept, s.memo, v.lines(ControlId(s.memo))))
            lists.push_back({s.memo, &v.lines(ControlId(s.memo))});
    WriteCarriedFile(p, path, state, changes, lists, SystemReader, NoteValues);
}

}  // namespace quarlen
