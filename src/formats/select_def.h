#pragma once
// select.def as a document: the roster file's lines, each kept as the bytes it was read
// from until an edit changes it, so printing gives back every byte nobody changed.
//
// What the document models: the rows of [Characters] (entry[, stage][, key=value]...;name),
// the rows of [ExtraStages] (path;name), the [Options] keys with the two match-count lists.
// Everything else (comments, blank lines, headers, the text before the first header, the
// spacing inside a line, each line's own end, a byte-order mark, the tail after a Ctrl-Z)
// is kept as it stands.
//
// Edits follow what a careful hand edit does:
//  - deleting a row removes its line only; comment and blank lines stay;
//  - a comment line directly above a row (no blank line between, not right under a section
//    header) moves with the row when rows are reordered; any other line stays in place;
//  - a new row goes above the carried comments of the row it is put before, so an insert at
//    the top of a list lands below the block that stays there; into an empty list it goes
//    below the comments right under the section's header;
//  - setting a field rewrites only that field's text, and a value equal to the one there
//    (blanks around it, letter case where the engine ignores it, 1 and 1.00) writes nothing;
//  - a match count changes only its own field: a short list stays short, empty fields stay;
//  - new lines take the file's own line end and, where the file's rows write their keys in
//    small letters, small-letter keys;
//  - text is written in the file's encoding; what the encoding cannot hold is refused (a
//    file of ASCII alone has no encoding yet: text beyond Windows-1252 makes it UTF-8).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quarlen::formats {

// How the file's text is written: UTF-8 when it starts with a byte-order mark or every byte
// above 127 is part of a UTF-8 sequence, Windows-1252 otherwise (Shift-JIS or other bytes
// then stay as they are, since a line nobody edits is written back as read).
enum class TextEncoding : uint8_t { Windows1252, Utf8 };
TextEncoding DetectEncoding(std::string_view bytes);

enum class SelectList : uint8_t { Characters, Stages };
enum class CharField : uint8_t { Entry, Stage, Order, Music, IncludeStage, Name };
enum class StageField : uint8_t { Path, Name };
enum class MatchMode : uint8_t { Arcade, Team };

// The name a field goes by in messages ("order", "includestage", "name").
std::string_view FieldName(CharField f);
std::string_view FieldName(StageField f);

// A text the file's encoding cannot hold; `field` names where it was to go.
class UnencodableText : public std::runtime_error {
  public:
    UnencodableText(std::string field, std::string text)
        : std::runtime_error("'" + text + "' cannot be written in this file's encoding (" + field +
                             ")"),
          field_(std::move(field)),
          text_(std::move(text)) {}
    const std::string& field() const { return field_; }
    const std::string& text() const { return text_; }

  private:
    std::string field_, text_;
};

// The fields of a [Characters] line as views into it, each without the blanks around it;
// the last of repeated keys is the one read, unknown keys and further plain fields are kept
// in the line but not read. The first ";" starts the name.
struct CharacterFields {
    std::string_view entry, stage, order, music, include, name;
};
CharacterFields ReadCharacter(std::string_view line);

// A [ExtraStages] line: the path before the first ";" (trimmed), and the name after it as
// written (the whole line, trimmed, when there is no ";").
struct StageFields {
    std::string_view path, name;
};
StageFields ReadStage(std::string_view line);

// The values of a new row, as text in the program's UTF-8.
struct NewCharacter {
    std::string entry, stage, order, music, include, name;
};
struct NewStage {
    std::string path, name;
};

// A row keeps its id from the load (or its insertion) through every edit.
using RowId = uint32_t;

class SelectDef {
  public:
    static SelectDef Parse(std::string bytes);
    std::string Print() const;
    // The printed file without a copy: the bytes read while nothing is edited, else the file
    // put together in `scratch` (whose room is reused) and returned from there.
    const std::string& Printed(std::string& scratch) const;
    // No edit has been made: Print gives the bytes read.
    bool unchanged() const { return edits_ == 0; }

    TextEncoding encoding() const { return encoding_; }
    // File bytes as UTF-8, and UTF-8 as file bytes (nothing for what the file cannot hold).
    std::string decode(std::string_view raw) const;
    std::optional<std::string> encode(std::string_view utf8) const;

    // The rows of a list in file order (over every section of that list).
    const std::vector<RowId>& rows(SelectList list) const {
        return list == SelectList::Characters ? chars_ : stages_;
    }
    bool hasRow(RowId id) const;
    // The list a row belongs to (the row must be there).
    SelectList listOf(RowId id) const;
    std::string_view rowText(RowId id) const;  // file bytes
    CharacterFields character(RowId id) const { return ReadCharacter(rowText(id)); }
    StageFields stage(RowId id) const { return ReadStage(rowText(id)); }

    // The text of a match-count line's value (after "=" up to a ";", without the blanks around
    // it); nothing when the file has no such line.
    std::optional<std::string_view> matchList(MatchMode mode) const;
    // The fields of a match-count line's value (the text after "=" up to a ";", without the
    // blanks around it), split at ","; nothing when the file has no such line.
    std::optional<std::vector<std::string_view>> matches(MatchMode mode) const;

    // Edits. Each changes the fewest bytes; a value given as UTF-8 that the file's
    // encoding cannot hold throws UnencodableText before anything changes.
    void erase(RowId id);
    // Erases several rows in one pass (a row named twice goes once); an id of no row throws
    // before anything changes.
    void erase(const std::vector<RowId>& ids);
    // `order` is the list's rows in their new order (the same ids).
    void reorder(SelectList list, const std::vector<RowId>& order);
    // Puts a new row before the list's row `at` (at == the row count: after the last).
    RowId insert(size_t at, const NewCharacter& row);
    RowId insert(size_t at, const NewStage& row);
    // Sets one field; false when the value is the one already there.
    bool set(RowId id, CharField field, std::string_view utf8);
    bool set(RowId id, StageField field, std::string_view utf8);
    // Sets the match count of class `index` (0 for order 1); with `toEnd` the value replaces
    // every field from `index` on (a tail beyond ten fields).
    bool setMatch(MatchMode mode, size_t index, std::string_view utf8, bool toEnd = false);

    // For tests and the fuzzer: each line's text (file bytes), in order.
    size_t lineCount() const { return lines_.size(); }
    std::string_view lineText(size_t i) const;

  private:
    enum class Kind : uint8_t { Blank, Comment, Header, Row, Key, Other };
    enum class Section : uint8_t { None, Characters, Stages, Options };
    static constexpr uint32_t kNoRow = UINT32_MAX;
    static constexpr uint32_t kNoLine = UINT32_MAX;  // a row erased
    struct Line {
        uint32_t begin = 0, textEnd = 0, end = 0;  // its text and its end: in the bytes read,
        bool made = false;                         // or, once made or edited, in made_
        bool marked = false;                       // seen, while a reorder checks its rows
        Kind kind = Kind::Other;
        Section section = Section::None;
        RowId row = kNoRow;
    };

    static Section headerOf(std::string_view t);
    // Works out how the rows spell their keys, from the first few rows that name one, as
    // read: each edit calls it before it changes anything, and only the first does the work.
    void learnKeys();
    void printInto(std::string& out) const;
    const char* base(const Line& l) const;
    std::string_view text(const Line& l) const;
    std::string_view end(const Line& l) const;
    std::string_view newLineEnd() const;
    // Gives a line the text `write(Appender&, old text)` writes, in made_; `room` is the most
    // it writes.
    template <class Write>
    void rewriteLine(size_t line, size_t room, Write&& write);
    // A new line is written straight into made_: beginLine makes room for `size` bytes of
    // text and its end, the caller appends the text, endLine adds the file's line end.
    void beginLine(Line& l, size_t size);
    void endLine(Line& l);
    // A new line of a section, with the file's line end.
    Line madeLine(std::string_view text, Kind kind, Section section);
    // Puts a line in at `at`; the rows and counts below it move down with their lines.
    void insertLineAt(size_t at, const Line& line);
    void eraseRows(std::span<const RowId> ids);
    size_t lineOf(RowId id) const;
    size_t blockStart(size_t rowLine) const;
    size_t insertAt(SelectList list, size_t at);
    // Puts a made line in as a new row of the list, before its row `at`.
    RowId insertRow(SelectList list, size_t at, Line row);
    size_t matchLine(MatchMode mode) const;
    // The file's form of a field's text: `utf8` itself when it is ASCII, else the bytes put
    // in `hold`. A file that holds only ASCII (and no byte above 127 written since) takes
    // text Windows-1252 lacks as UTF-8, and is UTF-8 from then on.
    std::string_view encodeField(std::string_view field, std::string_view utf8, std::string& hold);

    std::shared_ptr<const std::string> bytes_;
    const char* read_ = nullptr;  // bytes_'s text, which every copy shares
    bool bom_ = false;
    size_t tail_ = 0;
    TextEncoding encoding_ = TextEncoding::Windows1252;
    bool ascii_ = false;  // no byte above 127 in the file read or in what edits wrote
    std::vector<Line> lines_;
    std::string made_;  // the text and end of every line an edit made or changed, one after another
    std::vector<RowId> chars_, stages_;
    std::vector<uint32_t> lineOfRow_;  // by row id; kNoLine for a row erased
    // The line of each match count read, or npos.
    std::array<size_t, 2> matchLines_{std::string::npos, std::string::npos};
    RowId nextRow_ = 0;
    std::string newEnd_;         // the line end new lines get: the file's first, else CR LF
    bool lowerKeys_ = false;     // the rows write their keys in small letters
    bool keysLearnt_ = false;    // lowerKeys_ is worked out
    bool upperHeaders_ = false;  // the headers are in capitals ([CHARACTERS])
    unsigned edits_ = 0;
};

}  // namespace quarlen::formats
