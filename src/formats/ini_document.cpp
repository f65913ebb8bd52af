#include "formats/ini_document.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <utility>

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
    size_t semicolon = text.find(';', from);
    size_t quote = text.find('"', from);
    while (quote < semicolon) {
        const size_t close = text.find('"', quote + 1);
        if (close == std::string_view::npos) return semicolon;
        if (semicolon < close) semicolon = text.find(';', close + 1);  // it was quoted
        quote = text.find('"', close + 1);
    }
    return semicolon;
}

// A number as the files write them ("-1", "1.00", ".5", "+3"), in one spelling: no sign
// for zero, no leading zeros, no trailing zeros after the point. Two numbers are the same
// when their spellings are.
struct Number {
    bool negative = false;
    std::string_view whole, fraction;  // without leading, and trailing, zeros
    bool operator==(const Number&) const = default;
};

// Nothing for a non-number.
std::optional<Number> NumberForm(std::string_view s) {
    Number n;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        n.negative = s.front() == '-';
        s.remove_prefix(1);
    }
    const size_t dot = s.find('.');
    n.whole = s.substr(0, dot);
    if (dot != std::string_view::npos) n.fraction = s.substr(dot + 1);
    if (n.whole.empty() && n.fraction.empty()) return std::nullopt;
    for (std::string_view part : {n.whole, n.fraction})
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
    n.whole.remove_prefix(std::min(n.whole.find_first_not_of('0'), n.whole.size()));
    const size_t last = n.fraction.find_last_not_of('0');
    n.fraction = n.fraction.substr(0, last == std::string_view::npos ? 0 : last + 1);
    if (n.whole.empty() && n.fraction.empty()) n.negative = false;  // zero has no sign
    return n;
}

// The first comma-separated field of `s`, trimmed; `s` keeps what follows the comma, and
// nothing is left when there was none.
std::string_view NextField(std::string_view& s, bool& more) {
    const size_t comma = s.find(',');
    const std::string_view field = TrimView(s.substr(0, comma));
    more = comma != std::string_view::npos;
    s.remove_prefix(more ? comma + 1 : s.size());
    return field;
}

// The bytes that would end a line (or the text) written inside one.
// The room a document makes for the lines, and the text, that edits add.
constexpr size_t kSpareLines = 4;
constexpr size_t kFirstEditRoom = 128;

constexpr std::string_view kLineBreaks("\r\n\x1A", 3);

// The bytes of a line end.
std::string_view EndBytes(IniDocument::End end) {
    static constexpr std::string_view kEnds[] = {{}, "\n", "\r\n", "\r"};
    return kEnds[static_cast<size_t>(end)];
}

// The encoding of a file by its frame and the text in it (from the byte-order mark, or the
// one after it, to a character 26).
FileEncoding EncodingOf(const TextFrame& frame, std::string_view body) {
    if (frame.bom) return FileEncoding::Utf8;
    // The ASCII start says nothing: only the rest is checked.
    const size_t high = formats::FirstHighByte(body);
    return high < body.size() && IsUtf8(body.substr(high)) ? FileEncoding::Utf8
                                                           : FileEncoding::Windows1252;
}

bool In(const IniDocument::Line& l, uint64_t sections) {
    return l.section >= 0 && ((sections >> l.section) & 1) != 0;
}

}  // namespace

IniSyntax::IniSyntax(std::string file, std::vector<IniHeader> headers)
    : file(std::move(file)), headers(std::move(headers)) {
    for (size_t i = 0; i < this->headers.size() && i < 64; ++i) {
        const IniHeader& h = this->headers[i];
        const uint64_t bit = uint64_t{1} << i;
        if (h.prefix.size() > 1)
            bySecondByte[static_cast<unsigned char>(Upper(h.prefix[1]))] |= bit;
        else
            for (uint64_t& mask : bySecondByte) mask |= bit;  // any line may open it
        if (!h.tag.empty()) byTagStart[static_cast<unsigned char>(h.tag[0])] |= bit;
    }
}

bool SameValue(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Field by field: the same text or the same number, and as many fields in both.
    bool moreA = true, moreB = true;
    while (moreA && moreB) {
        const std::string_view fa = NextField(a, moreA), fb = NextField(b, moreB);
        if (fa == fb) continue;
        const std::optional<Number> na = NumberForm(fa), nb = NumberForm(fb);
        if (!na || !nb || !(*na == *nb)) return false;
    }
    return moreA == moreB;
}

FileEncoding DetectEncoding(std::string_view bytes) {
    const TextFrame frame = FrameOf(bytes);
    return EncodingOf(frame, frame.body(bytes));
}

IniDocument IniDocument::Parse(std::string bytes, const IniSyntax& syntax) {
    if (bytes.size() >= UINT32_MAX) throw std::length_error(syntax.file + ": file too large");
    if (syntax.headers.size() > 64) throw std::logic_error(syntax.file + ": too many headers");
    IniDocument doc;
    doc.syntax_ = &syntax;
    auto owned = std::make_shared<const std::string>(std::move(bytes));
    doc.bytes_ = owned;
    const std::string_view all(*owned);
    const TextFrame frame = FrameOf(all);
    const size_t start = frame.start;
    doc.bom_ = frame.bom;
    doc.tail_ = static_cast<uint32_t>(frame.tail);
    const std::string_view body = frame.body(all);
    doc.encoding_ = EncodingOf(frame, body);
    // One line a line end, whether the file ends its lines with LF, CR LF or CR, and room for
    // the few lines an edit adds.
    doc.lines_.reserve(std::max(formats::CountByte(body, '\n'), formats::CountByte(body, '\r')) +
                       1 + kSpareLines);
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
    return EndBytes(lines_[line].end);
}

std::string IniDocument::Print() const {
    if (!bytes_) return {};
    if (!changed_) return *bytes_;
    std::string out;
    putTogether(out);
    return out;
}

const std::string& IniDocument::Printed(std::string& scratch) const {
    if (bytes_ && !changed_) return *bytes_;
    putTogether(scratch);
    return scratch;
}

void IniDocument::putTogether(std::string& out) const {
    out.clear();
    if (!bytes_) return;
    const std::string_view tail = std::string_view(*bytes_).substr(tail_);
    const std::string_view bom = bom_ ? std::string_view("\xEF\xBB\xBF") : std::string_view();
    size_t size = bom.size() + tail.size();
    for (const Line& l : lines_) size += l.length + EndBytes(l.end).size();
    out.resize(size);
    char* at = out.data();
    auto put = [&at](std::string_view piece) {
        if (piece.empty()) return;  // an empty view may have no bytes at all
        std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
    };
    put(bom);
    for (const Line& l : lines_) {
        put(text(l));
        put(EndBytes(l.end));
    }
    put(tail);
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
    for (uint64_t maybe = syntax_->bySecondByte[static_cast<unsigned char>(second)]; maybe != 0;
         maybe &= maybe - 1) {
        const int i = std::countr_zero(maybe);
        const std::string& prefix = headers[static_cast<size_t>(i)].prefix;
        const size_t n = prefix.size();
        if (n > trimmed.size()) continue;
        size_t k = 0;
        while (k < n && Upper(trimmed[k]) == Upper(prefix[k])) ++k;
        if (k == n) return i;
    }
    return -1;
}

uint64_t IniDocument::sectionsOf(std::string_view tag) const {
    const auto& headers = syntax_->headers;
    uint64_t mask = 0;
    if (tag.empty()) {
        for (size_t i = 0; i < headers.size(); ++i)
            if (headers[i].tag.empty()) mask |= uint64_t{1} << i;
        return mask;
    }
    // Only the headers whose tag starts with the same byte are compared.
    for (uint64_t maybe = syntax_->byTagStart[static_cast<unsigned char>(tag[0])]; maybe != 0;
         maybe &= maybe - 1) {
        const int i = std::countr_zero(maybe);
        if (headers[static_cast<size_t>(i)].tag == tag) mask |= uint64_t{1} << i;
    }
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

void IniDocument::setText(Line& l, std::initializer_list<std::string_view> parts) {
    const size_t begin = edits_.size();
    size_t length = 0;
    bool inStore = false;
    const std::less<const char*> before;
    for (std::string_view part : parts) {
        length += part.size();
        inStore = inStore || (!part.empty() && !before(part.data(), edits_.data()) &&
                              before(part.data(), edits_.data() + begin));
    }
    if (begin + length >= UINT32_MAX) throw std::length_error("edited text too large");
    if (inStore && begin + length > edits_.capacity()) {
        // A part that is a view into the store would move when the store grows: the parts
        // are put together first.
        std::string copy;
        copy.reserve(length);
        for (std::string_view part : parts) copy += part;
        setText(l, {copy});
        return;
    }
    // The first edit makes room for a few more.
    edits_.reserve(std::max(begin + length, kFirstEditRoom));
    for (std::string_view part : parts) edits_ += part;
    // A text never breaks its line.
    for (char lineBreak : kLineBreaks)
        for (size_t at = edits_.find(lineBreak, begin); at != std::string::npos;
             at = edits_.find(lineBreak, at + 1))
            edits_[at] = ' ';
    l.begin = static_cast<uint32_t>(begin);
    l.length = static_cast<uint32_t>(length);
    l.edited = true;
    changed_ = true;
}

IniDocument::End IniDocument::newEnd() const {
    for (const Line& l : lines_)
        if (l.end != End::None) return l.end;
    return End::CrLf;
}

IniDocument::Line IniDocument::newLine(std::initializer_list<std::string_view> parts) {
    Line l;
    setText(l, parts);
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
    return std::string_view(text(l).data() + l.keyBegin, l.keyEnd - l.keyBegin);
}

std::string_view IniDocument::value(size_t line) const {
    const Line& l = lines_[line];
    return std::string_view(text(l).data() + l.valueBegin, l.valueEnd - l.valueBegin);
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
    setText(l, {now.substr(0, l.valueBegin), value, now.substr(l.valueEnd)});
    classifyLine(l, l.section);
    return true;
}

void IniDocument::insertTexts(size_t at, std::span<const std::string> texts) {
    if (texts.empty()) return;
    const End end = newEnd();
    // A last line without an end that gets lines after it is given one; lines added in the
    // middle all have one.
    if (at >= lines_.size()) {
        at = lines_.size();
        if (!lines_.empty() && lines_.back().end == End::None) lines_.back().end = end;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), texts.size(), Line{});
    for (size_t j = 0; j < texts.size(); ++j) {
        Line& l = lines_[at + j];
        setText(l, {texts[j]});
        l.end = end;
    }
    changed_ = true;
}

void IniDocument::insertLines(size_t at, std::span<const Line> added) {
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
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
    changed_ = true;
    // The added lines, then the ones after them as long as their section may have changed.
    classifyFrom(at, at + count);
}

IniDocument::KeyCase IniDocument::keyCase(uint64_t sections) const {
    // How many of the keys are in small letters, in capitals, and in both.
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
    if (style[1] >= style[0] && style[1] >= style[2]) return KeyCase::AsGiven;
    return style[2] > style[0] ? KeyCase::Capitalised : KeyCase::Small;
}

void IniDocument::respell(const Line& l, size_t length, KeyCase style) {
    if (style == KeyCase::AsGiven) return;
    // Capitalised: a capital at the start and after each "." or "_" ("Team.Loseonko").
    bool start = true;
    for (char& c : std::span(edits_).subspan(l.begin, length)) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter) {
            c = style == KeyCase::Capitalised && start ? Upper(c)
                                                       : static_cast<char>(Upper(c) - 'A' + 'a');
            start = false;
        } else {
            start = c == '.' || c == '_';
        }
    }
}

bool IniDocument::setValue(std::string_view tag, std::string_view key, std::string_view value,
                           std::string_view header, bool blankBeforeNewSection) {
    const uint64_t sections = sectionsOf(tag);
    // In one walk: the key's line in the section (its last one), the first line of the same
    // key anywhere in the file, and the last line of the section that holds something.
    std::optional<size_t> at, same, last;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        const bool in = In(l, sections);
        if (l.kind == Kind::Key && SameKey(this->key(i), key)) {
            if (in) at = i;
            if (!same) same = i;
        }
        if (!in) continue;
        std::string_view t = TrimView(this->text(i));
        if (l.kind != Kind::Other || (!t.empty() && t.front() != ';')) last = i;
    }
    if (at) return setValue(*at, value);
    // A new key is spelt as the file writes the same key (a view into the document), else in
    // the case the section's keys are written in.
    const std::string_view spelt = same ? this->key(*same) : key;
    const KeyCase style = same ? KeyCase::AsGiven : keyCase(sections);
    auto keyLine = [&] {
        Line l = newLine({spelt, "=", value});
        respell(l, spelt.size(), style);
        return l;
    };
    // After the last line of the section that holds something (its header when nothing).
    if (last) {
        const Line added = keyLine();
        insertLines(*last + 1, {&added, 1});
        return true;
    }
    if (header.empty()) {
        if (sections == 0) return false;  // a key of no known section has nowhere to go
        header = syntax_->headers[static_cast<size_t>(std::countr_zero(sections))].prefix;
    }
    // The key's line first: the spelling may be a view into the store of edited text.
    const Line added = keyLine();
    std::array<Line, 3> block;
    size_t count = 0;
    if (blankBeforeNewSection && !lines_.empty() &&
        !TrimView(this->text(lines_.size() - 1)).empty())
        block[count++] = newLine({});
    block[count++] = newLine({header});
    block[count++] = added;
    insertLines(lines_.size(), std::span(block).first(count));
    return true;
}

bool IniDocument::removeKey(std::string_view tag, std::string_view key) {
    const uint64_t sections = sectionsOf(tag);
    if (lines_.empty()) return false;
    bool found = false, changed = false;
    const End lastEnd = lines_.back().end;
    size_t kept = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Key && In(lines_[i], sections) && SameKey(this->key(i), key)) {
            found = true;
            if (!hasComment(i)) {
                changed = true;
                continue;
            }
            changed = setValue(i, "") || changed;
        }
        if (kept != i) lines_[kept] = lines_[i];
        ++kept;
    }
    if (!found) return false;
    lines_.resize(kept);
    if (lastEnd == End::None && !lines_.empty()) lines_.back().end = End::None;
    changed_ = changed_ || changed;
    // Only key lines went: every other line is still in the section it was in.
    return changed;
}

std::vector<std::string> IniDocument::list(std::string_view tag,
                                           std::optional<std::string_view> headerAs) const {
    std::vector<std::string> out;
    list(tag, out, headerAs);
    return out;
}

void IniDocument::list(std::string_view tag, std::vector<std::string>& out,
                       std::optional<std::string_view> headerAs) const {
    const uint64_t sections = sectionsOf(tag);
    size_t count = 0;
    for (const Line& l : lines_) count += In(l, sections) ? 1 : 0;
    // The strings already there keep their room.
    out.resize(count);
    size_t j = 0;
    for (const Line& l : lines_)
        if (In(l, sections))
            out[j++] = l.kind == Kind::Header && headerAs ? *headerAs : TrimView(text(l));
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
    // The list as it is, each line with its place in the file. The texts are views into the
    // document: they are read before any line is given new text.
    struct Was {
        std::string_view text;
        size_t line;
        bool replaced;
    };
    size_t count = 0;
    for (const Line& l : lines_) count += In(l, sections) ? 1 : 0;
    std::vector<Was> was;
    was.reserve(count);
    for (size_t i = 0; i < lines_.size(); ++i)
        if (In(lines_[i], sections))
            was.push_back(
                {lines_[i].kind == Kind::Header && headerAs ? *headerAs : TrimView(text(i)), i,
                 false});
    const size_t w = was.size(), n = now.size();
    if (w == n && std::equal(was.begin(), was.end(), now.begin(),
                             [](const Was& a, const std::string& b) { return a.text == b; }))
        return false;
    if (was.empty()) {
        const size_t at = lines_.size();
        insertTexts(at, now);
        classifyFrom(at, at + n);
        return true;
    }
    // The lines at both ends that are still as read keep their bytes and their places; the
    // ones between take the new lines in their places, line for line, and what is left over
    // is added after them or goes. Every part of a section that comes twice stays where it is.
    size_t head = 0;
    while (head < w && head < n && was[head].text == now[head]) ++head;
    size_t foot = 0;
    while (foot < w - head && foot < n - head && was[w - 1 - foot].text == now[n - 1 - foot])
        ++foot;
    const size_t midWas = w - head - foot, midNow = n - head - foot;
    const size_t common = std::min(midWas, midNow);
    for (size_t k = head; k < head + common; ++k) was[k].replaced = was[k].text != now[k];
    for (size_t k = head; k < head + common; ++k)
        if (was[k].replaced) setText(lines_[was[k].line], {now[k]});
    // Lines are either added or dropped, never both: what is left over is on one side only.
    const size_t before = head + common;
    const size_t firstChanged = head < w ? was[head].line : lines_.size();
    const bool openEnd = lines_.back().end == End::None;
    size_t settled = 0;  // the first line after the last one changed
    if (midNow > common) {
        // New lines go right after the list line before them, in the same part of the section.
        const size_t insertBefore = before > 0 ? was[before - 1].line + 1 : was[0].line;
        const size_t added = midNow - common;
        insertTexts(insertBefore, std::span(now).subspan(before, added));
        classifyFrom(std::min(firstChanged, insertBefore), insertBefore + added);
        return true;
    }
    if (midWas > common) {
        // The lines dropped, in one walk from the first of them.
        size_t drop = before;
        const size_t stop = head + midWas;
        size_t kept = was[before].line;
        for (size_t i = kept; i < lines_.size(); ++i) {
            if (drop < stop && was[drop].line == i) {
                ++drop;
                if (drop == stop) settled = kept;
                continue;
            }
            lines_[kept++] = lines_[i];
        }
        lines_.resize(kept);
        // The last line ends as the file's last line did.
        if (openEnd && !lines_.empty()) lines_.back().end = End::None;
    } else {
        settled = was[before - 1].line + 1;
    }
    changed_ = true;
    classifyFrom(firstChanged, settled);
    return true;
}

}  // namespace quarlen
