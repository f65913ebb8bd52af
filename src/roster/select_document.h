#pragma once
// select.def as it was read, and the save that writes it back with only the page's changes.
//
// A roster or stage row owns its own line and the comment and blank lines right above it;
// they travel with the row through every grid operation (the grid holds each row's source)
// and go when the row is deleted. A row still holding what its line gives keeps that line
// byte for byte; an edited row has only its changed fields rewritten in its line, so text
// the fields rule does not know stays. New rows are written in the writer's form. Headers,
// the lines before the first one, the [Options] lines and every comment that does not go
// with a row stay where they are.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/form_values.h"
#include "text/document.h"

namespace quarlen::roster {

inline constexpr size_t kNoLine = static_cast<size_t>(-1);

// The twenty match counts: arcade 1 to 10, then team 1 to 10.
using CountTexts = std::array<std::string, 20>;

// The fields of one [Characters] line as views into it, each trimmed, before the reader's
// conversions (the stage's "/" into "\", the order upper-cased):
//   entry[, stage][, KEY=value]... ;name
struct CharFields {
    std::string_view path, stage, order, music, include, name;
};
CharFields SplitCharLine(std::string_view line);

// Whether a row's cells are what its line reads as, so the line can stay as it is.
bool CharLineGives(std::string_view line, const std::vector<std::string>& row);
bool StageLineGives(std::string_view line, const std::vector<std::string>& row);

// The line rewritten so it reads as the row: only the fields that differ change, the rest
// of the line (spacing, unknown options, text the fields rule skips) stays.
std::string PatchCharLine(std::string_view line, const std::vector<std::string>& row);
std::string PatchStageLine(std::string_view line, const std::vector<std::string>& row);
// An [Options] count line with its value (after the first "=", up to a ";") replaced.
std::string PatchCountLine(std::string_view line, std::string_view value);

// The file as a load read it: its bytes, where its lines lie, and what the load learnt.
struct SelectDocument : GridSource {
    enum class Role : uint8_t { Kept, CharRow, StageRow };

    std::string bytes;
    DocumentSpans spans;
    std::vector<Role> roles;  // per line: a line some loaded row owns, or one kept in place
    std::vector<RowSource> charsLoaded, stagesLoaded;  // each grid's sources right after the load
    size_t firstHeader = kNoLine;                      // the first section header of the file
    size_t charsHeader = kNoLine;                      // the first [Characters] header
    size_t stagesHeader = kNoLine;                     // the first [ExtraStages] header
    size_t optionsEnd = kNoLine;  // the last line holding something in the last [Options]
    std::array<size_t, 2> countLine = {kNoLine, kNoLine};  // arcade, team: the line read
    CountTexts loadedCounts;                               // the match counts as the load left them

    explicit SelectDocument(std::string read);
    size_t lineCount() const { return spans.lines.size(); }
    std::string_view text(size_t line) const;
    std::string_view end(size_t line) const;
    // The line end a new line gets: the file's first, CR LF when it has none.
    std::string_view newLineEnd() const;
    // Marks the lines the grids' loaded rows own; called once the load is done.
    void noteRows();
};

// The file's text for the grids and counts as they stand now.
std::string SavedSelectText(const SelectDocument& s, const Grid& chars, const Grid& stages,
                            const CountTexts& counts);

}  // namespace quarlen::roster
