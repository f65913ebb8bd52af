#include "roster/select_file.h"

#include "app/program.h"
#include "app/save_play.h"
#include "roster/roster_insert.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace quarlen::roster {

namespace {

const char* const kPage = "Select";

// Text before / after the first `sep`; without one, the whole text / nothing.
std::string before(const std::string& s, char sep) { return s.substr(0, s.find(sep)); }

std::vector<std::string> splitAt(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        if (at == std::string::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

// A line is read by its fields, never by words found somewhere in it, so that names and
// paths holding "stage", "order" or "music" cannot invent values:
//   entry[, stage][, KEY=value]... ;name
std::vector<std::string> GetChar(const std::string& line) {
    std::vector<std::string> row(kRosterCols);
    size_t semi = line.find(';');
    if (semi != std::string::npos) row[ColName] = TrimAll(line.substr(semi + 1));
    std::vector<std::string> fields = splitAt(line.substr(0, semi), ',');
    row[ColPath] = TrimAll(fields[0]);
    for (size_t i = 1; i < fields.size(); ++i) {
        const std::string& f = fields[i];
        size_t eq = f.find('=');
        if (eq == std::string::npos) {
            if (i == 1) row[ColStage] = StrTran(TrimAll(f), "/", "\\");
            continue;
        }
        std::string key = UpperCase(TrimAll(f.substr(0, eq)));
        std::string value = TrimAll(f.substr(eq + 1));
        if (key == "ORDER") row[ColOrder] = UpperCase(value);
        else if (key == "MUSIC") row[ColMusic] = value;
        else if (key == "INCLUDESTAGE") row[ColIncludeStage] = value;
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
    auto cell = [&](int c) -> const std::string& {
        static const std::string empty;
        return static_cast<size_t>(c) < row.size() ? row[static_cast<size_t>(c)] : empty;
    };
    std::string out = cell(ColPath);
    if (!cell(ColStage).empty()) out += "," + cell(ColStage);
    else if (!cell(ColOrder).empty()) out += ",";
    if (!cell(ColOrder).empty()) out += ",ORDER=" + cell(ColOrder);
    if (!cell(ColMusic).empty()) out += ",MUSIC=" + cell(ColMusic);
    if (!cell(ColIncludeStage).empty()) out += ",INCLUDESTAGE=" + cell(ColIncludeStage);
    if (!cell(ColPath).empty()) out += ";" + cell(ColName);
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
            std::vector<std::string> row = GetChar(line);
            if (s.LoadRow >= chars.rowCount()) chars.setRowCount(s.LoadRow + 1);
            chars.rows[static_cast<size_t>(s.LoadRow)] = std::move(row);
            ++s.LoadRow;
        } else if (tag == "stages") {
            std::vector<std::string> row = GetStages(line);
            if (s.LoadRow >= stages.rowCount()) stages.setRowCount(s.LoadRow + 1);
            stages.rows[static_cast<size_t>(s.LoadRow)] = std::move(row);
            ++s.LoadRow;
        } else if (tag == "options") {
            GetOrder(v, line);
        }
    };
    // The reader takes the whole file in before it parses a line, so a read error leaves
    // the grids as they were.
    if (!ReadEngineFile(*path, rs)) return;
    for (auto [name, grid] : {std::pair{kRosterGrid, &chars}, std::pair{kStageGrid, &stages}}) {
        v.editGrid(name, [grid](Grid& g) {
            g.rows = std::move(grid->rows);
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
