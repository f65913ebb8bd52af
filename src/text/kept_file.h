#pragma once
// An engine file kept from its load to its save, so the save gives back every byte the
// player did not change.
//
// The load notes, for each key the page models, the lines it read that key from and what
// the page held once the load was done; for each carried section, the line each of its
// list lines came from; for each section, the last line that holds something. The save
// compares the page with what the load left there, rewrites the value part of the lines of
// changed keys, adds the keys the player set that the file lacks at the end of their
// section (a new section at the end of the file), replaces the lines of an edited list
// and writes everything else back untouched.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/document.h"
#include "text/text.h"

namespace quarlen {

inline constexpr size_t kNoLine = static_cast<size_t>(-1);

// A key line with its value replaced. The value is what follows the first "=" up to the
// first ";" (or the end), without the blanks around it: the key's spelling, the spacing
// around "=" and a trailing comment stay as they were.
std::string ReplaceValue(std::string_view line, std::string_view value);

// Edits planned against a document's line numbers and made in one pass, so a large file
// with a few changes is not shifted line by line. New lines get the file's own line end; a
// file that ended without a line end keeps ending so unless lines are added at its end.
class DocumentEdit {
  public:
    explicit DocumentEdit(const TextDocument& doc) : doc_(doc) {}

    void replace(size_t line, std::string text);  // the line keeps its line end
    void erase(size_t line);
    // Adds a line before the line `before` (the number of lines: at the end), after the lines
    // added there before. `kept` is an existing line, moved with its own line end.
    void insert(size_t before, std::string text);
    void insertKept(size_t before, const TextLine& kept);

    bool empty() const { return replaced_.empty() && erased_.empty() && inserted_.empty(); }
    const TextDocument& document() const { return doc_; }

    TextDocument apply() const;

  private:
    struct Insertion {
        size_t before;
        TextLine line;
        bool kept;
    };
    const TextDocument& doc_;
    std::unordered_map<size_t, std::string> replaced_;
    std::vector<bool> erased_;
    std::vector<Insertion> inserted_;
};

// Where one modelled key was read.
struct KeySource {
    std::vector<size_t> lines;  // every line of its section that names it, in file order
    size_t taken = kNoLine;     // the line the page's value was taken from
};

// Where one carried section's list lines came from.
struct CarriedSource {
    std::vector<size_t> lines;        // the document line of each list line
    std::vector<size_t> canonicalAt;  // list lines that hold `canonical` instead of the
    std::string canonical;            // file's own text (a header the reader respells)
};

// The file's bytes are kept as read, with where each line stands in them; the document is
// made from them only when a save has something to change.
struct KeptFile {
    std::string path;  // host path of the file read
    std::string bytes;
    // Per section tag: the last line of its last appearance that holds something (its
    // header when nothing follows it).
    std::unordered_map<std::string, size_t> sectionEnd;
    std::vector<KeySource> keys;      // by the format's key number
    std::vector<std::string> loaded;  // by key number: the page's value once loaded
    std::unordered_map<std::string, CarriedSource> carried;  // by list name

    // Keeps the bytes; their lines, as ParseDocument numbers them, are found when first asked
    // for (a save without changes never needs them).
    void keep(std::string read) {
        bytes = std::move(read);
        spans_.clear();
        spansFound_ = false;
    }
    size_t lineCount() const { return spans().size(); }
    std::string_view line(size_t i) const {
        return std::string_view(bytes).substr(spans()[i].start, spans()[i].size);
    }
    TextDocument document() const { return ParseDocument(bytes); }

    // The load's notes, with `line` the document line being read.
    void noteHeader(const std::string& tag, size_t line) { sectionEnd[tag] = line; }
    void noteLine(const std::string& tag, size_t line);
    void noteKey(size_t key, size_t line, bool taken);
    void noteCarried(const std::string& list, size_t line, const char* canonical = nullptr);

  private:
    struct Span {
        size_t start, size;
    };
    const std::vector<Span>& spans() const;
    mutable std::vector<Span> spans_;
    mutable bool spansFound_ = false;
};

// One key whose value the player changed.
struct KeyChange {
    size_t key;
    std::string tag;     // its section
    std::string header;  // the header of its section, for a file that lacks it
    std::string line;    // the line that adds it: the key, "=" and the value
    // The new value; nothing: its lines go (a value written as no line at all).
    std::optional<std::string> value;
};

// Plans the saves of keys on the file's document: the line the value was taken from gets
// the new value; a key the file lacks is added after the last line of its section, or in a
// new section at the end (after a blank line when `blankBeforeNewSection`, and the file does
// not end in one).
void PlanKeyChanges(const KeptFile& file, DocumentEdit& edit, const std::vector<KeyChange>& changes,
                    bool blankBeforeNewSection);

// Whether a carried section's list is still what the load put in it.
bool CarriedUnchanged(const KeptFile& file, const std::string& list,
                      const std::vector<std::string>& now);

// One carried list the player changed: its name and what its editor holds now.
struct ListChange {
    std::string name;
    const std::vector<std::string>* lines;
};

// The file's text with the changed keys and then the changed lists put in (keys first: a
// key added at the end of its section goes before a list that follows it).
std::string ChangedText(const KeptFile& file, const std::vector<KeyChange>& changes,
                        const std::vector<ListChange>& lists, bool blankBeforeNewSection);

// Plans the save of an edited list on the file's document: its lines in the file are
// replaced by the list's, the list lines that are still as read keep their bytes. A list the file
// did not have goes at the end of the file.
void PlanCarried(const KeptFile& file, DocumentEdit& edit, const std::string& list,
                 const std::vector<std::string>& now);

}  // namespace quarlen
