#include "roster/select_file.h"

#include <string_view>

#include "app/program.h"
#include "app/save_play.h"
#include "roster/roster_insert.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace quarlen::roster {

namespace {

const char* const kPage = "Select";

// Text before / after the first `sep`; without one, the whole text / nothing.
std::string before(const std::string& s, char sep) {
    return s.substr(0, s.find(sep));
}

// The next field of `rest` up to `sep` (all of it when there is none); `rest` loses it.
std::string_view nextField(std::string_view& rest, char sep, bool& last) {
    size_t at = rest.find(sep);
    std::string_view field = rest.substr(0, at);
    last = at == std::string_view::npos;
    rest = last ? std::string_view() : rest.substr(at + 1);
    return field;
}

// Fills row `at`, growing the grid to reach it.
void fillRow(Grid& g, int at, std::vector<std::string> row) {
    if (at > g.rowCount()) g.setRowCount(at);
    if (at == g.rowCount())
        g.rows.push_back(std::move(row));
    else
        g.rows[static_cast<size_t>(at)] = std::move(row);
}

}  // namespace

// A line is read by its fields, never by words found somewhere in it, so that names and
// paths holding "stage", "order" or "music" cannot invent values:
//   entry[, stage][, KEY=value]... ;name
std::vector<std::string> GetChar(const std::string& line) {
    std::vector<std::string> row(kRosterCols);
    std::string_view text = line;
    size_t semi = text.find(';');
    if (semi != std::string_view::npos) row[ColName] = TrimAll(text.substr(semi + 1));
    std::string_view rest = text.substr(0, semi);
    bool last = false;
    row[ColPath] = TrimAll(nextField(rest, ',', last));
    for (int i = 1; !last; ++i) {
        std::string_view f = nextField(rest, ',', last);
        size_t eq = f.find('=');
        if (eq == std::string_view::npos) {
            if (i == 1) row[ColStage] = StrTran(TrimAll(f), "/", "\\");
            continue;
        }
        std::string key = UpperCase(TrimAll(f.substr(0, eq)));
        if (key == "ORDER")
            row[ColOrder] = UpperCase(TrimAll(f.substr(eq + 1)));
        else if (key == "MUSIC")
            row[ColMusic] = TrimAll(f.substr(eq + 1));
        else if (key == "INCLUDESTAGE")
            row[ColIncludeStage] = TrimAll(f.substr(eq + 1));
    }
    return row;
}

std::vector<std::string> GetStages(const std::string& line) {
    std::vector<std::string> row(kStageCols);
    size_t semi = line.find(';');
    row[StageColPath] = StrTran(UpperCase(TrimAll(line.substr(0, semi))), "/", "\\");
    row[StageColName] = semi == std::string::npos ? line : line.substr(semi + 1);
    return row;
}

std::string MatchEdit(bool arcade, int k) {
    return (arcade ? "EditArcadeMax" : "EditTeamMax") + std::to_string(k);
}

void GetOrder(FormValues& v, const std::string& line) {
    size_t eq = line.find('=');
    std::string key = UpperCase(TrimAll(line.substr(0, eq)));
    bool arcade = key == "ARCADE.MAXMATCHES";
    if (!arcade && key != "TEAM.MAXMATCHES") return;
    std::string value;
    if (eq != std::string::npos) value = UpperCase(TrimAll(before(line.substr(eq + 1), ';')));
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
    return p.engineFile("data\\" + TrimAll(p.values().text("SysEditSelect")));
}

void CarregaSelect(Program& p) {
    ProgramState& s = p.state();
    FormValues& v = p.values();
    s.LoadRow = 0;
    BeginPageLoad(p, kPage);
    std::optional<std::string> path = SelectFilePath(p);
    if (!path) return;

    // Both grids are built aside and shown once at the end: a large roster must not
    // redraw the window once per line.
    Grid chars, stages;
    chars.cols = kRosterCols;
    stages.cols = kStageCols;
    chars.reset(1);
    stages.reset(1);

    ReaderSettings rs;
    rs.headers = {
        {"[CHARACTERS]", "chars", nullptr},
        {"[EXTRASTAGES]", "stages", [&s](const std::string&) { s.LoadRow = 0; }},
        {"[OPTIONS]", "options", nullptr},
    };
    rs.parser = [&](const std::string& tag, const std::string& line) {
        if (tag == "chars") {
            fillRow(chars, s.LoadRow++, GetChar(line));
        } else if (tag == "stages") {
            fillRow(stages, s.LoadRow++, GetStages(line));
        } else if (tag == "options") {
            GetOrder(v, line);
        }
    };
    // The reader takes the whole file in before it parses a line, so a read error leaves
    // the grids as they were.
    if (!ReadEngineFile(*path, rs)) return;
    for (auto [name, loaded] : {std::pair{kRosterGrid, &chars}, std::pair{kStageGrid, &stages}}) {
        Grid* from = loaded;  // a structured binding cannot be captured before C++20 in clang
        v.editGrid(name, [from](Grid& g) {
            g.rows = std::move(from->rows);
            g.fixedRows = 0;
            g.selected = 0;
        });
    }
    EndPageLoad(p, kPage, *path);
}

void WriteSelectFile(Program& p) {
    std::optional<std::string> path = SelectFilePath(p);
    if (!path || !MayWritePage(p, kPage, *path)) return;
    WriteLines(*path, SelectLines(p.values()));
}

}  // namespace quarlen::roster
