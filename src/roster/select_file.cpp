#include "roster/select_file.h"

#include <array>
#include <memory>
#include <string_view>

#include "app/captions.h"
#include "app/controls/roster.h"
#include "app/disk_check.h"
#include "app/document_file.h"
#include "app/program.h"
#include "formats/select_def.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/line_files.h"
#include "roster/roster_insert.h"
#include "roster/select_document.h"
#include "roster/select_page.h"
#include "text/text.h"

namespace quarlen::roster {

namespace {

// The roster file as the last complete load read it.
struct SelectKept {
    std::shared_ptr<const SelectSource> file;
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

// Sets the match counts of each list the file has; the others keep what they show.
void ShowMatchCounts(FormValues& v, const formats::SelectDef& doc) {
    for (bool arcade : {true, false}) {
        const auto mode = arcade ? formats::MatchMode::Arcade : formats::MatchMode::Team;
        if (!doc.matches(mode)) continue;
        std::array<std::string, 10> cells = MatchCells(doc, mode);
        for (int k = 1; k <= 10; ++k)
            v.setText(MatchEdit(arcade, k), cells[static_cast<size_t>(k - 1)]);
    }
}

}  // namespace

// A line is read by its fields, never by words found somewhere in it, so that names and
// paths holding "stage", "order" or "music" cannot invent values:
//   entry[, stage][, KEY=value]... ;name
std::vector<std::string> ReadCharacterLine(const std::string& line) {
    formats::CharacterFields f = formats::ReadCharacter(line);
    std::vector<std::string> row(kRosterCols);
    row[ColName] = f.name;
    row[ColStage] = ReplaceAll(f.stage, "/", "\\");
    row[ColOrder] = UpperCase(f.order);
    row[ColPath] = f.entry;
    row[ColMusic] = f.music;
    row[ColIncludeStage] = f.include;
    return row;
}

std::vector<std::string> ReadStageLine(const std::string& line) {
    formats::StageFields f = formats::ReadStage(line);
    std::vector<std::string> row(kStageCols);
    row[StageColPath] = ReplaceAll(UpperCase(f.path), "/", "\\");
    row[StageColName] = f.name;
    return row;
}

ControlId MatchEdit(bool arcade, int k) {
    return ControlId(MatchCounts(arcade)[static_cast<size_t>(k - 1)].edit);
}

void ReadMatchCounts(FormValues& v, const std::string& line) {
    ShowMatchCounts(v, formats::SelectDef::Parse("[Options]\r\n" + line));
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
    const Grid& chars = v.grid(ctl::RosterGrid);
    const Grid& stages = v.grid(ctl::StageGrid);
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(chars.rowCount() + stages.rowCount()) + 7);
    lines.push_back("[CHARACTERS]");
    for (int r = 0; r < chars.rowCount(); ++r) lines.push_back(CharacterLine(chars.rowCells(r)));
    lines.push_back("");
    lines.push_back("[EXTRASTAGES]");
    for (int r = 0; r < stages.rowCount(); ++r) lines.push_back(StageLine(stages.rowCells(r)));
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

std::optional<std::string> LoadRoster(Program& p) {
    ResolutionScope folders;  // each folder listed once for the whole operation
    FormValues& v = p.values();
    std::optional<std::string> path = SelectFilePath(p);
    if (!path || !FileExists(*path)) return std::nullopt;
    // The file is taken in whole before anything is shown, so a read error leaves the
    // grids as they were.
    auto kept = std::make_shared<SelectSource>(formats::SelectDef::Parse(ReadEngineFile(p, *path)));
    p.ext<SelectKept>().file.reset();
    const formats::SelectDef& doc = kept->doc;

    // Both grids are built aside and shown once at the end: a large roster must not
    // redraw the window once per line. Each row's source is its row in the document.
    // No cell is made here: each row shows its cells from its line in the document.
    auto build = [&doc](formats::SelectList list) {
        std::vector<RowSource> rows;
        rows.reserve(doc.rows(list).size());
        for (formats::RowId id : doc.rows(list)) rows.push_back(RowSource{id, id});
        return rows;
    };
    std::vector<RowSource> chars = build(formats::SelectList::Characters);
    std::vector<RowSource> stages = build(formats::SelectList::Stages);
    ShowMatchCounts(v, doc);
    kept->loadedCounts = Counts(v);
    for (auto [name, loaded] :
         {std::pair{ctl::RosterGrid, &chars}, std::pair{ctl::StageGrid, &stages}}) {
        auto* from = loaded;  // a structured binding cannot be captured before C++20 in clang
        v.editGrid(ControlId(name), [from, &kept](Grid& g) {
            g.load(kept, std::move(*from));
            g.fixedRows = 0;
            g.selected = 0;
        });
    }
    p.ext<SelectKept>().file = std::move(kept);
    return path;
}

void WriteSelectFile(Program& p, const std::string& path) {
    const FormValues& v = p.values();
    const std::shared_ptr<const SelectSource>& kept = p.ext<SelectKept>().file;
    if (!kept) {
        WriteLines(p.engineFolder(), path, SelectLines(v));
        return;
    }
    std::string text;
    try {
        text = SavedSelectText(*kept, v.grid(ctl::RosterGrid), v.grid(ctl::StageGrid), Counts(v));
    } catch (const RefusedText& e) {
        // Nothing is written: the file keeps what it had rather than a "?" in the field. The
        // field is named as the page shows it.
        const std::string field = FieldCaption(v, e.label(), e.label());
        throw IoError(path, "write (" +
                                Tr(v, "reason.text.encoding",
                                   {field, e.text(), Tr(v, "why.value.encoding")}) +
                                ")");
    }
    ReplaceEngineFile(p, path, text);
}

}  // namespace quarlen::roster
