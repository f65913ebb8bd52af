// The roster file's document over any bytes: printing gives them back, and after a run of
// edits (chosen from the input) every comment line is still there, in the same order unless
// rows were reordered, and reading the printed file back shows exactly the edits.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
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

void Check(bool ok) {
    if (!ok) std::abort();
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
    return s;
}

// Views into the document's lines.
std::vector<std::string_view> Comments(const SelectDef& d) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < d.lineCount(); ++i) {
        std::string_view t = Trim(d.lineText(i));
        if (!t.empty() && t[0] == ';') out.push_back(t);
    }
    return out;
}

// What each row should read as: six fields for a character, two for a stage. The views
// point into the bytes read (which the document keeps) or at the static values below.
using Row = std::array<std::string_view, 6>;
Row CharRow(const SelectDef& d, RowId id) {
    auto f = d.character(id);
    return {f.entry, f.stage, f.order, f.music, f.include, f.name};
}
Row StageRow(const SelectDef& d, RowId id) {
    auto f = d.stage(id);
    return {f.path, Trim(f.name)};
}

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The last 16 bytes (when there are more) choose the edits; all of them are the file.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SelectDef d = SelectDef::Parse(std::string(bytes));
    Check(d.Print() == bytes);

    const size_t opBytes = std::min<size_t>(16, size);
    Bytes ops{data + size - opBytes, opBytes};
    std::vector<std::vector<Row>> model(2);
    std::vector<std::vector<RowId>> ids(2);
    for (int l = 0; l < 2; ++l) {
        ids[l] = d.rows(static_cast<SelectList>(l));
        ids[l].reserve(ids[l].size() + 8);  // room for the inserts of the run
        model[l].reserve(ids[l].size());
        for (RowId id : ids[l]) model[l].push_back(l == 0 ? CharRow(d, id) : StageRow(d, id));
    }
    std::vector<std::string_view> matches[2];
    for (int m = 0; m < 2; ++m)
        if (auto f = d.matches(static_cast<MatchMode>(m))) matches[m] = std::move(*f);
    // Comment lines are never edited, so these views into the bytes read stay valid.
    const std::vector<std::string_view> comments = Comments(d);
    bool reordered = false;

    while (ops.n >= 2) {
        const uint8_t op = ops.next(), arg = ops.next();
        const size_t l = op & 1;
        const SelectList list = static_cast<SelectList>(l);
        auto& rows = model[l];
        auto& rowIds = ids[l];
        const char* value = kValues[arg % 8];
        switch ((op >> 1) % 5) {
            case 0:  // delete
                if (rows.empty()) break;
                d.erase(rowIds[arg % rowIds.size()]);
                rows.erase(rows.begin() + arg % rows.size());
                rowIds.erase(rowIds.begin() + arg % rowIds.size());
                break;
            case 1: {  // move one row to another place
                if (rows.size() < 2) break;
                size_t from = arg % rows.size(), to = (arg / 7) % rows.size();
                Row r = rows[from];
                RowId id = rowIds[from];
                rows.erase(rows.begin() + from);
                rowIds.erase(rowIds.begin() + from);
                rows.insert(rows.begin() + to, r);
                rowIds.insert(rowIds.begin() + to, id);
                d.reorder(list, rowIds);
                reordered = reordered || from != to;
                break;
            }
            case 2: {  // insert
                size_t at = arg % (rows.size() + 1);
                RowId id;
                if (l == 0) {
                    quarlen::formats::NewCharacter c{"new",
                                                     arg & 8 ? value : "",
                                                     arg & 16 ? "3" : "",
                                                     arg & 32 ? "m.mp3" : "",
                                                     arg & 64 ? "0" : "",
                                                     "New"};
                    id = d.insert(at, c);
                    rows.insert(rows.begin() + at,
                                Row{"new", arg & 8 ? value : "", arg & 16 ? "3" : "",
                                    arg & 32 ? "m.mp3" : "", arg & 64 ? "0" : "", "New"});
                } else {
                    quarlen::formats::NewStage s{"stages/new.def", arg & 8 ? "New" : ""};
                    id = d.insert(at, s);
                    rows.insert(rows.begin() + at, Row{"stages/new.def", arg & 8 ? "New" : ""});
                }
                rowIds.insert(rowIds.begin() + at, id);
                break;
            }
            case 3: {  // set a field of a row whose entry holds something
                if (rows.empty()) break;
                size_t k = arg % rows.size();
                size_t field = (arg / 11) % (l == 0 ? 6 : 2);
                if (l == 0 && rows[k][0].empty()) break;
                bool changed = l == 0 ? d.set(rowIds[k], static_cast<CharField>(field), value)
                                      : d.set(rowIds[k], static_cast<StageField>(field), value);
                if (changed) rows[k][field] = value;
                break;
            }
            case 4: {  // a match count
                auto mode = static_cast<MatchMode>(l);
                size_t index = arg % 10;
                std::string_view v = arg & 0x80 ? "" : value;
                if (d.setMatch(mode, index, v)) {
                    auto& m = matches[l];
                    if (m.size() <= index) m.resize(index + 1);
                    m[index] = v;
                }
                break;
            }
        }
    }

    SelectDef back = SelectDef::Parse(d.Print());
    for (int l = 0; l < 2; ++l) {
        const auto& got = back.rows(static_cast<SelectList>(l));
        Check(got.size() == model[l].size());
        for (size_t k = 0; k < got.size(); ++k) {
            Row r = l == 0 ? CharRow(back, got[k]) : StageRow(back, got[k]);
            for (size_t f = 0; f < (l == 0 ? 6u : 2u); ++f)
                Check(Trim(r[f]) == Trim(model[l][k][f]) || (f == 2 && model[l][k][f] == r[f]));
        }
    }
    for (int m = 0; m < 2; ++m) {
        auto f = back.matches(static_cast<MatchMode>(m));
        if (!f) {
            Check(matches[m].empty());
            continue;
        }
        Check(f->size() >= matches[m].size());
        for (size_t k = 0; k < matches[m].size(); ++k) Check(Trim((*f)[k]) == Trim(matches[m][k]));
    }
    std::vector<std::string_view> after = Comments(back);
    if (reordered) {
        std::vector<std::string_view> a = comments, b = after;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        Check(a == b);
    } else {
        Check(after == comments);
    }
    return 0;
}
