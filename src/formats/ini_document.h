#pragma once
// An INI-like engine file (mugen.cfg, system.def, fight.def) as a document: its sections,
// its key lines and every other line, each with its own bytes and line end, so that
// Print(Parse(bytes)) gives the bytes back and an edit changes only what it names.
//
// A line is read as the engine's readers read it: trimmed; a line that is empty or starts
// with ";" is a comment; a line whose upper-cased start is one of the syntax's headers
// opens that section (the first header that matches, compared over its own length); in a
// carried section every other line belongs to the section's list; elsewhere a line with
// "=" before any ";" is a key line. A key is the text before the first "=", trimmed and
// compared in upper case; its value is the text after "=" up to the first ";" that is not
// inside double quotes, without the blanks around it. The last line of a key in a section
// is the one the engine keeps.
//
// The writer's policy: a value is rewritten in place, between the blanks around it, so the
// key's spelling, the spacing around "=" and a comment after the value stay; a value equal
// to the one written (as text, or as numbers: "1" and "1.00", "-1,1" and "-1.0,1") is not
// written at all; a key the file lacks goes after the last line of its section that holds
// something, a section the file lacks at the end of the file; new lines take the file's
// own line end; a key removed keeps its line when a comment stands behind it; lines are
// never reordered.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarlen {

enum class FileEncoding {
    Windows1252,  // the engine's own: one byte a character (Shift-JIS bytes are kept as read)
    Utf8,         // a byte-order mark, or non-ASCII bytes that are all valid UTF-8
};

struct IniHeader {
    std::string prefix;    // upper case, brackets included; compared over its own length
    std::string tag;       // the section it opens
    bool carried = false;  // its lines are a list written back line for line
};

// The headers a file's readers recognise, tried in order.
struct IniSyntax {
    IniSyntax(std::string file, std::vector<IniHeader> headers);

    std::string file;  // "mugen.cfg": for messages
    std::vector<IniHeader> headers;
    // Indexes of the headers, made once, as a bit for each of the first 64: by the byte after
    // the bracket (upper case), the headers a line that has it there may open; by a byte, the
    // headers whose tag starts with it.
    std::array<uint64_t, 256> bySecondByte{};
    std::array<uint64_t, 256> byTagStart{};
};

class IniDocument {
  public:
    enum class Kind : uint8_t { Other, Header, Key };
    // A line's end: "\n", "\r\n", "\r", or none for a last line without one.
    enum class End : uint8_t { None, Lf, CrLf, Cr };
    // A line is a span of text, in the file's bytes or (once edited) in the document's own
    // store of edited text; reading a file makes no string per line.
    struct Line {
        uint32_t begin = 0, length = 0;  // the text, without its line end
        Kind kind = Kind::Other;
        End end = End::None;
        bool edited = false;   // the text is in the store of edited text
        int16_t section = -1;  // the header that opened the line's section (-1: before any)
        uint32_t keyBegin = 0, keyEnd = 0;      // key lines: the key as written
        uint32_t valueBegin = 0, valueEnd = 0;  // and the value, without blanks around it
    };

    IniDocument() = default;
    static IniDocument Parse(std::string bytes, const IniSyntax& syntax);
    std::string Print() const;
    // What Print gives, without a copy for a document nobody edited (the bytes it was read
    // from); an edited one is put together in `scratch`.
    const std::string& Printed(std::string& scratch) const;
    // Whether no edit was made since the document was read (or settled).
    bool unchanged() const { return !changed_; }
    // Takes `printed`, what Print gave, as the bytes the document was read from: every line
    // is a span of them again and the edits are forgotten, so the document prints as those
    // bytes without putting them together again. Throws std::logic_error for other bytes.
    void Settle(std::string printed);

    const IniSyntax& syntax() const { return *syntax_; }
    FileEncoding encoding() const { return encoding_; }
    const std::vector<Line>& lines() const { return lines_; }
    size_t size() const { return lines_.size(); }

    // A line's text without its end, and its end.
    std::string_view text(size_t line) const { return text(lines_[line]); }
    std::string_view end(size_t line) const;
    // The section tag of a line (empty before the first header), a key line's key as
    // written and its value as written.
    std::string_view tag(size_t line) const;
    std::string_view key(size_t line) const;
    std::string_view value(size_t line) const;
    // Whether a key line has a comment behind its value.
    bool hasComment(size_t line) const;

    // The line of a key in a section: its last one. Nothing when the section lacks it.
    std::optional<size_t> find(std::string_view tag, std::string_view key) const;
    // Every line of a key in a section, in file order.
    std::vector<size_t> findAll(std::string_view tag, std::string_view key) const;

    // Text between the file and the program: the program holds Windows-1252 text (or UTF-8
    // for a text with characters Windows-1252 lacks). ToProgram gives the program's form of
    // text read from the file; FromProgram the file's form of a program text, nothing when
    // the file's encoding cannot hold one of its characters.
    std::string ToProgram(std::string_view fileText) const;
    std::optional<std::string> FromProgram(std::string_view text) const;

    // Sets a key line's value (file bytes). False when it already held it: nothing written.
    bool setValue(size_t line, std::string_view value);
    // Sets a key of a section, adding its line (and the section, with `header` and a blank
    // line before it when `blankBeforeNewSection`) when the file lacks it. A new key is
    // spelt the way the file writes its keys: in small letters, or with a capital first
    // letter, when the section's keys (or, in a section with none, the file's) are written
    // so. False when nothing changed.
    bool setValue(std::string_view tag, std::string_view key, std::string_view value,
                  std::string_view header = {}, bool blankBeforeNewSection = true);
    // Removes a key from its section: its lines go, except a line with a comment behind the
    // value, which keeps the comment with an empty value. False when nothing changed.
    bool removeKey(std::string_view tag, std::string_view key);

    // A carried section's list as its readers take it: every line of each of its parts, from
    // its header to the next header, trimmed. `headerAs` stands for the header lines when the
    // readers put their own spelling in the list.
    std::vector<std::string> list(std::string_view tag,
                                  std::optional<std::string_view> headerAs = {}) const;
    // The same list in `out`, in the room it already has.
    void list(std::string_view tag, std::vector<std::string>& out,
              std::optional<std::string_view> headerAs = {}) const;
    // The lists of several carried sections, in one walk over the lines: the i-th is
    // list(wanted[i].tag, wanted[i].headerAs).
    struct ListWanted {
        std::string_view tag;
        std::optional<std::string_view> headerAs;
    };
    std::vector<std::vector<std::string>> lists(const std::vector<ListWanted>& wanted) const;
    // Replaces a carried section's list. The lines still as read keep their bytes (those at
    // both ends, and line for line when the count is the same); a section the file lacks is
    // added at the end. False when the list is what the file has.
    bool setList(std::string_view tag, const std::vector<std::string>& now,
                 std::optional<std::string_view> headerAs = {});

    // The line end new lines get: the file's first, CR LF when it has none.
    std::string_view newLineEnd() const;

  private:
    std::string_view text(const Line& l) const {
        const std::string& store = l.edited ? edits_ : *bytes_;
        return std::string_view(store.data() + l.begin, l.length);
    }
    End newEnd() const;
    // Puts the lines together in `out`, as Print gives them, in the room it already has.
    void putTogether(std::string& out) const;
    // Classifies the lines from `from` on; with `settledFrom`, it stops at the first line from
    // there on whose section cannot have changed (a header, or a line already in the section
    // reached).
    void classifyFrom(size_t from, size_t settledFrom = static_cast<size_t>(-1));
    void classifyLine(Line& l, int section) const;
    int headerIndex(std::string_view trimmed) const;
    // The headers of a tag, as a bit for each.
    uint64_t sectionsOf(std::string_view tag) const;
    // Gives a line new text, its parts put together in the store of edited text (a part may
    // be a view into the store); a line end inside it becomes a blank.
    void setText(Line& l, std::initializer_list<std::string_view> parts);
    // A line of new text, with the file's line end.
    Line newLine(std::initializer_list<std::string_view> parts);
    // Inserts lines before `at` (lines_.size(): at the end), then classifies them.
    void insertLines(size_t at, std::span<const Line> added);
    // Inserts lines of new text before `at` (lines_.size(): at the end), each with the file's
    // line end, without classifying them.
    void insertTexts(size_t at, std::span<const std::string> texts);
    // The case a new key of these sections is put in: the one their keys are written in, or
    // the file's keys when they have none.
    enum class KeyCase : uint8_t { AsGiven, Small, Capitalised };
    KeyCase keyCase(uint64_t sections) const;
    // Puts the first `length` bytes of a new line's text in a key case.
    void respell(const Line& l, size_t length, KeyCase style);

    const IniSyntax* syntax_ = nullptr;
    FileEncoding encoding_ = FileEncoding::Windows1252;
    bool bom_ = false;
    bool changed_ = false;  // an edit was made: Print puts the lines together
    uint32_t tail_ = 0;     // where the tail from a character 26 starts in the bytes read
    std::shared_ptr<const std::string> bytes_;  // the bytes read, shared by every copy
    std::string edits_;                         // the text of every line an edit made or changed
    std::vector<Line> lines_;
};

// Whether two values are the same: the same text, or lists of the same length whose fields
// are the same text or the same number ("1" and "1.00", ".5" and "0.5").
bool SameValue(std::string_view a, std::string_view b);

// The encoding of a file's bytes.
FileEncoding DetectEncoding(std::string_view bytes);

}  // namespace quarlen
