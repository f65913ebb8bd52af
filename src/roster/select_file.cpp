#include "roster/select_file.h"

#include <memory>
#include <string_view>

#include "app/controls/roster.h"
#include "app/program.h"
#include "platform/files.h"
#include "platform/line_files.h"
#include "roster/roster_insert.h"
#include "roster/select_document.h"
#include "roster/select_page.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace quarlen::roster {

namespace {

// Text before / after the first `sep`; without one, the whole text / nothing.
std::string before(const std::string& s, char sep) {
    return s.substr(0, s.find(sep));
}

// Fills row `at` and its source, growing the grid to reach it.
void fillRow(Grid& g, int at, std::vector<std::string> row, RowSource source) {
    if (at > g.rowCount()) g.setRowCount(at);
    if (at == g.rowCount()) {
        g.rows.push_back(std::move(row));
        g.sources.push_back(source);
    } else {
        g.rows[static_cast<size_t>(at)] = std::move(row);
        g.sources[static_cast<size_t>(at)] = source;
    }
}

// The roster file as the last complete load read it.
struct SelectKept {
    std::shared_ptr<SelectDocument> file;
};

}  // namespace

void KeepSelectFileWithLoads(Program& p) {
    p.history().keepCopyWithLoads(p.ext<SelectKept>());
}

namespace {

CountTexts Counts(const FormValues& v) {
    CountTexts out;
    for (int k = 1; k <= 10; ++k) {
        out[static_cast<size_t>(k - 1)] = v.text(MatchEdit(true, k));
        out[static_cast<size_t>(k + 9)] = v.text(MatchEdit(false, k));
    }
    return out;
}

}  // namespace

// A line is read by its fields, never by words found somewhere in it, so that names and
// paths holding "stage", "order" or "music" cannot invent values:
//   entry[, stage][, KEY=value]... ;name
std::vector<std::string> GetChar(const std::string& line) {
    CharFields f = SplitCharLine(line);
    std::vector<std::string> row(kRosterCols);
    row[ColName] = f.name;
    row[ColStage] = StrTran(f.stage, "/", "\\");
    row[ColOrder] = UpperCase(f.order);
    row[ColPath] = f.path;
    row[ColMusic] = f.music;
    row[ColIncludeStage] = f.include;
    return row;
}

std::vector<std::string> GetStages(const std::string& line) {
    std::vector<std::string> row(kStageCols);
    size_t semi = line.find(';');
    row[StageColPath] = StrTran(UpperCase(TrimAll(line.substr(0, semi))), "/", "\\");
    row[StageColName] = semi == std::string::npos ? line : line.substr(semi + 1);
    return row;
}

ControlId MatchEdit(bool arcade, int k) {
    return ControlId(MatchCounts(arcade)[static_cast<size_t>(k - 1)].edit);
}

int CountsLineMode(const std::string& line) {
    // A line without "=" names no key.
    size_t eq = line.find('=');
    if (eq == std::string::npos) return -1;
    std::string key = UpperCase(TrimAll(line.substr(0, eq)));
    if (key == "ARCADE.MAXMATCHES") return 0;
    if (key == "TEAM.MAXMATCHES") return 1;
    return -1;
}

void GetOrder(FormValues& v, const std::string& line) {
    int mode = CountsLineMode(line);
    if (mode < 0) return;
    bool arcade = mode == 0;
    std::string value = UpperCase(TrimAll(before(line.substr(line.find('=') + 1), ';')));
    // Edits 1 to 9 take one piece each while commas remain; edit 10 takes the rest.
    for (int k = 1; k <= 9; ++k) {
        size_t comma = value.find(',');
        std::string piece;
        if (comma != std::string::npos) {
            piece = value.substr(0, comma);
            value.erase(0, comma + 1);
        }
        v.setText(MatchEdit(arcade, k), piece);
    }
    v.setText(MatchEdit(arcade, 10), value);
}

std::string CharacterLine(const std::vector<std::string>& row) {
    static const std::string empty;
    auto cell = [&](int c) -> const std::string& {
        return static_cast<size_t>(c) < row.size() ? row[static_cast<size_t>(c)] : empty;
    };
    const std::string& path = cell(ColPath);
    const std::string& stage = cell(ColStage);
    const std::string& order = cell(ColOrder);
    const std::string& music = cell(ColMusic);
    const std::string& include = cell(ColIncludeStage);
    std::string out;
    out.reserve(path.size() + stage.size() + order.size() + music.size() + include.size() +
                cell(ColName).size() + 32);
    out += path;
    if (!stage.empty())
        out.append(",").append(stage);
    else if (!order.empty())
        out += ',';
    if (!order.empty()) out.append(",ORDER=").append(order);
    if (!music.empty()) out.append(",MUSIC=").append(music);
    if (!include.empty()) out.append(",INCLUDESTAGE=").append(include);
    if (!path.empty()) out.append(";").append(cell(ColName));
    return out;
}

std::string StageLine(const std::vector<std::string>& row) {
    std::string path = row.size() > StageColPath ? row[StageColPath] : std::string();
    if (path.empty()) return path;
    return path + ";" + (row.empty() ? std::string() : row[StageColName]);
}

std::vector<std::string> SelectLines(const FormValues& v) {
    const Grid& chars = v.grid(kRosterGrid);
    const Grid& stages = v.grid(kStageGrid);
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(chars.rowCount() + stages.rowCount()) + 7);
    lines.push_back("[CHARACTERS]");
    for (const auto& r : chars.rows) lines.push_back(CharacterLine(r));
    lines.push_back("");
    lines.push_back("[EXTRASTAGES]");
    for (const auto& r : stages.rows) lines.push_back(StageLine(r));
    lines.push_back("");
    lines.push_back("[OPTIONS]");
    for (bool arcade : {true, false}) {
        std::string line = arcade ? "ARCADE.MAXMATCHES=" : "TEAM.MAXMATCHES=";
        for (int k = 1; k <= 10; ++k) {
            if (k > 1) line += ",";
            line += v.text(MatchEdit(arcade, k));
        }
        lines.push_back(line);
    }
    return lines;
}

std::optional<std::string> SelectFilePath(Program& p) {
    return p.engineFile("data\\", TrimAll(p.values().text(ctl::SysEditSelect)));
}

std::optional<std::string> CarregaSelect(Program& p) {
    ResolutionScope folders;  // each folder listed once for the whole operation
    ProgramState& s = p.state();
    FormValues& v = p.values();
    s.LoadRow = 0;
    std::optional<std::string> path = SelectFilePath(p);
    if (!path || !FileExists(*path)) return std::nullopt;
    // The file is taken in whole before a line is parsed, so a read error leaves the grids
    // as they were.
    auto kept = std::make_shared<SelectDocument>(ReadFile(*path));
    p.ext<SelectKept>().file.reset();
    SelectDocument& file = *kept;
    const std::string& bytes = file.bytes;

    // Both grids are built aside and shown once at the end: a large roster must not
    // redraw the window once per line.
    Grid chars, stages;
    chars.cols = kRosterCols;
    stages.cols = kStageCols;
    chars.reset(1);
    stages.reset(1);

    // A row owns the comment and blank lines between the last line read and its own.
    size_t index = 0;
    size_t nextFree = 0;
    auto header = [&](size_t& first) {
        if (file.firstHeader == kNoLine) file.firstHeader = index;
        if (first == kNoLine) first = index;
        nextFree = index + 1;
    };
    auto owned = [&]() {
        return RowSource{static_cast<uint32_t>(nextFree), static_cast<uint32_t>(index)};
    };
    size_t noHeader = kNoLine;
    ReaderSettings rs;
    rs.lineIndex = &index;
    rs.headers = {
        {"[CHARACTERS]", "chars", [&](const std::string&) { header(file.charsHeader); }},
        {"[EXTRASTAGES]", "stages",
         [&](const std::string&) {
             s.LoadRow = 0;
             header(file.stagesHeader);
         }},
        {"[OPTIONS]", "options",
         [&](const std::string&) {
             header(noHeader);
             file.optionsEnd = index;
         }},
    };
    rs.parser = [&](const std::string& tag, const std::string& line) {
        if (tag == "chars") {
            fillRow(chars, s.LoadRow++, GetChar(line), owned());
        } else if (tag == "stages") {
            fillRow(stages, s.LoadRow++, GetStages(line), owned());
        } else if (tag == "options") {
            int mode = CountsLineMode(line);
            if (mode >= 0) file.countLine[static_cast<size_t>(mode)] = index;
            GetOrder(v, line);
            file.optionsEnd = index;
        }
        nextFree = index + 1;
    };
    ReadEngineText(bytes, rs, *path);

    file.charsLoaded = chars.sources;
    file.stagesLoaded = stages.sources;
    file.noteRows();
    file.loadedCounts = Counts(v);
    for (auto [name, loaded] : {std::pair{kRosterGrid, &chars}, std::pair{kStageGrid, &stages}}) {
        Grid* from = loaded;  // a structured binding cannot be captured before C++20 in clang
        v.editGrid(ControlId(name), [from, &kept](Grid& g) {
            g.rows = std::move(from->rows);
            g.sources = std::move(from->sources);
            g.document = kept;
            g.fixedRows = 0;
            g.selected = 0;
        });
    }
    p.ext<SelectKept>().file = std::move(kept);
    return path;
}

void WriteSelectFile(Program& p, const std::string& path) {
    const FormValues& v = p.values();
    const std::shared_ptr<SelectDocument>& kept = p.ext<SelectKept>().file;
    if (!kept) {
        WriteLines(path, SelectLines(v));
        return;
    }
    WriteFileReplacing(path,
                       SavedSelectText(*kept, v.grid(kRosterGrid), v.grid(kStageGrid), Counts(v)));
}

}  // namespace quarlen::roster
