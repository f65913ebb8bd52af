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
#include <cstdint>
#include <optional>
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
    std::string file;  // "mugen.cfg": for messages
    std::vector<IniHeader> headers;
};

class IniDocument {
  public:
    enum class Kind : uint8_t { Other, Header, Key };
    struct Line {
        std::string text;  // without its line end
        std::string end;   // "\r\n", "\r", "\n", or "" for a last line without an end
        Kind kind = Kind::Other;
        int16_t section = -1;  // the header that opened the line's section (-1: before any)
        uint32_t keyBegin = 0, keyEnd = 0;      // key lines: the key as written
        uint32_t valueBegin = 0, valueEnd = 0;  // and the value, without blanks around it
    };

    IniDocument() = default;
    static IniDocument Parse(std::string_view bytes, const IniSyntax& syntax);
    std::string Print() const;

    const IniSyntax& syntax() const { return *syntax_; }
    FileEncoding encoding() const { return encoding_; }
    const std::vector<Line>& lines() const { return lines_; }
    size_t size() const { return lines_.size(); }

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
    // line before it when `blankBeforeNewSection`) when the file lacks it. False when
    // nothing changed.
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
    // Replaces a carried section's list. The lines still as read keep their bytes (those at
    // both ends, and line for line when the count is the same); a section the file lacks is
    // added at the end. False when the list is what the file has.
    bool setList(std::string_view tag, const std::vector<std::string>& now,
                 std::optional<std::string_view> headerAs = {});

    // The line end new lines get: the file's first, CR LF when it has none.
    std::string newLineEnd() const;

  private:
    void classify();  // finds each line's kind, section and spans
    void classifyLine(Line& l, int section) const;
    int headerIndex(std::string_view trimmed) const;
    int sectionOf(std::string_view tag) const;
    // Inserts lines before `at` (lines_.size(): at the end), then classifies again.
    void insertLines(size_t at, std::vector<Line> added);

    const IniSyntax* syntax_ = nullptr;
    FileEncoding encoding_ = FileEncoding::Windows1252;
    bool bom_ = false;
    std::string tail_;  // from a character 26 to the end, as read
    std::vector<Line> lines_;
};

// Whether two values are the same: the same text, or lists of the same length whose fields
// are the same text or the same number ("1" and "1.00", ".5" and "0.5").
bool SameValue(std::string_view a, std::string_view b);

// The encoding of a file's bytes.
FileEncoding DetectEncoding(std::string_view bytes);

}  // namespace quarlen
