#pragma once
// The program's own settings file, rzk.cfg, as a document: line 1 the engine folder, line 2
// the caption language, line 3 the page line ("PAGESOFF=" and the codes of the pages
// switched off) and every line after it an addon entry; a file whose line 3 is not a page
// line holds its addons from line 3 on.
//
// The document keeps every byte: each line's own line end, a last line without one, a
// byte-order mark and a tail after an end-of-file character, and every line's text as it
// stands ("ing", " ING", codes this program does not know). Printing an unedited document
// gives its bytes back; an edit rewrites only the lines of what it changes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/document.h"

namespace quarlen::rzk {

// What the file says, each line's text as it stands.
struct Settings {
    std::string engineFolder;
    std::string language;
    std::optional<std::string> pages;  // line 3 when it is the page line
    std::vector<std::string> addons;
    friend bool operator==(const Settings&, const Settings&) = default;
};

// Whether a line is the page line.
bool IsPageLine(std::string_view line);

class Document {
  public:
    Document() = default;
    static Document Parse(std::string_view bytes);
    std::string print() const;

    Settings settings() const;
    size_t lineCount() const { return doc_.lines.size(); }

    // Each edit sets its lines to the text given, adding the lines before it that the file
    // lacks as empty lines. Setting what a line already holds changes nothing.
    void setEngineFolder(const std::string& line);
    void setLanguage(const std::string& line);
    // Makes line 3 the page line; in a file whose addons start on line 3 it is put before
    // them.
    void setPages(const std::string& line);
    // The addon lines, one per entry: lines that keep their entry keep their bytes.
    void setAddons(const std::vector<std::string>& addons);

  private:
    size_t firstAddon() const;
    void setLine(size_t index, const std::string& text);

    TextDocument doc_;
};

}  // namespace quarlen::rzk
