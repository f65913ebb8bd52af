#include "fight/fight_file.h"

#include <unordered_map>

#include "app/program.h"
#include "app/save_play.h"
#include "fight/fight_table.h"
#include "motif/system_file.h"
#include "platform/files.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace quarlen {

namespace {

const char* const kPage = "Fight";

const FightSection* SectionByTag(const std::string& tag) {
    for (const FightSection& s : FightSections())
        if (tag == s.tag) return &s;
    return nullptr;
}

const FightKey* KeyByName(const std::string& key) {
    static const auto kIndex = [] {
        std::unordered_map<std::string, const FightKey*> index;
        for (const FightKey& k : FightKeys()) index[k.key] = &k;
        return index;
    }();
    auto it = kIndex.find(key);
    return it == kIndex.end() ? nullptr : it->second;
}

}  // namespace

std::optional<std::string> FightPath(Program& p) {
    return p.engineFile("DATA\\", TrimAll(p.values().text("SysEditFight")));
}

void GetFight(Program& p, FightLoad& load, const std::string& section, const std::string& line) {
    if (section != load.lastSection) {
        const FightSection* s = SectionByTag(section);
        load.lastSection = section;
        load.lastList = s ? &load.carried[s->memo] : nullptr;
    }
    if (load.lastList) {
        load.lastList->push_back(line);
        return;
    }
    if (section != "FILES") return;  // before the first header
    KeyValue kv = SplitKeyLine(line);
    if (const FightKey* k = KeyByName(kv.key))
        p.values().setText(k->control, StrTran(kv.value, "/", "\\"));
}

void CarregaFight(Program& p) {
    FormValues& v = p.values();
    BeginPageLoad(p, kPage);
    for (const FightKey& k : FightKeys())
        if (k.font) v.setText(k.control, "");
    for (const FightSection& s : FightSections()) v.setLines(s.memo, {});

    std::optional<std::string> motif = MotifReadPath(p);
    if (!motif || !FileExists(*motif)) return;
    std::optional<std::string> path = FightPath(p);
    if (!path) return;

    FightLoad load;
    ReaderSettings rs;
    rs.headers.push_back({"[FILES]", "FILES", nullptr});
    for (const FightSection& s : FightSections()) {
        std::string memo = s.memo;
        // Each list keeps its header line as the file has it.
        rs.headers.push_back({s.prefix, s.tag, [&load, memo](const std::string& line) {
                                  load.carried[memo].push_back(line);
                              }});
    }
    rs.keepBlank = [](const std::string& tag) { return SectionByTag(tag) != nullptr; };
    rs.parser = [&p, &load](const std::string& tag, const std::string& line) {
        GetFight(p, load, tag, line);
    };
    bool read = false;
    try {
        read = ReadEngineFile(*path, rs);
    } catch (...) {
        load.flush(v);
        throw;
    }
    load.flush(v);
    if (read) EndPageLoad(p, kPage, *path);
}

namespace {

void WriteFight(const FormValues& v, LineSink& out) {
    out.line("[FILES]");
    for (const FightKey& k : FightKeys()) {
        const std::string& text = v.text(k.control);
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
        list.carried(v.lines(s.memo));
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

void WriteFightFile(Program& p) {
    if (!p.values().checked("CheckFight")) return;
    std::optional<std::string> path = FightPath(p);
    if (!path || !MayWritePage(p, kPage, *path)) return;
    LineSink out;
    WriteFight(p.values(), out);
    WriteFileReplacing(*path, out.bytes);
}

}  // namespace quarlen
