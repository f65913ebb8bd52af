// The mugen.cfg, system.def and fight.def codecs called directly: any bytes print back as
// they were read; after random value and list edits every comment line of the input is
// still there in the same order, and reading the printed document again shows exactly the
// edits and nothing else.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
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

std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return s.substr(b, e - b);
}

std::vector<std::string> CommentLines(const IniDocument& doc) {
    std::vector<std::string> out;
    for (const IniDocument::Line& l : doc.lines()) {
        std::string t = Trimmed(l.text);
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
    return Trimmed(v);
}

// A key by its section's tag and its name in upper case.
std::string KeyName(std::string_view tag, std::string_view key) {
    std::string out(tag);
    out += '\n';
    for (char c : key) out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// What a reader takes from a document: each key's value and each carried list.
struct Reading {
    std::unordered_map<std::string, std::string> values;
    std::map<std::string, std::vector<std::string>> lists;
};

Reading Read(const IniDocument& doc) {
    Reading r;
    for (size_t i = 0; i < doc.size(); ++i)
        if (doc.lines()[i].kind == IniDocument::Kind::Key)
            r.values[KeyName(doc.tag(i), doc.key(i))] = std::string(doc.value(i));
    for (const IniHeader& h : doc.syntax().headers)
        if (h.carried) r.lists[h.tag] = doc.list(h.tag);
    return r;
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

    const std::vector<std::string> comments = CommentLines(doc);
    Reading expected = Read(doc);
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
                expected.values[KeyName(k.section, k.key)] = v;
                break;
            }
            case 1: {  // a key line of the file, by its line
                if (doc.size() == 0) break;
                size_t at = ed.ConsumeIntegralInRange<size_t>(0, doc.size() - 1);
                if (doc.lines()[at].kind != IniDocument::Kind::Key) break;
                if (doc.find(doc.tag(at), doc.key(at)) != at) break;  // not the line read
                std::string name = KeyName(doc.tag(at), doc.key(at));
                std::string v = CleanValue(ed);
                if (doc.setValue(at, v)) expected.values[name] = v;
                break;
            }
            case 2: {  // a key removed
                const FormatKey& k = keys[ed.ConsumeIntegralInRange<size_t>(0, keys.size() - 1)];
                std::string name = KeyName(k.section, k.key);
                doc.removeKey(k.section, k.key);
                if (expected.values.count(name)) expected.values[name] = "";  // or no line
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
                std::string line = Trimmed("k = " + CleanValue(ed));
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
                expected.lists[h.tag] = list;
                break;
            }
        }
    }

    // Read again: the edits and nothing else, and every comment line still there in order.
    const std::string printed = doc.Print();
    IniDocument again = IniDocument::Parse(printed, syntax);
    Check(again.Print() == printed);
    Reading now = Read(again);
    for (const auto& [name, value] : expected.values) {
        auto it = now.values.find(name);
        if (it == now.values.end())
            Check(value.empty());
        else
            Check(SameValue(it->second, value));
    }
    for (const auto& [name, value] : now.values) Check(expected.values.count(name) == 1);
    Check(now.lists == expected.lists);
    std::vector<std::string> after = CommentLines(again);
    size_t found = 0;
    for (const std::string& c : after)
        if (found < comments.size() && c == comments[found]) ++found;
    Check(found == comments.size());
    return 0;
}
