#include "formats/ini_document.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "formats/scan.h"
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

bool In(const IniDocument::Line& l, uint64_t sections) {
    return l.section >= 0 && ((sections >> l.section) & 1) != 0;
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
    // The ASCII start says nothing: only the rest is checked.
    const size_t high = formats::FirstHighByte(bytes);
    return high < bytes.size() && IsUtf8(bytes.substr(high)) ? FileEncoding::Utf8
                                                             : FileEncoding::Windows1252;
}

IniDocument IniDocument::Parse(std::string bytes, const IniSyntax& syntax) {
    if (bytes.size() >= UINT32_MAX) throw std::length_error(syntax.file + ": file too large");
    if (syntax.headers.size() > 64) throw std::logic_error(syntax.file + ": too many headers");
    IniDocument doc;
    doc.syntax_ = &syntax;
    doc.encoding_ = DetectEncoding(bytes);
    auto owned = std::make_shared<const std::string>(std::move(bytes));
    doc.bytes_ = owned;
    const std::string_view all(*owned);
    const TextFrame frame = FrameOf(all);
    const size_t start = frame.start;
    doc.bom_ = frame.bom;
    doc.tail_ = static_cast<uint32_t>(frame.tail);
    const std::string_view body = frame.body(all);
    doc.lines_.reserve(formats::CountByte(body, '\n') + 1);
    int section = -1;
    ForEachLineSpan(body, [&](size_t begin, size_t textEnd, size_t end) {
        Line l;
        l.begin = static_cast<uint32_t>(start + begin);
        l.length = static_cast<uint32_t>(textEnd - begin);
        l.end = end == textEnd          ? End::None
                : body[textEnd] == '\n' ? End::Lf
                : end - textEnd == 2    ? End::CrLf
                                        : End::Cr;
        // Only a line whose first non-blank byte is "[" can be a header.
        size_t first = begin;
        while (first < textEnd && Blank(body[first])) ++first;
        int header = first < textEnd && body[first] == '['
                         ? doc.headerIndex(TrimView(body.substr(first, textEnd - first)))
                         : -1;
        if (header >= 0) {
            section = header;
            l.kind = Kind::Header;
            l.section = static_cast<int16_t>(header);
        } else {
            doc.classifyLine(l, section);
        }
        doc.lines_.push_back(l);
    });
    return doc;
}

std::string_view IniDocument::end(size_t line) const {
    switch (lines_[line].end) {
        case End::None:
            break;
        case End::Lf:
            return "\n";
        case End::CrLf:
            return "\r\n";
        case End::Cr:
            return "\r";
    }
    return {};
}

std::string IniDocument::Print() const {
    if (!bytes_) return {};
    if (!changed_) return *bytes_;
    const std::string_view tail = std::string_view(*bytes_).substr(tail_);
    size_t size = (bom_ ? 3 : 0) + tail.size();
    for (const Line& l : lines_) size += l.length + 2;
    std::string out;
    out.reserve(size);
    if (bom_) out += "\xEF\xBB\xBF";
    for (size_t i = 0; i < lines_.size(); ++i) {
        out += text(lines_[i]);
        out += end(i);
    }
    out += tail;
    return out;
}

const std::string& IniDocument::Printed(std::string& scratch) const {
    if (bytes_ && !changed_) return *bytes_;
    scratch = Print();
    return scratch;
}

void IniDocument::Settle(std::string printed) {
    if (!bytes_) return;
    const std::string_view tail = std::string_view(*bytes_).substr(tail_);
    size_t at = bom_ ? 3 : 0;
    if (std::string_view(printed).substr(0, at) != std::string_view("\xEF\xBB\xBF").substr(0, at))
        throw std::logic_error(syntax_->file + ": settled on other bytes");
    std::vector<uint32_t> begins;
    begins.reserve(lines_.size());
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (std::string_view(printed).substr(at, lines_[i].length) != text(i))
            throw std::logic_error(syntax_->file + ": settled on other bytes");
        begins.push_back(static_cast<uint32_t>(at));
        at += lines_[i].length + end(i).size();
    }
    if (at + tail.size() != printed.size() || std::string_view(printed).substr(at) != tail)
        throw std::logic_error(syntax_->file + ": settled on other bytes");
    for (size_t i = 0; i < lines_.size(); ++i) {
        lines_[i].begin = begins[i];
        lines_[i].edited = false;
    }
    tail_ = static_cast<uint32_t>(at);
    bytes_ = std::make_shared<const std::string>(std::move(printed));
    edits_ = std::string();
    changed_ = false;
}

int IniDocument::headerIndex(std::string_view trimmed) const {
    if (trimmed.empty() || trimmed.front() != '[') return -1;  // every header is bracketed
    // Most lines that open with "[" open a section the syntax does not know (a background's
    // element): the letter after the bracket turns nearly all of them away at once.
    const char second = trimmed.size() > 1 ? Upper(trimmed[1]) : '\0';
    const auto& headers = syntax_->headers;
    for (size_t i = 0; i < headers.size(); ++i) {
        const std::string& prefix = headers[i].prefix;
        const size_t n = prefix.size();
        if (n > trimmed.size() || (n > 1 && Upper(prefix[1]) != second)) continue;
        size_t k = 0;
        while (k < n && Upper(trimmed[k]) == Upper(prefix[k])) ++k;
        if (k == n) return static_cast<int>(i);
    }
    return -1;
}

uint64_t IniDocument::sectionsOf(std::string_view tag) const {
    uint64_t mask = 0;
    const auto& headers = syntax_->headers;
    for (size_t i = 0; i < headers.size(); ++i)
        if (headers[i].tag == tag) mask |= uint64_t{1} << i;
    return mask;
}

void IniDocument::classifyLine(Line& l, int section) const {
    l.kind = Kind::Other;
    l.section = static_cast<int16_t>(section);
    l.keyBegin = l.keyEnd = l.valueBegin = l.valueEnd = 0;
    if (section < 0 || syntax_->headers[static_cast<size_t>(section)].carried) return;
    std::string_view text = this->text(l);
    size_t first = 0;
    while (first < text.size() && Blank(text[first])) ++first;
    if (first == text.size() || text[first] == ';') return;
    size_t eq = text.find('=', first);
    if (eq == std::string_view::npos) return;
    if (text.substr(first, eq - first).find(';') != std::string_view::npos) return;
    l.kind = Kind::Key;
    size_t kb = first, ke = eq;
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

void IniDocument::classifyFrom(size_t from, size_t settledFrom) {
    int section = from == 0 ? -1 : lines_[from - 1].section;
    for (size_t i = from; i < lines_.size(); ++i) {
        Line& l = lines_[i];
        if (i >= settledFrom && (l.kind == Kind::Header || l.section == section)) break;
        int header = headerIndex(TrimView(text(l)));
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

void IniDocument::setText(Line& l, std::string_view text) {
    // `text` may be a view into the store itself: it is copied before the store grows.
    std::string copy(text);
    if (edits_.size() + copy.size() >= UINT32_MAX) throw std::length_error("edited text too large");
    l.begin = static_cast<uint32_t>(edits_.size());
    l.length = static_cast<uint32_t>(copy.size());
    l.edited = true;
    edits_ += copy;
    changed_ = true;
}

IniDocument::End IniDocument::newEnd() const {
    for (const Line& l : lines_)
        if (l.end != End::None) return l.end;
    return End::CrLf;
}

IniDocument::Line IniDocument::newLine(std::string_view text) {
    Line l;
    setText(l, OneLine(text));
    l.end = newEnd();
    return l;
}

std::string_view IniDocument::newLineEnd() const {
    switch (newEnd()) {
        case End::Lf:
            return "\n";
        case End::Cr:
            return "\r";
        default:
            return "\r\n";
    }
}

std::string_view IniDocument::tag(size_t line) const {
    int s = lines_[line].section;
    return s < 0 ? std::string_view()
                 : std::string_view(syntax_->headers[static_cast<size_t>(s)].tag);
}

std::string_view IniDocument::key(size_t line) const {
    const Line& l = lines_[line];
    return text(l).substr(l.keyBegin, l.keyEnd - l.keyBegin);
}

std::string_view IniDocument::value(size_t line) const {
    const Line& l = lines_[line];
    return text(l).substr(l.valueBegin, l.valueEnd - l.valueBegin);
}

bool IniDocument::hasComment(size_t line) const {
    const Line& l = lines_[line];
    return l.kind == Kind::Key && !TrimView(text(l).substr(l.valueEnd)).empty();
}

std::vector<size_t> IniDocument::findAll(std::string_view tag, std::string_view key) const {
    const uint64_t sections = sectionsOf(tag);
    std::vector<size_t> out;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Key && In(lines_[i], sections) && SameKey(this->key(i), key))
            out.push_back(i);
    return out;
}

std::optional<size_t> IniDocument::find(std::string_view tag, std::string_view key) const {
    const uint64_t sections = sectionsOf(tag);
    for (size_t i = lines_.size(); i-- > 0;)
        if (lines_[i].kind == Kind::Key && In(lines_[i], sections) && SameKey(this->key(i), key))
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

bool IniDocument::setValue(size_t line, std::string_view value) {
    Line& l = lines_[line];
    if (l.kind != Kind::Key || SameValue(this->value(line), value)) return false;
    const std::string_view now = text(l);
    std::string changed(now.substr(0, l.valueBegin));
    changed += OneLine(value);
    changed += now.substr(l.valueEnd);
    setText(l, changed);
    classifyLine(l, l.section);
    return true;
}

void IniDocument::insertLines(size_t at, std::vector<Line> added) {
    if (added.empty()) return;
    // A last line without an end that gets lines after it is given one; lines added in the
    // middle all have one.
    if (at >= lines_.size()) {
        at = lines_.size();
        if (!lines_.empty() && lines_.back().end == End::None) {
            lines_.back().end = newEnd();
            changed_ = true;
        }
    }
    const size_t count = added.size();
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    changed_ = true;
    // The added lines, then the ones after them as long as their section may have changed.
    classifyFrom(at, at + count);
}

std::string IniDocument::keySpelling(std::string_view tag, std::string_view key) const {
    const uint64_t sections = sectionsOf(tag);
    // The same key written anywhere in the file gives its spelling.
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Key && SameKey(this->key(i), key))
            return std::string(this->key(i));
    // Else the way the section's keys are written, or the file's when the section has none.
    auto styleOf = [this](auto&& wanted) {
        int lower = 0, upper = 0, mixed = 0;
        for (size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].kind != Kind::Key || !wanted(lines_[i])) continue;
            bool small = false, capital = false;
            for (char c : this->key(i)) {
                small = small || (c >= 'a' && c <= 'z');
                capital = capital || (c >= 'A' && c <= 'Z');
            }
            if (small && capital)
                ++mixed;
            else if (small)
                ++lower;
            else if (capital)
                ++upper;
        }
        return std::array<int, 3>{lower, upper, mixed};
    };
    std::array<int, 3> style = styleOf([&](const Line& l) { return In(l, sections); });
    if (style[0] + style[1] + style[2] == 0) style = styleOf([](const Line&) { return true; });
    std::string out(key);
    if (style[1] >= style[0] && style[1] >= style[2]) return out;  // capitals, as given
    const bool mixed = style[2] > style[0];
    // Mixed: a capital at the start and after each "." or "_" ("Team.Loseonko").
    bool start = true;
    for (char& c : out) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter) {
            c = mixed && start ? Upper(c) : static_cast<char>(Upper(c) - 'A' + 'a');
            start = false;
        } else {
            start = c == '.' || c == '_';
        }
    }
    return out;
}

bool IniDocument::setValue(std::string_view tag, std::string_view key, std::string_view value,
                           std::string_view header, bool blankBeforeNewSection) {
    const uint64_t sections = sectionsOf(tag);
    if (std::optional<size_t> at = find(tag, key)) return setValue(*at, value);
    const std::string added = keySpelling(tag, key) + "=" + OneLine(value);
    // After the last line of the section that holds something (its header when nothing).
    std::optional<size_t> last;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (!In(lines_[i], sections)) continue;
        std::string_view t = TrimView(this->text(i));
        if (lines_[i].kind != Kind::Other || (!t.empty() && t.front() != ';')) last = i;
    }
    if (last) {
        insertLines(*last + 1, {newLine(added)});
        return true;
    }
    if (header.empty()) {
        int s = -1;
        for (size_t i = 0; i < syntax_->headers.size() && s < 0; ++i)
            if (syntax_->headers[i].tag == tag) s = static_cast<int>(i);
        if (s < 0) return false;  // a key of no known section has nowhere to go
        header = syntax_->headers[static_cast<size_t>(s)].prefix;
    }
    std::vector<Line> block;
    if (blankBeforeNewSection && !lines_.empty() &&
        !TrimView(this->text(lines_.size() - 1)).empty())
        block.push_back(newLine(""));
    block.push_back(newLine(header));
    block.push_back(newLine(added));
    insertLines(lines_.size(), std::move(block));
    return true;
}

bool IniDocument::removeKey(std::string_view tag, std::string_view key) {
    std::vector<size_t> found = findAll(tag, key);
    if (found.empty()) return false;
    bool changed = false;
    const End lastEnd = lines_.back().end;
    size_t next = 0, kept = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (next < found.size() && found[next] == i) {
            ++next;
            if (!hasComment(i)) {
                changed = true;
                continue;
            }
            changed = setValue(i, "") || changed;
        }
        lines_[kept++] = lines_[i];
    }
    lines_.resize(kept);
    if (lastEnd == End::None && !lines_.empty()) lines_.back().end = End::None;
    changed_ = changed_ || changed;
    // Only key lines went: every other line is still in the section it was in.
    return changed;
}

std::vector<std::string> IniDocument::list(std::string_view tag,
                                           std::optional<std::string_view> headerAs) const {
    return std::move(lists({{tag, headerAs}}).front());
}

std::vector<std::vector<std::string>> IniDocument::lists(
    const std::vector<ListWanted>& wanted) const {
    // For each header, the lists its lines go to.
    std::vector<std::vector<size_t>> into(syntax_->headers.size());
    for (size_t j = 0; j < wanted.size(); ++j) {
        const uint64_t sections = sectionsOf(wanted[j].tag);
        for (size_t s = 0; s < into.size(); ++s)
            if ((sections >> s) & 1) into[s].push_back(j);
    }
    std::vector<size_t> counts(wanted.size());
    for (const Line& l : lines_)
        if (l.section >= 0)
            for (size_t j : into[static_cast<size_t>(l.section)]) ++counts[j];
    std::vector<std::vector<std::string>> out(wanted.size());
    for (size_t j = 0; j < wanted.size(); ++j) out[j].reserve(counts[j]);
    for (const Line& l : lines_) {
        if (l.section < 0) continue;
        for (size_t j : into[static_cast<size_t>(l.section)]) {
            if (l.kind == Kind::Header && wanted[j].headerAs)
                out[j].emplace_back(*wanted[j].headerAs);
            else
                out[j].emplace_back(TrimView(text(l)));
        }
    }
    return out;
}

bool IniDocument::setList(std::string_view tag, const std::vector<std::string>& now,
                          std::optional<std::string_view> headerAs) {
    const uint64_t sections = sectionsOf(tag);
    std::vector<std::string> was = list(tag, headerAs);
    if (was == now) return false;
    std::vector<size_t> at;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (In(lines_[i], sections)) at.push_back(i);
    if (at.empty()) {
        std::vector<Line> added;
        for (const std::string& l : now) added.push_back(newLine(l));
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
        if (was[k] != now[k]) setText(lines_[at[k]], OneLine(now[k]));
    }
    for (size_t k = head + common; k < head + midWas; ++k) erased[at[k]] = true;
    // New lines go right after the list line before them, in the same part of the section.
    const size_t before = head + common;
    size_t insertBefore = before > 0 ? at[before - 1] + 1 : at[0];
    std::vector<Line> added;
    for (size_t k = head + common; k < head + midNow; ++k) added.push_back(newLine(now[k]));

    const bool openEnd = lines_.back().end == End::None;
    const bool appended = !added.empty() && insertBefore >= lines_.size();
    const End end = newEnd();
    std::vector<Line> out;
    out.reserve(lines_.size() + added.size());
    for (size_t i = 0; i <= lines_.size(); ++i) {
        if (i == insertBefore) out.insert(out.end(), added.begin(), added.end());
        if (i < lines_.size() && !erased[i]) out.push_back(lines_[i]);
    }
    lines_ = std::move(out);
    changed_ = true;
    // Every line but the last ends; the last ends as the file's last line did, unless lines
    // were added after it.
    for (size_t i = 0; i + 1 < lines_.size(); ++i)
        if (lines_[i].end == End::None) lines_[i].end = end;
    if (!lines_.empty()) {
        if (appended) {
            if (lines_.back().end == End::None) lines_.back().end = end;
        } else if (openEnd) {
            lines_.back().end = End::None;
        }
    }
    classifyFrom(0);
    return true;
}

}  // namespace quarlen
