#pragma once
// The roster file as the page loaded it, and the save that applies the page's changes to it
// as edits of its document (formats/select_def.h).
//
// Each grid row loaded from the file carries its row's id in the document as its source
// (RowSource::line), so every grid operation (move, delete, insert, sort, several rows at
// once) keeps the link. A save compares the grids with the loaded document: rows gone are
// deleted, the rest put in the grid's order, rows without a source inserted where they
// stand, and of each kept row the player changed (Grid::changed) only the fields whose cells
// changed are set; a row nobody changed is left as its line stands. A save without changes
// gives the file's bytes back.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form_values.h"
#include "formats/select_def.h"

namespace quarlen::roster {

// The twenty match counts: arcade 1 to 10, then team 1 to 10.
using CountTexts = std::array<std::string, 20>;

// The file as loaded, shared by both grids: a row of either shows its cells from its line.
struct SelectSource : GridSource {
    formats::SelectDef doc;
    CountTexts loadedCounts;  // the match counts as the load left them
    explicit SelectSource(formats::SelectDef d) : doc(std::move(d)) {}
    std::vector<std::string> cells(const RowSource& row, int cols) const override;
    std::string cell(const RowSource& row, int col) const override;
};

// The cells a row of the document shows (program text: Windows-1252), all or one.
std::vector<std::string> CharacterCells(const formats::SelectDef& doc, formats::RowId id);
std::vector<std::string> StageCells(const formats::SelectDef& doc, formats::RowId id);
std::string CharacterCell(const formats::SelectDef& doc, formats::RowId id, int col);
std::string StageCell(const formats::SelectDef& doc, formats::RowId id, int col);
// The match counts a count line's fields give, one per class: the tenth takes the rest.
std::array<std::string, 10> MatchCells(const formats::SelectDef& doc, formats::MatchMode mode);

// A text typed into the Select page that the file's encoding cannot hold. `label` is the
// control whose caption names the field (a grid column's header, a match count's label);
// `text` is what was typed, in UTF-8.
class RefusedText : public std::runtime_error {
  public:
    RefusedText(std::string label, std::string text)
        : std::runtime_error("'" + text + "' cannot be written in this file's encoding (" + label +
                             ")"),
          label_(std::move(label)),
          text_(std::move(text)) {}
    const std::string& label() const { return label_; }
    const std::string& text() const { return text_; }

  private:
    std::string label_, text_;
};

// The file's bytes with the grids and counts as they stand now. Throws RefusedText for a
// text the file cannot hold; nothing is saved then.
std::string SavedSelectText(const SelectSource& s, const Grid& chars, const Grid& stages,
                            const CountTexts& counts);

}  // namespace quarlen::roster
