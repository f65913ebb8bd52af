// The mugen.cfg, system.def and fight.def codecs called directly: any bytes print back as
// they were read; after random value and list edits every comment line of the input is
// still there in the same order, and reading the printed document again shows exactly the
// edits and nothing else.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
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

bool IsComment(std::string_view line) {
    std::string_view t = Trimmed(line);
    return !t.empty() && t.front() == ';';
}

// A value that reads back as written: no blanks around it, no comment, quote or line end.
// At most 8 bytes: it never needs the heap.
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

char UpperByte(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A key by its section (the header's index) and its name, compared in upper case. The name
// is a view into text that outlives the input's checks: the documents' bytes read, the
// format's key tables, or the harness's own copies.
struct KeyName {
    int section;
    std::string_view key;
};

int Compare(const KeyName& a, const KeyName& b) {
    if (a.section != b.section) return a.section < b.section ? -1 : 1;
    const size_t n = std::min(a.key.size(), b.key.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(UpperByte(a.key[i]));
        const unsigned char y = static_cast<unsigned char>(UpperByte(b.key[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.key.size() == b.key.size() ? 0 : a.key.size() < b.key.size() ? -1 : 1;
}

// What a reader takes from a document: each key's value (the last line of a key) and each
// carried section's list, as views into the documents' text or into the edits' own text.
// One is kept from input to input for its room; each input fills it anew.
struct Reading {
    struct Value {
        KeyName name;
        std::string_view value;
        size_t line;  // while reading: the line it came from
    };
    std::vector<Value> values;                         // sorted by name, one a name
    std::vector<std::vector<std::string_view>> lists;  // by header, for the carried ones

    std::vector<Value>::const_iterator at(const KeyName& name) const {
        return std::lower_bound(
            values.begin(), values.end(), name,
            [](const Value& v, const KeyName& n) { return Compare(v.name, n) < 0; });
    }
    const Value* find(const KeyName& name) const {
        auto it = at(name);
        return it != values.end() && Compare(it->name, name) == 0 ? &*it : nullptr;
    }
    void set(const KeyName& name, std::string_view value) {
        auto it = values.begin() + (at(name) - values.begin());
        if (it != values.end() && Compare(it->name, name) == 0)
            it->value = value;
        else
            values.insert(it, Value{name, value, 0});
    }
};

void Read(const IniDocument& doc, Reading& r) {
    r.values.clear();
    r.values.reserve(doc.size());
    r.lists.resize(doc.syntax().headers.size());
    for (std::vector<std::string_view>& list : r.lists) list.clear();
    for (size_t i = 0; i < doc.size(); ++i) {
        const IniDocument::Line& l = doc.lines()[i];
        if (l.kind == IniDocument::Kind::Key)
            r.values.push_back({{l.section, doc.key(i)}, doc.value(i), i});
        else if (l.section >= 0 && doc.syntax().headers[static_cast<size_t>(l.section)].carried)
            r.lists[static_cast<size_t>(l.section)].push_back(Trimmed(doc.text(i)));
    }
    // The last line of a key is the one read.
    std::sort(r.values.begin(), r.values.end(),
              [](const Reading::Value& a, const Reading::Value& b) {
                  const int c = Compare(a.name, b.name);
                  return c != 0 ? c < 0 : a.line < b.line;
              });
    size_t kept = 0;
    for (size_t i = 0; i < r.values.size(); ++i) {
        if (i + 1 < r.values.size() && Compare(r.values[i + 1].name, r.values[i].name) == 0)
            continue;
        if (kept != i) r.values[kept] = r.values[i];
        ++kept;
    }
    r.values.resize(kept);
}

int HeaderOf(const IniSyntax& syntax, std::string_view tag) {
    for (size_t i = 0; i < syntax.headers.size(); ++i)
        if (syntax.headers[i].tag == tag) return static_cast<int>(i);
    return -1;
}

// The header of each key of a format's table.
std::vector<int> HeadersOfKeys(const IniSyntax& syntax, const std::vector<FormatKey>& keys) {
    std::vector<int> out;
    for (const FormatKey& k : keys) out.push_back(HeaderOf(syntax, k.section));
    return out;
}

std::vector<const IniHeader*> CarriedHeaders(const IniSyntax& syntax) {
    std::vector<const IniHeader*> carried;
    for (const IniHeader& h : syntax.headers)
        if (h.carried) carried.push_back(&h);
    return carried;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr uint32_t kMostEdits = 6;
    FuzzedDataProvider in(data, size);
    const int which = in.ConsumeIntegralInRange<int>(0, 2);
    const uint32_t edits = in.ConsumeIntegralInRange<uint32_t>(0, kMostEdits);
    uint8_t script[64];
    const size_t scriptSize =
        in.ConsumeData(script, in.ConsumeIntegralInRange<size_t>(0, sizeof script));
    // The rest of the input is the file: the provider takes its numbers from the end and its
    // bytes from the start, so the file is what follows the script.
    const std::string_view bytes(reinterpret_cast<const char*>(data) + scriptSize,
                                 in.remaining_bytes());

    const IniSyntax& syntax = which == 0   ? MugenCfgSyntax()
                              : which == 1 ? SystemDefSyntax()
                                           : FightDefSyntax();
    const std::vector<FormatKey>& keys = which == 0   ? MugenCfgKeys()
                                         : which == 1 ? SystemDefKeys()
                                                      : FightDefKeys();
    static const std::vector<const IniHeader*> carriedOf[] = {CarriedHeaders(MugenCfgSyntax()),
                                                              CarriedHeaders(SystemDefSyntax()),
                                                              CarriedHeaders(FightDefSyntax())};
    const std::vector<const IniHeader*>& carried = carriedOf[which];
    static const std::vector<int> headerOfKeyOf[] = {
        HeadersOfKeys(MugenCfgSyntax(), MugenCfgKeys()),
        HeadersOfKeys(SystemDefSyntax(), SystemDefKeys()),
        HeadersOfKeys(FightDefSyntax(), FightDefKeys())};
    const std::vector<int>& headerOfKey = headerOfKeyOf[which];
    // Room kept from input to input; what is in it is the input's alone.
    static std::string scratch, printedScratch;
    static std::vector<std::string_view> comments;
    static Reading expected, now;
    static std::vector<std::vector<std::string>> listsKept(kMostEdits);  // the lists set

    IniDocument doc = IniDocument::Parse(std::string(bytes), syntax);
    Check(doc.Printed(scratch) == bytes);

    // Views into the document's bytes read: comment lines are never edited.
    comments.clear();
    for (size_t i = 0; i < doc.size(); ++i)
        if (IsComment(doc.text(i))) comments.push_back(Trimmed(doc.text(i)));
    Read(doc, expected);
    std::string valuesKept[kMostEdits];  // the values the edits set (never on the heap)
    std::string namesKept[kMostEdits];   // the names of lines no reading holds
    size_t listsUsed = 0;
    FuzzedDataProvider ed(script, scriptSize);
    for (uint32_t e = 0; e < edits && ed.remaining_bytes() > 0; ++e) {
        switch (ed.ConsumeIntegralInRange<int>(0, 3)) {
            case 0: {  // a key of the format, there or not
                const size_t ki = ed.ConsumeIntegralInRange<size_t>(0, keys.size() - 1);
                const FormatKey& k = keys[ki];
                const std::string& v = valuesKept[e] = CleanValue(ed);
                // A key of a section the file lacks is added with its section; in the files
                // with carried sections no blank line goes before it (it would join the list
                // of a carried section that ends the file).
                doc.setValue(k.section, k.key, v, {}, which == 0);
                expected.set({headerOfKey[ki], k.key}, v);
                break;
            }
            case 1: {  // a key line of the file, by its line
                if (doc.size() == 0) break;
                size_t at = ed.ConsumeIntegralInRange<size_t>(0, doc.size() - 1);
                if (doc.lines()[at].kind != IniDocument::Kind::Key) break;
                if (doc.find(doc.tag(at), doc.key(at)) != at) break;  // not the line read
                // The line's key is a view the edit may move: the reading's own, or a copy.
                KeyName name{doc.lines()[at].section, doc.key(at)};
                if (const Reading::Value* known = expected.find(name))
                    name = known->name;
                else
                    name.key = namesKept[e] = name.key;
                const std::string& v = valuesKept[e] = CleanValue(ed);
                if (doc.setValue(at, v)) expected.set(name, v);
                break;
            }
            case 2: {  // a key removed
                const size_t ki = ed.ConsumeIntegralInRange<size_t>(0, keys.size() - 1);
                const FormatKey& k = keys[ki];
                const KeyName name{headerOfKey[ki], k.key};
                doc.removeKey(k.section, k.key);
                if (expected.find(name)) expected.set(name, "");  // or no line
                break;
            }
            case 3: {  // a carried list: a line changed or added, no line dropped
                if (carried.empty()) break;
                const IniHeader& h =
                    *carried[ed.ConsumeIntegralInRange<size_t>(0, carried.size() - 1)];
                std::vector<std::string>& list = listsKept[listsUsed++];
                doc.list(h.tag, list);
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
                expected.lists[static_cast<size_t>(HeaderOf(syntax, h.tag))].assign(list.begin(),
                                                                                    list.end());
                break;
            }
        }
    }

    // Read again: the edits and nothing else, and every comment line still there in order.
    const std::string& printed = doc.Printed(printedScratch);
    IniDocument again = IniDocument::Parse(printed, syntax);
    Check(again.Printed(scratch) == printed);
    Read(again, now);
    // Both readings are sorted by name: one walk over the two.
    auto e = expected.values.begin(), n = now.values.begin();
    while (e != expected.values.end() || n != now.values.end()) {
        const int c = e == expected.values.end() ? 1
                      : n == now.values.end()    ? -1
                                                 : Compare(e->name, n->name);
        if (c < 0) {
            Check(e->value.empty());  // an empty value, or no line
            ++e;
        } else if (c > 0) {
            Check(false);  // a key no edit made
            ++n;
        } else {
            Check(SameValue(n->value, e->value));
            ++e;
            ++n;
        }
    }
    Check(now.lists == expected.lists);
    size_t found = 0;
    for (size_t i = 0; i < again.size() && found < comments.size(); ++i)
        if (IsComment(again.text(i)) && Trimmed(again.text(i)) == comments[found]) ++found;
    Check(found == comments.size());
    return 0;
}
