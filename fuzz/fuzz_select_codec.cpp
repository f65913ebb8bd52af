// The roster file's document over any bytes: printing gives them back, and after a run of
// edits (chosen from the input) every comment line is still there, in the same order unless
// rows were reordered, and reading the printed file back shows exactly the edits.
//
// Each input runs in a few microseconds under the sanitizers, so the run allocates nothing
// of its own but the two copies the documents are read from (the input, and at the end the
// printed file): its lists are reused from input to input, what is expected is kept as views
// into the bytes read or into the static values below, and a row's fields are read only
// where an edit touched the row.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/select_def.h"

namespace {

using quarlen::formats::CharField;
using quarlen::formats::MatchMode;
using quarlen::formats::RowId;
using quarlen::formats::SelectDef;
using quarlen::formats::SelectList;
using quarlen::formats::StageField;

void Fail(int line) {
    std::fprintf(stderr, "property broken at fuzz_select_codec.cpp:%d\n", line);
    std::abort();
}
#define Check(ok) ((ok) ? void() : Fail(__LINE__))

// Two texts alike, compared here byte by byte: the ones compared are a few bytes long, for
// which a call through the sanitizers' memcmp costs more than the comparison.
bool Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && static_cast<unsigned char>(*b) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(e[-1]) <= 32) --e;
    return std::string_view(b, static_cast<size_t>(e - b));
}

std::string_view Comment(const SelectDef& d, size_t line) {
    const std::string_view t = d.lineText(line);
    size_t b = 0;
    while (b < t.size() && static_cast<unsigned char>(t[b]) <= 32) ++b;
    return b < t.size() && t[b] == ';' ? Trim(t.substr(b)) : std::string_view();
}

// A row as it should read: its line as read (nothing for a new row) and its fields, six for
// a character, two for a stage. The fields are read from the line the first time they are
// needed, so a row deleted or left alone is never read; an edit writes over the one it set.
struct Row {
    RowId id;
    bool edited = false;  // a new row, or one an edit changed
    bool read = false;    // `fields` holds the row's fields
    std::string_view line;
    std::array<std::string_view, 6> fields;
};
std::array<std::string_view, 6> Read(size_t list, std::string_view line) {
    if (list == 0) {
        auto f = quarlen::formats::ReadCharacter(line);
        return {f.entry, f.stage, f.order, f.music, f.include, f.name};
    }
    auto f = quarlen::formats::ReadStage(line);
    return {f.path, Trim(f.name)};
}
std::array<std::string_view, 6>& FieldsOf(size_t list, Row& r) {
    if (!r.read) {
        r.fields = Read(list, r.line);
        r.read = true;
    }
    return r.fields;
}

// The comma-separated fields of a match-count list, one after another.
struct Fields {
    std::string_view rest;
    bool done = false;
    std::string_view next() {
        size_t comma = rest.find(',');
        std::string_view f = rest.substr(0, comma);
        done = comma == std::string_view::npos;
        rest.remove_prefix(done ? rest.size() : comma + 1);
        return f;
    }
};

// A match-count list as it should read: the fields read, with the edits made over them.
struct Counts {
    std::optional<std::string_view> read;  // the list as read
    std::array<std::optional<std::string_view>, 10> set;
    size_t size = 0;  // fields it has at least
};

// Values that keep a line's structure: no separators, no blanks around them.
const char* const kValues[] = {"kfm", "stages/x.def", "1", "2", "m.mp3", "0", "Ryu", "10"};

struct Bytes {
    const uint8_t* p;
    size_t n;
    uint8_t next() {
        if (n == 0) return 0;
        --n;
        return *p++;
    }
};

// What one input builds, kept from input to input for its room (each input clears it first,
// so nothing of one input reaches the next).
struct Scratch {
    std::vector<Row> model[2];
    std::vector<std::string_view> comments, after;
    std::vector<RowId> order;
    std::string printed;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scratch scratch;
    // The last 16 bytes (when there are more) choose the edits; all of them are the file.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SelectDef d = SelectDef::Parse(std::string(bytes));
    Check(d.Printed(scratch.printed) == bytes);

    const size_t opBytes = std::min<size_t>(16, size);
    Bytes ops{data + size - opBytes, opBytes};
    std::vector<Row>* model = scratch.model;
    for (size_t l = 0; l < 2; ++l) {
        model[l].clear();
        for (RowId id : d.rows(static_cast<SelectList>(l)))
            model[l].push_back({id, false, false, d.rowText(id), {}});
    }
    Counts counts[2];
    for (size_t m = 0; m < 2; ++m) {
        counts[m].read = d.matchList(static_cast<MatchMode>(m));
        if (!counts[m].read) continue;
        for (Fields f{*counts[m].read}; !f.done; f.next()) ++counts[m].size;
    }
    // Comment lines are never edited, so these views into the bytes read stay valid, and so
    // do the rows' lines as read.
    std::vector<std::string_view>& comments = scratch.comments;
    comments.clear();
    for (size_t i = 0; i < d.lineCount(); ++i)
        if (std::string_view c = Comment(d, i); !c.empty()) comments.push_back(c);
    bool reordered = false;
    std::vector<RowId>& order = scratch.order;  // a list's rows in their new order, for a move

    while (ops.n >= 2) {
        const uint8_t op = ops.next(), arg = ops.next();
        const size_t l = op & 1;
        const SelectList list = static_cast<SelectList>(l);
        std::vector<Row>& rows = model[l];
        const char* value = kValues[arg % 8];
        switch ((op >> 1) % 5) {
            case 0:  // delete
                if (rows.empty()) break;
                d.erase(rows[arg % rows.size()].id);
                rows.erase(rows.begin() + arg % rows.size());
                break;
            case 1: {  // move one row to another place
                if (rows.size() < 2) break;
                size_t from = arg % rows.size(), to = (arg / 7) % rows.size();
                if (from < to)
                    std::rotate(rows.begin() + from, rows.begin() + from + 1,
                                rows.begin() + to + 1);
                else
                    std::rotate(rows.begin() + to, rows.begin() + from, rows.begin() + from + 1);
                order.clear();
                for (const Row& row : rows) order.push_back(row.id);
                d.reorder(list, order);
                reordered = reordered || from != to;
                break;
            }
            case 2: {  // insert
                size_t at = arg % (rows.size() + 1);
                Row r{0, true, true, {}, {}};
                if (l == 0) {
                    r.fields = {"new",
                                arg & 8 ? value : "",
                                arg & 16 ? "3" : "",
                                arg & 32 ? "m.mp3" : "",
                                arg & 64 ? "0" : "",
                                "New"};
                    r.id = d.insert(at, quarlen::formats::NewCharacter{
                                            std::string(r.fields[0]), std::string(r.fields[1]),
                                            std::string(r.fields[2]), std::string(r.fields[3]),
                                            std::string(r.fields[4]), std::string(r.fields[5])});
                } else {
                    r.fields = {"stages/new.def", arg & 8 ? "New" : ""};
                    r.id = d.insert(at, quarlen::formats::NewStage{std::string(r.fields[0]),
                                                                   std::string(r.fields[1])});
                }
                rows.insert(rows.begin() + at, r);
                break;
            }
            case 3: {  // set a field of a row whose entry holds something
                if (rows.empty()) break;
                Row& r = rows[arg % rows.size()];
                size_t field = (arg / 11) % (l == 0 ? 6 : 2);
                if (l == 0 && FieldsOf(l, r)[0].empty()) break;
                bool changed = l == 0 ? d.set(r.id, static_cast<CharField>(field), value)
                                      : d.set(r.id, static_cast<StageField>(field), value);
                if (changed) {
                    FieldsOf(l, r)[field] = value;
                    r.edited = true;
                }
                break;
            }
            case 4: {  // a match count
                size_t index = arg % 10;
                std::string_view v = arg & 0x80 ? "" : value;
                if (d.setMatch(static_cast<MatchMode>(l), index, v)) {
                    counts[l].set[index] = v;
                    counts[l].size = std::max(counts[l].size, index + 1);
                }
                break;
            }
        }
    }

    const SelectDef back = SelectDef::Parse(d.Print());
    for (size_t l = 0; l < 2; ++l) {
        const std::vector<RowId>& got = back.rows(static_cast<SelectList>(l));
        Check(got.size() == model[l].size());
        for (size_t k = 0; k < got.size(); ++k) {
            Row& r = model[l][k];
            const std::string_view line = back.rowText(got[k]);
            // A row no edit touched that comes back as it was read has the fields it had.
            if (!r.edited && Same(line, r.line)) continue;
            const std::array<std::string_view, 6> now = Read(l, line);
            const std::array<std::string_view, 6>& want = FieldsOf(l, r);
            for (size_t f = 0; f < (l == 0 ? 6u : 2u); ++f)
                Check(Same(Trim(now[f]), Trim(want[f])) || (f == 2 && Same(want[f], now[f])));
        }
    }
    for (size_t m = 0; m < 2; ++m) {
        const Counts& c = counts[m];
        const std::optional<std::string_view> now = back.matchList(static_cast<MatchMode>(m));
        if (!now) {
            Check(c.size == 0);
            continue;
        }
        Fields was{c.read.value_or(std::string_view())}, got{*now};
        for (size_t k = 0; k < c.size; ++k) {
            Check(!got.done);
            std::string_view want = was.done ? std::string_view() : was.next();
            if (k < c.set.size() && c.set[k]) want = *c.set[k];
            Check(Same(Trim(got.next()), Trim(want)));
        }
    }
    if (reordered) {
        // Comment lines above a row move with it: the same lines, in some order.
        std::vector<std::string_view>& after = scratch.after;
        after.clear();
        for (size_t i = 0; i < back.lineCount(); ++i)
            if (std::string_view c = Comment(back, i); !c.empty()) after.push_back(c);
        Check(after.size() == comments.size());
        std::sort(comments.begin(), comments.end());
        std::sort(after.begin(), after.end());
        Check(std::equal(comments.begin(), comments.end(), after.begin(), Same));
    } else {
        size_t found = 0;
        for (size_t i = 0; i < back.lineCount(); ++i) {
            std::string_view c = Comment(back, i);
            if (c.empty()) continue;
            Check(found < comments.size() && Same(c, comments[found]));
            ++found;
        }
        Check(found == comments.size());
    }
    return 0;
}
