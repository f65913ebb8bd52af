/*
 * Reads and edits the settings by line position in a TextDocument, filled by ParseDocument and
 * printed by SerializeDocument. Where the addons start is not stored: firstAddon looks at the
 * third line on each call, so settings and setAddons agree on it even after setPages has moved the
 * addons down. The setters compare first and assign only text that differs.
 */
#include "formats/rzk_cfg.h"

namespace quarlen::rzk {

namespace {

constexpr size_t kFolderLine = 0, kLanguageLine = 1, kPageLine = 2;

}  // namespace

// The mark counts wherever it stands in the line, in capitals only.
bool IsPageLine(std::string_view line) {
    return line.find("PAGESOFF=") != std::string_view::npos;
}

Document Document::Parse(std::string_view bytes) {
    Document d;
    d.doc_ = ParseDocument(bytes);
    return d;
}

std::string Document::print() const {
    return SerializeDocument(doc_);
}

size_t Document::firstAddon() const {
    bool pageLine = doc_.lines.size() > kPageLine && IsPageLine(doc_.lines[kPageLine].text);
    return pageLine ? kPageLine + 1 : kPageLine;
}

Settings Document::settings() const {
    Settings s;
    auto line = [&](size_t i) {
        return i < doc_.lines.size() ? doc_.lines[i].text : std::string();
    };
    s.engineFolder = line(kFolderLine);
    s.language = line(kLanguageLine);
    if (doc_.lines.size() > kPageLine && IsPageLine(doc_.lines[kPageLine].text))
        s.pages = doc_.lines[kPageLine].text;
    for (size_t i = firstAddon(); i < doc_.lines.size(); ++i)
        s.addons.push_back(doc_.lines[i].text);
    return s;
}

// Pads up to the index: on an empty document, index 1 adds two empty lines and fills the second.
void Document::setLine(size_t index, const std::string& text) {
    while (doc_.lines.size() <= index) doc_.InsertLine(doc_.lines.size(), "");
    doc_.lines[index].text = text;
}

void Document::setEngineFolder(const std::string& line) {
    if (!doc_.lines.empty() && doc_.lines[kFolderLine].text == line) return;
    setLine(kFolderLine, line);
}

void Document::setLanguage(const std::string& line) {
    if (doc_.lines.size() > kLanguageLine && doc_.lines[kLanguageLine].text == line) return;
    setLine(kLanguageLine, line);
}

void Document::setPages(const std::string& line) {
    if (doc_.lines.size() > kPageLine && IsPageLine(doc_.lines[kPageLine].text)) {
        if (doc_.lines[kPageLine].text != line) doc_.lines[kPageLine].text = line;
        return;
    }
    while (doc_.lines.size() < kPageLine) doc_.InsertLine(doc_.lines.size(), "");
    // The text must hold the page mark, or firstAddon will take this line for the first addon.
    doc_.InsertLine(kPageLine, line);
}

void Document::setAddons(const std::vector<std::string>& addons) {
    size_t first = firstAddon();
    while (doc_.lines.size() < first) doc_.InsertLine(doc_.lines.size(), "");
    size_t had = doc_.lines.size() - first;
    for (size_t i = 0; i < addons.size() && i < had; ++i)
        if (doc_.lines[first + i].text != addons[i]) doc_.lines[first + i].text = addons[i];
    if (addons.size() < had) doc_.EraseLines(first + addons.size(), had - addons.size());
    for (size_t i = had; i < addons.size(); ++i) doc_.InsertLine(doc_.lines.size(), addons[i]);
}

}  // namespace quarlen::rzk
