#pragma once
// select.def: the roster file. Its document (formats/select_def.h) fills the roster grid,
// the stage grid and the twenty match-count edits. A save over the file the page loaded
// applies the player's changes to that document (select_document.h); the writer's own form
// below serves a page that holds no load of the file.
#include <optional>
#include <string>
#include <vector>

#include "app/control_id.h"

namespace quarlen {
class Program;
class FormValues;
}  // namespace quarlen

namespace quarlen::roster {

// The six roster cells of one [Characters] line, in column order.
std::vector<std::string> ReadCharacterLine(const std::string& line);
// The two stage cells (name, path) of one [ExtraStages] line.
std::vector<std::string> ReadStageLine(const std::string& line);
// One [Options] line: fills the arcade or team match counts it names, class k from the
// list's field k (the tenth takes any fields beyond it).
void ReadMatchCounts(FormValues& v, const std::string& line);

// The match-count edits: arcade (true) or team, k = 1..10 (from the page's table).
ControlId MatchEdit(bool arcade, int k);

// One written line per roster row / stage row.
std::string CharacterLine(const std::vector<std::string>& row);
std::string StageLine(const std::vector<std::string>& row);
// The whole file in the writer's form.
std::vector<std::string> SelectLines(const FormValues& v);

// MugenDir + "data\" + the trimmed SysEditSelect, or nothing when that name leaves the
// engine folder.
std::optional<std::string> SelectFilePath(Program& p);

// Loads the roster file, if it exists, into the grids and the match counts; returns it.
std::optional<std::string> LoadRoster(Program& p);
// The roster file as read goes with each step that loads the roster, so an undone load puts
// the page and the file it was read from back together.
void KeepSelectFileWithLoads(Program& p);
// Rewrites the roster file `path`, the file of the page's complete load.
void WriteSelectFile(Program& p, const std::string& path);

}  // namespace quarlen::roster
