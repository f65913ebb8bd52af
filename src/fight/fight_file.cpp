#include "fight/fight_file.h"

#include <unordered_map>

#include "app/controls/roster.h"
#include "app/program.h"
#include "fight/fight_table.h"
#include "motif/system_file.h"
#include "platform/files.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace quarlen {

namespace {

const FightSection* SectionByTag(const std::string& tag) {
    for (const FightSection& s : FightSections())
        if (tag == s.tag) return &s;
    return nullptr;
}

// A [Files] key and its number in a kept file.
const FightKey* KeyByName(const std::string& key, size_t* number) {
    static const auto kIndex = [] {
        std::unordered_map<std::string, std::pair<const FightKey*, size_t>> index;
        for (size_t i = 0; i < FightKeys().size(); ++i)
            index[FightKeys()[i].key] = {&FightKeys()[i], i};
        return index;
    }();
    auto it = kIndex.find(key);
    if (it == kIndex.end()) return nullptr;
    *number = it->second.second;
    return it->second.first;
}

// One line that is not a recognised header: into its section's list or onto its field
// (with a program), noted in the kept file (when there is one).
void FightLine(Program* p, FightLoad& load, const std::string& section, const std::string& line) {
    if (section != load.lastSection) {
        const FightSection* s = SectionByTag(section);
        load.lastSection = section;
        load.lastList = s ? &load.carried[s->memo] : nullptr;
        load.lastSource = s && load.kept ? &load.kept->carried[s->memo] : nullptr;
    }
    if (load.lastList) {
        if (p) load.lastList->push_back(line);
        if (load.lastSource) load.lastSource->lines.push_back(*load.index);
        return;
    }
    if (section != "FILES") return;  // before the first header
    if (load.kept) load.kept->noteLine(section, *load.index);
    KeyValue kv = SplitKeyLine(line);
    size_t number = 0;
    const FightKey* k = KeyByName(kv.key, &number);
    if (!k) return;
    if (load.kept) load.kept->noteKey(number, *load.index, true);
    if (p) p->values().setText(ControlId(k->control), StrTran(kv.value, "/", "\\"));
}

void NoteValues(const FormValues& v, KeptFile& kept) {
    kept.loaded.clear();
    for (const FightKey& k : FightKeys()) kept.loaded.push_back(v.text(ControlId(k.control)));
}

}  // namespace

std::optional<std::string> FightPath(Program& p) {
    return p.engineFile("DATA\\", TrimAll(p.values().text(ctl::SysEditFight)));
}

void GetFight(Program& p, FightLoad& load, const std::string& section, const std::string& line) {
    FightLine(&p, load, section, line);
}

ReaderSettings FightReader(Program* p, FightLoad& load, size_t& index) {
    load.index = &index;
    ReaderSettings rs;
    rs.headers.push_back({"[FILES]", "FILES", [&load](const std::string&) {
                              if (load.kept) load.kept->noteHeader("FILES", *load.index);
                          }});
    for (const FightSection& s : FightSections()) {
        std::string memo = s.memo;
        // Each list keeps its header line as the file has it.
        rs.headers.push_back({s.prefix, s.tag, [&load, p, memo](const std::string& line) {
                                  if (p) load.carried[memo].push_back(line);
                                  if (load.kept) load.kept->noteCarried(memo, *load.index);
                              }});
    }
    rs.keepBlank = [](const std::string& tag) { return SectionByTag(tag) != nullptr; };
    rs.lineIndex = &index;
    rs.parser = [p, &load](const std::string& tag, const std::string& line) {
        FightLine(p, load, tag, line);
    };
    return rs;
}

std::optional<std::string> CarregaFight(Program& p) {
    ResolutionScope folders;  // each folder listed once for the whole operation
    FormValues& v = p.values();
    p.ext<FightKept>().file.reset();
    for (const FightKey& k : FightKeys())
        if (k.font) v.setText(ControlId(k.control), "");
    for (const FightSection& s : FightSections()) v.setLines(ControlId(s.memo), {});

    std::optional<std::string> motif = MotifReadPath(p);
    if (!motif || !FileExists(*motif)) return std::nullopt;
    std::optional<std::string> path = FightPath(p);
    if (!path || !FileExists(*path)) return std::nullopt;
    ReadCarriedFile(p, *path, FightReader, NoteValues, p.ext<FightKept>());
    return path;
}

namespace {

void WriteFight(const FormValues& v, LineSink& out) {
    out.line("[FILES]");
    for (const FightKey& k : FightKeys()) {
        const std::string& text = v.text(ControlId(k.control));
        if (k.font && TrimAll(text).empty()) continue;
        if (k.blankBefore) out.line("");
        out.line(std::string(k.key) + "=" + text);
    }
    out.line("");
    // A list that writes nothing writes no separator either: its blank line would join the
    // list before it on the next load, and the file would grow at every save.
    bool first = true;
    for (const FightSection& s : FightSections()) {
        LineSink list;
        list.carried(v.lines(ControlId(s.memo)));
        if (list.bytes.empty()) continue;
        if (!first) out.line("");
        first = false;
        out.bytes += list.bytes;
    }
}

}  // namespace

std::vector<std::string> FightLines(const FormValues& v) {
    LineSink out;
    WriteFight(v, out);
    return SplitLines(out.bytes);
}

void WriteFightFile(Program& p, const std::string& path) {
    const FormValues& v = p.values();
    FightKept& state = p.ext<FightKept>();
    std::optional<KeptFile>& kept = state.file;
    if (!kept || kept->path != HostPath(path)) {
        LineSink out;
        WriteFight(v, out);
        p.engineFolder().replaceFile(path, out.bytes);
        return;
    }

    std::vector<KeyChange> changes;
    const auto& keys = FightKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string& text = v.text(ControlId(keys[i].control));
        if (i < kept->loaded.size() && kept->loaded[i] == text) continue;
        std::optional<std::string> value;
        if (!keys[i].font || !TrimAll(text).empty()) value = text;  // a blank font has no line
        changes.push_back(
            {i, "FILES", "[FILES]", std::string(keys[i].key) + "=" + text, std::move(value)});
    }
    std::vector<ListChange> lists;  // the lists the player changed
    for (const FightSection& s : FightSections())
        if (state.touched.count(s.memo) &&
            !CarriedUnchanged(*kept, s.memo, v.lines(ControlId(s.memo))))
            lists.push_back({s.memo, &v.lines(ControlId(s.memo))});
    WriteCarriedFile(p, path, state, changes, lists, FightReader, NoteValues);
}

}  // namespace quarlen
