#include "roster/select_document.h"

#include <deque>
#include <utility>

#include "roster/roster_insert.h"
#include "roster/select_file.h"
#include "text/text.h"

namespace quarlen::roster {

namespace {

using Row = std::vector<std::string>;

bool Blank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// Where the text between leading and trailing blanks starts and ends (both at the end of
// the text when it is all blanks).
std::pair<size_t, size_t> Core(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && Blank(s[b])) ++b;
    while (e > b && Blank(s[e - 1])) --e;
    if (b == e) b = e = s.size();
    return {b, e};
}

std::string_view Trimmed(std::string_view s) {
    auto [b, e] = Core(s);
    return s.substr(b, e - b);
}

// `s` with the text between its leading and trailing blanks replaced by `with`.
std::string ReplaceTrimmed(std::string_view s, std::string_view with) {
    auto [b, e] = Core(s);
    std::string out(s.substr(0, b));
    out += with;
    out += s.substr(e);
    return out;
}

const std::string& Cell(const Row& row, int col) {
    static const std::string empty;
    return static_cast<size_t>(col) < row.size() ? row[static_cast<size_t>(col)] : empty;
}

// The stage as the reader keeps it: "/" read as "\".
bool SameStage(std::string_view raw, const std::string& cell) {
    if (raw.size() != cell.size()) return false;
    for (size_t i = 0; i < raw.size(); ++i)
        if ((raw[i] == '/' ? '\\' : raw[i]) != cell[i]) return false;
    return true;
}

char Up(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// Whether the text upper-cased is `upper`.
bool SameUpper(std::string_view raw, std::string_view upper) {
    if (raw.size() != upper.size()) return false;
    for (size_t i = 0; i < raw.size(); ++i)
        if (Up(raw[i]) != upper[i]) return false;
    return true;
}

std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> out;
    for (;;) {
        size_t at = s.find(sep);
        out.emplace_back(s.substr(0, at));
        if (at == std::string_view::npos) return out;
        s.remove_prefix(at + 1);
    }
}

// Adds a field before `at`; one added at the end takes over the trailing blanks of the
// field before it, so "kfm ;K" becomes "kfm,x ;K".
void InsertField(std::vector<std::string>& fields, size_t at, std::string text) {
    if (at < fields.size()) {
        fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(at), std::move(text));
        return;
    }
    std::string& last = fields.back();
    size_t end = last.size();
    while (end > 0 && Blank(last[end - 1])) --end;
    text += last.substr(end);
    last.resize(end);
    fields.push_back(std::move(text));
}

struct KeyCell {
    const char* key;  // as the writer spells it
    int col;
    bool upper;  // the reader upper-cases the value
};
constexpr KeyCell kKeyCells[] = {{"ORDER", ColOrder, true},
                                 {"MUSIC", ColMusic, false},
                                 {"INCLUDESTAGE", ColIncludeStage, false}};

// The index of the last field naming `key` (the one the reader keeps), or 0 for none.
size_t LastKeyField(const std::vector<std::string>& fields, const char* key) {
    size_t found = 0;
    for (size_t i = 1; i < fields.size(); ++i) {
        size_t eq = fields[i].find('=');
        if (eq != std::string::npos &&
            SameUpper(Trimmed(std::string_view(fields[i]).substr(0, eq)), key))
            found = i;
    }
    return found;
}

std::string JoinedCounts(const CountTexts& counts, size_t mode) {
    std::string out;
    for (size_t k = 0; k < 10; ++k) {
        if (k > 0) out += ',';
        out += counts[mode * 10 + k];
    }
    return out;
}

bool SameCounts(const CountTexts& a, const CountTexts& b, size_t mode) {
    for (size_t k = 0; k < 10; ++k)
        if (a[mode * 10 + k] != b[mode * 10 + k]) return false;
    return true;
}

// A grid whose rows are still the loaded ones, in their order, each as its line reads.
bool AsLoaded(const Grid& g, const SelectDocument& doc, const std::vector<RowSource>& loaded,
              bool chars) {
    if (g.document.get() != &doc || g.rows.size() != loaded.size()) return false;
    for (size_t k = 0; k < g.rows.size(); ++k) {
        RowSource src = g.source(static_cast<int>(k));
        if (src != loaded[k]) return false;
        const Row& row = g.rows[k];
        if (src.known()) {
            std::string_view line = doc.text(src.line);
            if (!(chars ? CharLineGives(line, row) : StageLineGives(line, row))) return false;
        } else {
            for (const std::string& c : row)
                if (!c.empty()) return false;
        }
    }
    return true;
}

// The lines of the saved file, as views into the documents or into texts made here.
class Output {
  public:
    void add(std::string_view text, std::string_view end) { lines_.push_back({text, end}); }
    void addMade(std::string text, std::string_view end) {
        made_.push_back(std::move(text));
        add(made_.back(), end);
    }
    bool endsBlank() const { return !lines_.empty() && Trimmed(lines_.back().first).empty(); }
    bool empty() const { return lines_.empty(); }

    // Every line but the last gets a line end (a row that was the last line moved up).
    std::string text(const SelectDocument& doc) const {
        const std::string_view newEnd = doc.newLineEnd();
        const std::string_view tail = std::string_view(doc.bytes).substr(doc.spans.tail);
        size_t size = (doc.spans.bom ? 3 : 0) + tail.size();
        for (const auto& [t, e] : lines_) size += t.size() + e.size() + 2;
        std::string out;
        out.reserve(size);
        if (doc.spans.bom) out += "\xEF\xBB\xBF";
        for (size_t i = 0; i < lines_.size(); ++i) {
            out += lines_[i].first;
            out += lines_[i].second.empty() && i + 1 < lines_.size() ? newEnd : lines_[i].second;
        }
        out += tail;
        return out;
    }

  private:
    std::vector<std::pair<std::string_view, std::string_view>> lines_;
    std::deque<std::string> made_;  // a deque keeps the texts in place as it grows
};

// Writes the grid's rows in order: a row read from a file with its own lines (rewritten
// where the player changed it), a new row in the writer's form.
void AddRows(Output& out, const Grid& g, bool chars, std::string_view newEnd) {
    const auto* d = dynamic_cast<const SelectDocument*>(g.document.get());
    for (size_t k = 0; k < g.rows.size(); ++k) {
        const Row& row = g.rows[k];
        RowSource src = g.source(static_cast<int>(k));
        if (!d || !src.known() || src.line >= d->lineCount()) {
            out.addMade(chars ? CharacterLine(row) : StageLine(row), newEnd);
            continue;
        }
        for (size_t i = src.first; i < src.line; ++i) out.add(d->text(i), d->end(i));
        std::string_view text = d->text(src.line), end = d->end(src.line);
        if (chars ? CharLineGives(text, row) : StageLineGives(text, row))
            out.add(text, end);
        else
            out.addMade(chars ? PatchCharLine(text, row) : PatchStageLine(text, row), end);
    }
}

}  // namespace

CharFields SplitCharLine(std::string_view line) {
    CharFields f;
    size_t semi = line.find(';');
    if (semi != std::string_view::npos) f.name = Trimmed(line.substr(semi + 1));
    std::string_view rest = line.substr(0, semi);
    size_t comma = rest.find(',');
    f.path = Trimmed(rest.substr(0, comma));
    for (size_t i = 1; comma != std::string_view::npos; ++i) {
        rest.remove_prefix(comma + 1);
        comma = rest.find(',');
        std::string_view field = rest.substr(0, comma);
        size_t eq = field.find('=');
        if (eq == std::string_view::npos) {
            if (i == 1) f.stage = Trimmed(field);
            continue;
        }
        std::string_view key = Trimmed(field.substr(0, eq));
        std::string_view value = Trimmed(field.substr(eq + 1));
        if (SameUpper(key, "ORDER"))
            f.order = value;
        else if (SameUpper(key, "MUSIC"))
            f.music = value;
        else if (SameUpper(key, "INCLUDESTAGE"))
            f.include = value;
    }
    return f;
}

bool CharLineGives(std::string_view line, const std::vector<std::string>& row) {
    CharFields f = SplitCharLine(line);
    return f.name == Cell(row, ColName) && f.path == Cell(row, ColPath) &&
           f.music == Cell(row, ColMusic) && f.include == Cell(row, ColIncludeStage) &&
           SameStage(f.stage, Cell(row, ColStage)) && SameUpper(f.order, Cell(row, ColOrder));
}

bool StageLineGives(std::string_view line, const std::vector<std::string>& row) {
    std::string_view core = Trimmed(line);
    size_t semi = core.find(';');
    std::string_view name = semi == std::string_view::npos ? core : core.substr(semi + 1);
    return name == Cell(row, StageColName) &&
           SameStage(UpperCase(Trimmed(core.substr(0, semi))), Cell(row, StageColPath));
}

std::string PatchCharLine(std::string_view line, const std::vector<std::string>& row) {
    auto [b, e] = Core(line);
    std::string_view core = line.substr(b, e - b);
    size_t semi = core.find(';');
    std::vector<std::string> fields = Split(core.substr(0, semi), ',');

    if (Trimmed(fields[0]) != Cell(row, ColPath))
        fields[0] = ReplaceTrimmed(fields[0], Cell(row, ColPath));

    const std::string& stage = Cell(row, ColStage);
    bool hasStage = fields.size() > 1 && fields[1].find('=') == std::string::npos;
    if (!SameStage(hasStage ? Trimmed(fields[1]) : std::string_view(), stage)) {
        if (!hasStage)
            InsertField(fields, 1, stage);
        else if (stage.empty() && fields.size() == 2)
            fields.pop_back();
        else
            fields[1] = ReplaceTrimmed(fields[1], stage);
    }

    for (const KeyCell& k : kKeyCells) {
        const std::string& want = Cell(row, k.col);
        size_t at = LastKeyField(fields, k.key);
        std::string_view now;
        size_t eq = at ? fields[at].find('=') : 0;
        if (at) now = Trimmed(std::string_view(fields[at]).substr(eq + 1));
        if (k.upper ? SameUpper(now, want) : now == want) continue;
        if (want.empty()) {
            // Every field naming the key goes, or an earlier one would be read instead. A
            // field right after the entry leaves an empty stage field when more follow, so
            // the next field is not read as the stage.
            for (size_t i = LastKeyField(fields, k.key); i > 0; i = LastKeyField(fields, k.key)) {
                if (i == 1 && fields.size() > 2)
                    fields[1].clear();
                else
                    fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(i));
            }
        } else if (at) {
            fields[at] =
                fields[at].substr(0, eq + 1) + ReplaceTrimmed(fields[at].substr(eq + 1), want);
        } else {
            InsertField(fields, fields.size(), std::string(k.key) + "=" + want);
        }
    }

    std::string out(line.substr(0, b));
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += fields[i];
    }
    const std::string& name = Cell(row, ColName);
    if (semi != std::string_view::npos) {
        std::string_view after = core.substr(semi + 1);
        out += ';';
        if (Trimmed(after) == name)
            out += after;
        else
            out += ReplaceTrimmed(after, name);
    } else if (!name.empty()) {
        out += ';';
        out += name;
    }
    out += line.substr(e);
    return out;
}

std::string PatchStageLine(std::string_view line, const std::vector<std::string>& row) {
    auto [b, e] = Core(line);
    std::string_view core = line.substr(b, e - b);
    size_t semi = core.find(';');
    std::string_view pathPart = core.substr(0, semi);
    const std::string& path = Cell(row, StageColPath);
    const std::string& name = Cell(row, StageColName);
    bool pathSame = SameStage(UpperCase(Trimmed(pathPart)), path);

    std::string out(line.substr(0, b));
    out += pathSame ? std::string(pathPart) : ReplaceTrimmed(pathPart, path);
    if (semi != std::string_view::npos) {
        out += ';';
        out += core.substr(semi + 1) == name ? core.substr(semi + 1) : std::string_view(name);
    } else if (!pathSame || core != name) {
        // Without a ";" the whole line is the name.
        out += ';';
        out += name;
    }
    out += line.substr(e);
    return out;
}

std::string PatchCountLine(std::string_view line, std::string_view value) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::string(line);
    size_t semi = line.find(';', eq + 1);
    if (semi == std::string_view::npos) semi = line.size();
    std::string out(line.substr(0, eq + 1));
    out += ReplaceTrimmed(line.substr(eq + 1, semi - eq - 1), value);
    out += line.substr(semi);
    return out;
}

SelectDocument::SelectDocument(std::string read)
    : bytes(std::move(read)), spans(SplitDocument(bytes)) {}

std::string_view SelectDocument::text(size_t line) const {
    const LineSpan& l = spans.lines[line];
    return std::string_view(bytes).substr(l.begin, l.textEnd - l.begin);
}

std::string_view SelectDocument::end(size_t line) const {
    const LineSpan& l = spans.lines[line];
    return std::string_view(bytes).substr(l.textEnd, l.end - l.textEnd);
}

std::string_view SelectDocument::newLineEnd() const {
    for (const LineSpan& l : spans.lines)
        if (l.end > l.textEnd) return std::string_view(bytes).substr(l.textEnd, l.end - l.textEnd);
    return "\r\n";
}

void SelectDocument::noteRows() {
    roles.assign(lineCount(), Role::Kept);
    for (auto [loaded, role] :
         {std::pair{&charsLoaded, Role::CharRow}, std::pair{&stagesLoaded, Role::StageRow}}) {
        for (const RowSource& src : *loaded)
            if (src.known())
                for (size_t i = src.first; i <= src.line && i < roles.size(); ++i) roles[i] = role;
    }
}

std::string SavedSelectText(const SelectDocument& s, const Grid& chars, const Grid& stages,
                            const CountTexts& counts) {
    const bool charsSame = AsLoaded(chars, s, s.charsLoaded, true);
    const bool stagesSame = AsLoaded(stages, s, s.stagesLoaded, false);
    const bool countsSame[2] = {SameCounts(counts, s.loadedCounts, 0),
                                SameCounts(counts, s.loadedCounts, 1)};
    if (charsSame && stagesSame && countsSame[0] && countsSame[1]) return s.bytes;

    const std::string_view newEnd = s.newLineEnd();
    const char* const countKeys[2] = {"ARCADE.MAXMATCHES=", "TEAM.MAXMATCHES="};
    auto addNewCounts = [&](Output& out) {
        for (size_t m = 0; m < 2; ++m)
            if (!countsSame[m] && s.countLine[m] == kNoLine)
                out.addMade(countKeys[m] + JoinedCounts(counts, m), newEnd);
    };
    // Rows of a grid without a line of its own yet go after its section's header.
    bool charsDone = charsSame, stagesDone = stagesSame;
    bool charsOwn = false, stagesOwn = false;
    for (SelectDocument::Role r : s.roles) {
        charsOwn = charsOwn || r == SelectDocument::Role::CharRow;
        stagesOwn = stagesOwn || r == SelectDocument::Role::StageRow;
    }

    Output out;
    for (size_t i = 0; i < s.lineCount(); ++i) {
        if (i == s.firstHeader && s.charsHeader == kNoLine && !charsDone) {
            // No [Characters] section: a new one before the first section, where the row
            // count still starts from the top.
            out.addMade("[CHARACTERS]", newEnd);
            AddRows(out, chars, true, newEnd);
            out.addMade("", newEnd);
            charsDone = true;
        }
        std::string_view text = s.text(i), end = s.end(i);
        SelectDocument::Role role = s.roles[i];
        if (role == SelectDocument::Role::CharRow && !charsSame) {
            if (!charsDone) AddRows(out, chars, true, newEnd);
            charsDone = true;
            continue;
        }
        if (role == SelectDocument::Role::StageRow && !stagesSame) {
            if (!stagesDone) AddRows(out, stages, false, newEnd);
            stagesDone = true;
            continue;
        }
        if (i == s.countLine[0] && !countsSame[0])
            out.addMade(PatchCountLine(text, JoinedCounts(counts, 0)), end);
        else if (i == s.countLine[1] && !countsSame[1])
            out.addMade(PatchCountLine(text, JoinedCounts(counts, 1)), end);
        else
            out.add(text, end);
        if (i == s.charsHeader && !charsOwn && !charsDone) {
            AddRows(out, chars, true, newEnd);
            charsDone = true;
        }
        if (i == s.stagesHeader && !stagesOwn && !stagesDone) {
            AddRows(out, stages, false, newEnd);
            stagesDone = true;
        }
        if (i == s.optionsEnd) addNewCounts(out);
    }
    // Sections the file lacks go at its end, in the writer's order.
    auto newSection = [&](const char* header) {
        if (!out.empty() && !out.endsBlank()) out.addMade("", newEnd);
        out.addMade(header, newEnd);
    };
    if (!charsDone) {
        newSection("[CHARACTERS]");
        AddRows(out, chars, true, newEnd);
    }
    if (!stagesDone) {
        newSection("[EXTRASTAGES]");
        AddRows(out, stages, false, newEnd);
    }
    if (s.optionsEnd == kNoLine && !(countsSame[0] && countsSame[1])) {
        newSection("[OPTIONS]");
        addNewCounts(out);
    }
    return out.text(s);
}

}  // namespace quarlen::roster
