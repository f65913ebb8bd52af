#include "formats/ini_document.h"

#include <algorithm>

#include "text/document.h"
#include "text/encoding.h"
#include "text/text.h"

namespace quarlen {

namespace {

bool Blank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

bool StartsUpper(std::string_view line, std::string_view prefix) {
    return line.size() >= prefix.size() && SameKey(line.substr(0, prefix.size()), prefix);
}

// Where the comment of a key line starts: the first ";" after `from` that is not inside
// double quotes (a quote that is never closed quotes nothing).
size_t CommentAt(std::string_view text, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == ';') return i;
        if (text[i] != '"') continue;
        size_t close = text.find('"', i + 1);
        if (close == std::string_view::npos) return text.find(';', i);
        i = close;
    }
    return std::string_view::npos;
}

// A number as the files write them ("-1", "1.00", ".5", "+3"), in one spelling: no sign
// for zero, no leading zeros, no trailing zeros after the point. Nothing for a non-number.
std::optional<std::string> NumberForm(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    size_t dot = s.find('.');
    std::string_view whole = s.substr(0, dot);
    std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    for (std::string_view part : {whole, fraction})
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    if (whole.empty() && fraction.empty()) return std::string("0");
    std::string out = negative ? "-" : "";
    out += whole.empty() ? "0" : std::string(whole);
    if (!fraction.empty()) out += "." + std::string(fraction);
    return out;
}

std::vector<std::string_view> Fields(std::string_view s) {
    std::vector<std::string_view> out;
    for (;;) {
        size_t comma = s.find(',');
        out.push_back(TrimView(s.substr(0, comma)));
        if (comma == std::string_view::npos) return out;
        s.remove_prefix(comma + 1);
    }
}

// A value never breaks its line.
std::string OneLine(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == '\r' || c == '\n' || c == '\x1A') c = ' ';
    return out;
}

}  // namespace

bool SameValue(std::string_view a, std::string_view b) {
    if (a == b) return true;
    std::vector<std::string_view> fa = Fields(a), fb = Fields(b);
    if (fa.size() != fb.size()) return false;
    for (size_t i = 0; i < fa.size(); ++i) {
        if (fa[i] == fb[i]) continue;
        std::optional<std::string> na = NumberForm(fa[i]), nb = NumberForm(fb[i]);
        if (!na || !nb || *na != *nb) return false;
    }
    return true;
}

FileEncoding DetectEncoding(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return FileEncoding::Utf8;
    bytes = bytes.substr(0, bytes.find('\x1A'));
    bool ascii = std::all_of(bytes.begin(), bytes.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return !ascii && IsUtf8(bytes) ? FileEncoding::Utf8 : FileEncoding::Windows1252;
}

IniDocument IniDocument::Parse(std::string_view bytes, const IniSyntax& syntax) {
    IniDocument doc;
    doc.syntax_ = &syntax;
    doc.encoding_ = DetectEncoding(bytes);
    DocumentSpans spans = SplitDocument(bytes);
    doc.bom_ = spans.bom;
    doc.tail_ = std::string(bytes.substr(spans.tail));
    doc.lines_.reserve(spans.lines.size());
    for (const LineSpan& s : spans.lines) {
        Line l;
        l.text = std::string(bytes.substr(s.begin, s.textEnd - s.begin));
        l.end = std::string(bytes.substr(s.textEnd, s.end - s.textEnd));
        doc.lines_.push_back(std::move(l));
    }
    doc.classify();
    return doc;
}

std::string IniDocument::Print() const {
    size_t size = (bom_ ? 3 : 0) + tail_.size();
    for (const Line& l : lines_) size += l.text.size() + l.end.size();
    std::string out;
    out.reserve(size);
    if (bom_) out += "\xEF\xBB\xBF";
    for (const Line& l : lines_) {
        out += l.text;
        out += l.end;
    }
    out += tail_;
    return out;
}

int IniDocument::headerIndex(std::string_view trimmed) const {
    if (trimmed.empty() || trimmed.front() != '[') return -1;  // every header is bracketed
    const auto& headers = syntax_->headers;
    for (size_t i = 0; i < headers.size(); ++i)
        if (StartsUpper(trimmed, headers[i].prefix)) return static_cast<int>(i);
    return -1;
}

int IniDocument::sectionOf(std::string_view tag) const {
    const auto& headers = syntax_->headers;
    for (size_t i = 0; i < headers.size(); ++i)
        if (headers[i].tag == tag) return static_cast<int>(i);
    return -1;
}

void IniDocument::classifyLine(Line& l, int section) const {
    l.kind = Kind::Other;
    l.section = static_cast<int16_t>(section);
    l.keyBegin = l.keyEnd = l.valueBegin = l.valueEnd = 0;
    if (section < 0 || syntax_->headers[static_cast<size_t>(section)].carried) return;
    std::string_view text = l.text;
    std::string_view trimmed = TrimView(text);
    if (trimmed.empty() || trimmed.front() == ';') return;
    size_t eq = text.find('=');
    size_t semi = text.find(';');
    if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) return;
    l.kind = Kind::Key;
    size_t kb = 0, ke = eq;
    while (kb < ke && Blank(text[kb])) ++kb;
    while (ke > kb && Blank(text[ke - 1])) --ke;
    size_t end = CommentAt(text, eq + 1);
    if (end == std::string_view::npos) end = text.size();
    size_t vb = eq + 1, ve = end;
    while (vb < ve && Blank(text[vb])) ++vb;
    while (ve > vb && Blank(text[ve - 1])) --ve;
    l.keyBegin = static_cast<uint32_t>(kb);
    l.keyEnd = static_cast<uint32_t>(ke);
    l.valueBegin = static_cast<uint32_t>(vb);
    l.valueEnd = static_cast<uint32_t>(ve);
}

void IniDocument::classify() {
    int section = -1;
    for (Line& l : lines_) {
        std::string_view trimmed = TrimView(l.text);
        int header = trimmed.empty() || trimmed.front() == ';' ? -1 : headerIndex(trimmed);
        if (header >= 0) {
            section = header;
            l.kind = Kind::Header;
            l.section = static_cast<int16_t>(header);
            l.keyBegin = l.keyEnd = l.valueBegin = l.valueEnd = 0;
            continue;
        }
        classifyLine(l, section);
    }
}

std::string_view IniDocument::tag(size_t line) const {
    int s = lines_[line].section;
    return s < 0 ? std::string_view()
                 : std::string_view(syntax_->headers[static_cast<size_t>(s)].tag);
}

std::string_view IniDocument::key(size_t line) const {
    const Line& l = lines_[line];
    return std::string_view(l.text).substr(l.keyBegin, l.keyEnd - l.keyBegin);
}

std::string_view IniDocument::value(size_t line) const {
    const Line& l = lines_[line];
    return std::string_view(l.text).substr(l.valueBegin, l.valueEnd - l.valueBegin);
}

bool IniDocument::hasComment(size_t line) const {
    const Line& l = lines_[line];
    return l.kind == Kind::Key && TrimView(std::string_view(l.text).substr(l.valueEnd)).size() > 0;
}

std::vector<size_t> IniDocument::findAll(std::string_view tag, std::string_view key) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Key && this->tag(i) == tag && SameKey(this->key(i), key))
            out.push_back(i);
    return out;
}

std::optional<size_t> IniDocument::find(std::string_view tag, std::string_view key) const {
    for (size_t i = lines_.size(); i-- > 0;)
        if (lines_[i].kind == Kind::Key && this->tag(i) == tag && SameKey(this->key(i), key))
            return i;
    return std::nullopt;
}

std::string IniDocument::ToProgram(std::string_view fileText) const {
    if (encoding_ != FileEncoding::Utf8) return std::string(fileText);
    return Utf8ToCp1252Exact(fileText).value_or(std::string(fileText));
}

std::optional<std::string> IniDocument::FromProgram(std::string_view text) const {
    if (NeedsUtf8(text)) {
        if (encoding_ == FileEncoding::Utf8) return std::string(text);
        return std::nullopt;
    }
    if (encoding_ == FileEncoding::Utf8) return Cp1252ToUtf8(text);
    return std::string(text);
}

std::string IniDocument::newLineEnd() const {
    for (const Line& l : lines_)
        if (!l.end.empty()) return l.end;
    return "\r\n";
}

bool IniDocument::setValue(size_t line, std::string_view value) {
    Line& l = lines_[line];
    if (l.kind != Kind::Key || SameValue(this->value(line), value)) return false;
    l.text.replace(l.valueBegin, l.valueEnd - l.valueBegin, OneLine(value));
    classifyLine(l, l.section);
    return true;
}

void IniDocument::insertLines(size_t at, std::vector<Line> added) {
    if (added.empty()) return;
    std::string end = newLineEnd();
    for (Line& l : added) l.end = end;
    // A last line without an end that gets lines after it is given one; lines added in the
    // middle all have one.
    if (at >= lines_.size()) {
        at = lines_.size();
        if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = end;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    classify();
}

bool IniDocument::setValue(std::string_view tag, std::string_view key, std::string_view value,
                           std::string_view header, bool blankBeforeNewSection) {
    if (std::optional<size_t> at = find(tag, key)) return setValue(*at, value);
    Line added;
    added.text = std::string(key) + "=" + OneLine(value);
    // After the last line of the section that holds something (its header when nothing).
    std::optional<size_t> last;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (this->tag(i) != tag) continue;
        std::string_view t = TrimView(lines_[i].text);
        if (lines_[i].kind != Kind::Other || (!t.empty() && t.front() != ';')) last = i;
    }
    if (last) {
        insertLines(*last + 1, {std::move(added)});
        return true;
    }
    if (header.empty()) {
        int s = sectionOf(tag);
        if (s < 0) return false;  // a key of no known section has nowhere to go
        header = syntax_->headers[static_cast<size_t>(s)].prefix;
    }
    std::vector<Line> block;
    if (blankBeforeNewSection && !lines_.empty() && !TrimView(lines_.back().text).empty())
        block.emplace_back();
    block.push_back(Line{std::string(header), "", Kind::Other, -1, 0, 0, 0, 0});
    block.push_back(std::move(added));
    insertLines(lines_.size(), std::move(block));
    return true;
}

bool IniDocument::removeKey(std::string_view tag, std::string_view key) {
    std::vector<size_t> found = findAll(tag, key);
    if (found.empty()) return false;
    bool changed = false;
    std::vector<Line> kept;
    kept.reserve(lines_.size());
    const bool openEnd = lines_.back().end.empty();
    size_t next = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (next < found.size() && found[next] == i) {
            ++next;
            if (hasComment(i)) {
                changed = setValue(i, "") || changed;
                kept.push_back(std::move(lines_[i]));
            } else {
                changed = true;
            }
            continue;
        }
        kept.push_back(std::move(lines_[i]));
    }
    lines_ = std::move(kept);
    if (openEnd && !lines_.empty()) lines_.back().end.clear();
    // Only key lines went: every other line is still in the section it was in.
    return changed;
}

std::vector<std::string> IniDocument::list(std::string_view tag,
                                           std::optional<std::string_view> headerAs) const {
    std::vector<std::string> out;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (this->tag(i) != tag) continue;
        if (lines_[i].kind == Kind::Header && headerAs)
            out.emplace_back(*headerAs);
        else
            out.emplace_back(TrimView(lines_[i].text));
    }
    return out;
}

bool IniDocument::setList(std::string_view tag, const std::vector<std::string>& now,
                          std::optional<std::string_view> headerAs) {
    std::vector<std::string> was = list(tag, headerAs);
    if (was == now) return false;
    std::vector<size_t> at;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (this->tag(i) == tag) at.push_back(i);
    auto fresh = [](const std::string& text) {
        return Line{OneLine(text), "", Kind::Other, -1, 0, 0, 0, 0};
    };
    if (at.empty()) {
        std::vector<Line> added;
        for (const std::string& l : now) added.push_back(fresh(l));
        insertLines(lines_.size(), std::move(added));
        return true;
    }
    // The lines at both ends that are still as read keep their bytes and their places; the
    // ones between take the new lines in their places, line for line, and what is left over
    // is added after them or goes. Every part of a section that comes twice stays where it is.
    const size_t w = was.size(), n = now.size();
    size_t head = 0;
    while (head < w && head < n && was[head] == now[head]) ++head;
    size_t foot = 0;
    while (foot < w - head && foot < n - head && was[w - 1 - foot] == now[n - 1 - foot]) ++foot;
    const size_t midWas = w - head - foot, midNow = n - head - foot;
    const size_t common = std::min(midWas, midNow);
    std::vector<bool> erased(lines_.size());
    for (size_t j = 0; j < common; ++j) {
        size_t k = head + j;
        if (was[k] != now[k]) lines_[at[k]].text = OneLine(now[k]);
    }
    for (size_t k = head + common; k < head + midWas; ++k) erased[at[k]] = true;
    // New lines go right after the list line before them, in the same part of the section.
    const size_t before = head + common;
    size_t insertBefore = before > 0 ? at[before - 1] + 1 : at[0];
    std::vector<Line> added;
    for (size_t k = head + common; k < head + midNow; ++k) added.push_back(fresh(now[k]));

    const bool openEnd = lines_.back().end.empty();
    const bool appended = !added.empty() && insertBefore >= lines_.size();
    const std::string end = newLineEnd();
    std::vector<Line> out;
    out.reserve(lines_.size() + added.size());
    for (size_t i = 0; i <= lines_.size(); ++i) {
        if (i == insertBefore)
            for (Line& l : added) out.push_back(std::move(l));
        if (i < lines_.size() && !erased[i]) out.push_back(std::move(lines_[i]));
    }
    lines_ = std::move(out);
    // Every line but the last ends; the last ends as the file's last line did, unless lines
    // were added after it.
    for (size_t i = 0; i + 1 < lines_.size(); ++i)
        if (lines_[i].end.empty()) lines_[i].end = end;
    if (!lines_.empty()) {
        if (appended)
            lines_.back().end = lines_.back().end.empty() ? end : lines_.back().end;
        else if (openEnd)
            lines_.back().end.clear();
    }
    classify();
    return true;
}

}  // namespace quarlen
