// The mugen.cfg, system.def and fight.def codecs called directly: any bytes print back as
// they were read; after random value and list edits every comment line of the input is
// still there in the same order, and reading the printed document again shows exactly the
// edits and nothing else.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/engine_files.h"
#include "formats/ini_document.h"

using namespace quarlen;

namespace {

void Fail(int line) {
    std::fprintf(stderr, "property broken at fuzz_ini_codec.cpp:%d\n", line);
    std::abort();
}
#define Check(ok) ((ok) ? void() : Fail(__LINE__))

std::string_view Trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return s.substr(b, e - b);
}

// Views into the document's bytes read: comment lines are never edited.
std::vector<std::string_view> CommentLines(const IniDocument& doc) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < doc.size(); ++i) {
        std::string_view t = Trimmed(doc.text(i));
        if (!t.empty() && t.front() == ';') out.push_back(t);
    }
    return out;
}

// A value that reads back as written: no blanks around it, no comment, quote or line end.
std::string CleanValue(FuzzedDataProvider& in) {
    static const char kChars[] = "0123456789-.,ABCxyz/\\ ";
    std::string v;
    size_t n = in.ConsumeIntegralInRange<size_t>(0, 8);
    for (size_t i = 0; i < n; ++i)
        v += kChars[in.ConsumeIntegralInRange<size_t>(0, sizeof kChars - 2)];
    return std::string(Trimmed(v));
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// A key by its section (a byte: the header's index) and its name in upper case.
std::string KeyName(int section, std::string_view key) {
    std::string out(1, static_cast<char>(section + 1));
    out += Upper(key);
    return out;
}

// What a reader takes from a document: each key's value (the last line of a key) and each
// carried section's list, as views into the documents' text or into `kept`.
struct Reading {
    struct Value {
        std::string name;
        std::string_view value;
        bool operator<(const Value& o) const { return name < o.name; }
    };
    std::vector<Value> values;                         // sorted by name, one a name
    std::vector<std::vector<std::string_view>> lists;  // by header, for the carried ones
    std::deque<std::string> kept;                      // the text of edits

    const std::string_view* find(const std::string& name) const {
        auto it = std::lower_bound(values.begin(), values.end(), Value{name, {}});
        return it != values.end() && it->name == name ? &it->value : nullptr;
    }
    void set(std::string name, std::string value) {
        std::string_view v = kept.emplace_back(std::move(value));
        auto it = std::lower_bound(values.begin(), values.end(), Value{name, {}});
        if (it != values.end() && it->name == name)
            it->value = v;
        else
            values.insert(it, Value{std::move(name), v});
    }
};

Reading Read(const IniDocument& doc) {
    Reading r;
    r.values.reserve(doc.size());
    r.lists.resize(doc.syntax().headers.size());
    for (size_t i = 0; i < doc.size(); ++i) {
        const IniDocument::Line& l = doc.lines()[i];
        if (l.kind == IniDocument::Kind::Key)
            r.values.push_back({KeyName(l.section, doc.key(i)), doc.value(i)});
        else if (l.section >= 0 && doc.syntax().headers[static_cast<size_t>(l.section)].carried)
            r.lists[static_cast<size_t>(l.section)].push_back(Trimmed(doc.text(i)));
    }
    // The last line of a key is the one read.
    std::stable_sort(r.values.begin(), r.values.end());
    size_t kept = 0;
    for (size_t i = 0; i < r.values.size(); ++i) {
        if (i + 1 < r.values.size() && r.values[i + 1].name == r.values[i].name) continue;
        if (kept != i) r.values[kept] = std::move(r.values[i]);
        ++kept;
    }
    r.values.resize(kept);
    return r;
}

int HeaderOf(const IniSyntax& syntax, std::string_view tag) {
    for (size_t i = 0; i < syntax.headers.size(); ++i)
        if (syntax.headers[i].tag == tag) return static_cast<int>(i);
    return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int which = in.ConsumeIntegralInRange<int>(0, 2);
    const uint32_t edits = in.ConsumeIntegralInRange<uint32_t>(0, 6);
    std::vector<uint8_t> script =
        in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 64));
    const std::string bytes = in.ConsumeRemainingBytesAsString();

    const IniSyntax& syntax = which == 0   ? MugenCfgSyntax()
                              : which == 1 ? SystemDefSyntax()
                                           : FightDefSyntax();
    const std::vector<FormatKey>& keys = which == 0   ? MugenCfgKeys()
                                         : which == 1 ? SystemDefKeys()
                                                      : FightDefKeys();
    IniDocument doc = IniDocument::Parse(bytes, syntax);
    Check(doc.Print() == bytes);

    const std::vector<std::string_view> comments = CommentLines(doc);
    Reading expected = Read(doc);
    std::deque<std::vector<std::string>> listsKept;  // the lists the edits set
    FuzzedDataProvider ed(script.data(), script.size());
    for (uint32_t e = 0; e < edits && ed.remaining_bytes() > 0; ++e) {
        switch (ed.ConsumeIntegralInRange<int>(0, 3)) {
            case 0: {  // a key of the format, there or not
                const FormatKey& k = keys[ed.ConsumeIntegralInRange<size_t>(0, keys.size() - 1)];
                std::string v = CleanValue(ed);
                // A key of a section the file lacks is added with its section; in the files
                // with carried sections no blank line goes before it (it would join the list
                // of a carried section that ends the file).
                doc.setValue(k.section, k.key, v, {}, which == 0);
                expected.set(KeyName(HeaderOf(syntax, k.section), k.key), std::move(v));
                break;
            }
            case 1: {  // a key line of the file, by its line
                if (doc.size() == 0) break;
                size_t at = ed.ConsumeIntegralInRange<size_t>(0, doc.size() - 1);
                if (doc.lines()[at].kind != IniDocument::Kind::Key) break;
                if (doc.find(doc.tag(at), doc.key(at)) != at) break;  // not the line read
                std::string name = KeyName(doc.lines()[at].section, doc.key(at));
                std::string v = CleanValue(ed);
                if (doc.setValue(at, v)) expected.set(std::move(name), std::move(v));
                break;
            }
            case 2: {  // a key removed
                const FormatKey& k = keys[ed.ConsumeIntegralInRange<size_t>(0, keys.size() - 1)];
                std::string name = KeyName(HeaderOf(syntax, k.section), k.key);
                doc.removeKey(k.section, k.key);
                if (expected.find(name)) expected.set(std::move(name), "");  // or no line
                break;
            }
            case 3: {  // a carried list: a line changed or added, no line dropped
                std::vector<const IniHeader*> carried;
                for (const IniHeader& h : syntax.headers)
                    if (h.carried) carried.push_back(&h);
                if (carried.empty()) break;
                const IniHeader& h =
                    *carried[ed.ConsumeIntegralInRange<size_t>(0, carried.size() - 1)];
                std::vector<std::string> list = doc.list(h.tag);
                std::string line(Trimmed("k = " + CleanValue(ed)));
                if (list.empty()) list.push_back(Upper(h.prefix));  // a new section: its header
                size_t at = ed.ConsumeIntegralInRange<size_t>(1, list.size());
                // Comment lines stay, and so do the headers of the section's parts.
                bool replace = ed.ConsumeBool() && at < list.size() &&
                               !(list[at].size() && (list[at][0] == ';' || list[at][0] == '['));
                if (replace)
                    list[at] = line;
                else
                    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), line);
                doc.setList(h.tag, list);
                const std::vector<std::string>& kept = listsKept.emplace_back(std::move(list));
                expected.lists[static_cast<size_t>(HeaderOf(syntax, h.tag))].assign(kept.begin(),
                                                                                    kept.end());
                break;
            }
        }
    }

    // Read again: the edits and nothing else, and every comment line still there in order.
    const std::string printed = doc.Print();
    IniDocument again = IniDocument::Parse(printed, syntax);
    Check(again.Print() == printed);
    Reading now = Read(again);
    for (const Reading::Value& v : expected.values) {
        const std::string_view* read = now.find(v.name);
        Check(read ? SameValue(*read, v.value) : v.value.empty());
    }
    for (const Reading::Value& v : now.values) Check(expected.find(v.name) != nullptr);
    Check(now.lists == expected.lists);
    std::vector<std::string_view> after = CommentLines(again);
    size_t found = 0;
    for (std::string_view c : after)
        if (found < comments.size() && c == comments[found]) ++found;
    Check(found == comments.size());
    return 0;
}
