#include "motif/system_file.h"

#include <unordered_map>

#include "app/program.h"
#include "app/save_play.h"
#include "motif/system_table.h"
#include "platform/files.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace quarlen {

namespace {

const char* const kPage = "System";

// Per key section, its keys by name: the same key name means another field in another
// section ("CANCEL.SND").
const std::unordered_map<std::string, std::unordered_map<std::string, const SysKey*>>& KeyIndex() {
    static const auto kIndex = [] {
        std::unordered_map<std::string, std::unordered_map<std::string, const SysKey*>> index;
        for (const SysSection& s : SystemSections())
            for (const SysKey& k : s.keys) index[s.tag][k.key] = &k;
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
        std::vector<std::string> all = v.lines(memo);
        if (all.empty())
            all.swap(lines);
        else
            all.insert(all.end(), std::make_move_iterator(lines.begin()),
                       std::make_move_iterator(lines.end()));
        lines.clear();
        v.setLines(memo, std::move(all));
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
    return p.engineFile(TrimAll(p.values().text("EditOptMotif")));
}

std::optional<std::string> MotifWritePath(Program& p) {
    return p.engineFile(p.values().text("EditOptMotif"));
}

void GetSystem(Program& p, SystemLoad& load, const std::string& section, const std::string& line) {
    // Carried sections are most of a large file: look their list up once per section.
    if (section != load.lastSection) {
        const SysSection* carried = CarriedByTag(section);
        load.lastSection = section;
        load.lastList = carried ? &load.carried[carried->memo] : nullptr;
    }
    if (load.lastList) {
        load.lastList->push_back(line);
        return;
    }
    auto sec = KeyIndex().find(section);
    if (sec == KeyIndex().end()) return;  // before the first header
    KeyValue kv = SplitKeyLine(line);
    auto it = sec->second.find(kv.key);
    if (it == sec->second.end()) return;
    const SysKey& k = *it->second;
    FormValues& v = p.values();
    switch (k.value) {
        case SysValue::Text:
            v.setText(k.control, kv.value);
            break;
        case SysValue::Path:
        case SysValue::Font:
            // May run a change hook that loads the roster or the fight file right now.
            v.setText(k.control, StrTran(kv.value, "/", "\\"));
            break;
        case SysValue::Switch:
            if (kv.value == "1")
                v.setIndex(k.control, 0);
            else if (kv.value == "0")
                v.setIndex(k.control, 1);
            break;
    }
}

void CarregaSystem(Program& p) {
    FormValues& v = p.values();
    BeginPageLoad(p, kPage);
    for (const SysSection& s : SystemSections()) {
        if (s.carried()) v.setLines(s.memo, {});
        for (const SysKey& k : s.keys)
            if (k.value == SysValue::Font || std::string(s.tag) == "MUSIC")
                v.setText(k.control, "");
    }
    std::optional<std::string> path = MotifReadPath(p);
    if (!path) return;

    SystemLoad load;
    ReaderSettings rs;
    for (const SysSection& s : SystemSections()) {
        HeaderRule rule{s.prefix, s.tag, nullptr};
        if (s.carried()) {
            std::string memo = s.memo, canonical = s.canonical;
            rule.action = [&load, memo, canonical](const std::string&) {
                load.carried[memo].push_back(canonical);
            };
        }
        rs.headers.push_back(std::move(rule));
    }
    rs.keepBlank = [](const std::string& tag) { return CarriedByTag(tag) != nullptr; };
    rs.parser = [&p, &load](const std::string& tag, const std::string& line) {
        GetSystem(p, load, tag, line);
    };
    bool read = false;
    try {
        read = ReadEngineFile(*path, rs);
    } catch (...) {
        load.flush(v);  // what was read before the error stays
        throw;
    }
    load.flush(v);
    if (read) EndPageLoad(p, kPage, *path);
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
            out.carried(v.lines(s.memo));
            continue;
        }
        out.line(s.header);
        for (const SysKey& k : s.keys) {
            std::string key = k.key;
            switch (k.value) {
                case SysValue::Font:
                    if (TrimAll(v.text(k.control)).empty()) break;
                    [[fallthrough]];
                case SysValue::Text:
                case SysValue::Path:
                    out.line(key + "=" + v.text(k.control));
                    break;
                case SysValue::Switch:
                    out.line(key + (v.index(k.control) == 0 ? "=1" : "=0"));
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

void WriteSystemFile(Program& p) {
    if (!p.values().checked("CheckSystem")) return;
    std::optional<std::string> path = MotifWritePath(p);
    if (!path || !MayWritePage(p, kPage, *path)) return;
    LineSink out;
    WriteSystem(p.values(), out);
    WriteFileReplacing(*path, out.bytes);
}

}  // namespace quarlen
