#include "formats/select_def.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "formats/scan.h"
#include "text/document.h"
#include "text/encoding.h"

namespace quarlen::formats {

namespace {

bool Blank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// Each byte in capitals, by table: the files are read a byte at a time, so a look-up
// beats two comparisons.
constexpr std::array<char, 256> kUpper = [] {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[static_cast<size_t>(c)] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return t;
}();

char Up(char c) {
    return kUpper[static_cast<unsigned char>(c)];
}

// The part [from, to) of a text, both within it (substr checks what is known here).
std::string_view Slice(std::string_view s, size_t from, size_t to) {
    return std::string_view(s.data() + from, to - from);
}
// The text before `at`, all of it when `at` is npos.
std::string_view Before(std::string_view s, size_t at) {
    return Slice(s, 0, std::min(at, s.size()));
}

// Where the text between leading and trailing blanks starts and ends (both at the end of
// the text when it is all blanks).
std::pair<size_t, size_t> Core(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && Blank(s[b])) ++b;
    while (e > b && Blank(s[e - 1])) --e;
    if (b == e) b = e = s.size();
    return {b, e};
}

std::string_view Trimmed(std::string_view s) {
    auto [b, e] = Core(s);
    return Slice(s, b, e);
}

// Writes at the end of a string into room made beforehand (its capacity), so nothing moves:
// a view into the string's own earlier text stays valid while the rest is written, and a
// line can be rewritten from its old text in place. finish() keeps what was written.
class Appender {
  public:
    Appender(std::string& s, size_t room) : s_(s), at_(s.size()) { s.resize(at_ + room); }
    void put(std::string_view v) {
        if (v.empty()) return;
        if (v.size() > s_.size() - at_)
            throw std::logic_error("select.def: a rewritten line outgrew its room");
        std::memcpy(s_.data() + at_, v.data(), v.size());
        at_ += v.size();
    }
    void put(char c) { put(std::string_view(&c, 1)); }
    size_t size() const { return at_; }
    std::string_view since(size_t from) const {
        return std::string_view(s_.data() + from, at_ - from);
    }
    void cut(size_t at) { at_ = at; }
    void finish() { s_.resize(at_); }

  private:
    std::string& s_;
    size_t at_;
};

// `s` with the text between its leading and trailing blanks replaced by `with`.
void PutReplaced(Appender& out, std::string_view s, std::string_view with) {
    auto [b, e] = Core(s);
    out.put(s.substr(0, b));
    out.put(with);
    out.put(s.substr(e));
}

// Eight bytes with "a" to "z" made capitals, worked out for all eight at once.
uint64_t UpperWord(uint64_t w) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    const uint64_t low = w & ~kHigh;  // each byte's low seven bits: no sum carries over
    const uint64_t fromA = (low + kOnes * (128 - 'a')) & kHigh;  // top bit where >= 'a'
    const uint64_t pastZ = (low + kOnes * (127 - 'z')) & kHigh;  // top bit where > 'z'
    return w - ((fromA & ~pastZ & ~w) >> 2);                     // 0x80 >> 2 is 0x20
}

// Up to eight bytes of a text from `at` as a word, the rest zero.
uint64_t WordAt(std::string_view s, size_t at) {
    uint64_t w = 0;
    std::memcpy(&w, s.data() + at, std::min<size_t>(8, s.size() - at));
    return w;
}

// The same text, letter case aside; compared eight bytes at a time.
bool SameUpper(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i += 8)
        if (UpperWord(WordAt(a, i)) != UpperWord(WordAt(b, i))) return false;
    return true;
}

bool StartsUpper(std::string_view s, std::string_view upperPrefix) {
    return s.size() >= upperPrefix.size() &&
           SameUpper(s.substr(0, upperPrefix.size()), upperPrefix);
}

// Paths are read with "/" as "\".
bool SamePath(std::string_view a, std::string_view b, bool anyCase) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] == '/' ? '\\' : a[i], y = b[i] == '/' ? '\\' : b[i];
        if (anyCase ? Up(x) != Up(y) : x != y) return false;
    }
    return true;
}

std::optional<double> Number(std::string_view s) {
    char text[65];
    if (s.empty() || s.size() >= sizeof text) return std::nullopt;
    std::memcpy(text, s.data(), s.size());
    text[s.size()] = '\0';
    char* end = nullptr;
    double d = std::strtod(text, &end);
    if (end != text + s.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

// Counts compare as numbers where both are ("1" and "1.00"), else without regard to case.
bool SameCount(std::string_view a, std::string_view b) {
    if (SameUpper(a, b)) return true;
    auto x = Number(a), y = Number(b);
    return x && y && *x == *y;
}

// The comma-separated fields of a text, walked in order as views into it.
class Fields {
  public:
    explicit Fields(std::string_view s) : s_(s), end_(s.find(',')) {}
    std::string_view field() const { return s_.substr(begin_, std::min(end_, s_.size()) - begin_); }
    size_t begin() const { return begin_; }  // where the field starts in the text
    bool last() const { return end_ == std::string_view::npos; }
    void next() {
        begin_ = end_ + 1;
        end_ = s_.find(',', begin_);
    }

  private:
    std::string_view s_;
    size_t begin_ = 0, end_;
};

// The keys of a [Characters] line by field, in capitals and in small letters (none for the
// fields that are not keys).
constexpr std::array<std::array<std::string_view, 6>, 2> kKeys = {{
    {"", "", "ORDER", "MUSIC", "INCLUDESTAGE", ""},
    {"", "", "order", "music", "includestage", ""},
}};

std::string_view KeyOf(CharField f) {
    return kKeys[0][static_cast<size_t>(f)];
}

// The key of a field of a [Characters] line (blanks around it cut off) as the field it sets;
// Entry for none of them.
CharField CharKeyOf(std::string_view key) {
    if (key.empty()) return CharField::Entry;
    // Told by the first letter, then checked in full.
    const char first = Up(key[0]);
    const CharField f = first == 'O'   ? CharField::Order
                        : first == 'M' ? CharField::Music
                        : first == 'I' ? CharField::IncludeStage
                                       : CharField::Entry;
    return f != CharField::Entry && SameUpper(key, KeyOf(f)) ? f : CharField::Entry;
}

// Which match count an [Options] line (leading blanks cut off) sets: 0 arcade, 1 team, -1
// neither.
int MatchKeyOf(std::string_view t) {
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos) return -1;
    const std::string_view key = Trimmed(Slice(t, 0, eq));
    if (SameUpper(key, "ARCADE.MAXMATCHES")) return 0;
    if (SameUpper(key, "TEAM.MAXMATCHES")) return 1;
    return -1;
}

// Whether a field of a [Characters] line (after the first) sets `key`.
bool NamesKey(std::string_view field, std::string_view key) {
    size_t eq = field.find('=');
    return eq != std::string_view::npos && SameUpper(Trimmed(field.substr(0, eq)), key);
}

std::string_view Spelt(CharField f, bool lower) {
    return kKeys[lower][static_cast<size_t>(f)];
}

// Room for `n` lines or rows and the few an edit adds, so that adding them moves nothing.
size_t WithRoom(size_t n) {
    return n + n / 8 + 8;
}

// Makes room for `more` bytes at the end of a store that grows edit by edit.
void Grow(std::string& store, size_t more) {
    if (store.size() + more > store.capacity())
        store.reserve(std::max({2 * store.capacity(), store.size() + more, size_t{256}}));
}

// The most a [Characters] or [ExtraStages] line grows by when one field is set: a separator
// or two, a key and its "=", the name's ";".
constexpr size_t kFieldRoom = 32;

// Writes a [Characters] line with one field set to `value` (file bytes); the rest of the line
// (spacing, unknown keys, text no field reads) stays.
void PatchCharacter(Appender& out, std::string_view line, CharField field, std::string_view value,
                    bool lowerKeys) {
    const size_t from = out.size();
    auto [b, e] = Core(line);
    std::string_view core = line.substr(b, e - b);
    size_t semi = core.find(';');
    out.put(line.substr(0, b));
    if (field == CharField::Name) {
        out.put(core.substr(0, semi));
        if (semi != std::string_view::npos) {
            out.put(';');
            PutReplaced(out, core.substr(semi + 1), value);
        } else if (!value.empty()) {
            out.put(';');
            out.put(value);
        }
        out.put(line.substr(e));
        return;
    }
    const std::string_view list = core.substr(0, semi);
    const size_t firstComma = list.find(',');
    const std::string_view first = list.substr(0, firstComma);
    if (field == CharField::Entry) {
        PutReplaced(out, first, value);
        out.put(list.substr(first.size()));
    } else if (field == CharField::Stage) {
        Fields f(list);
        std::string_view stage;
        bool hasStage = false, onlyStage = false;
        if (!f.last()) {
            f.next();
            stage = f.field();
            hasStage = stage.find('=') == std::string_view::npos;
            onlyStage = f.last();
        }
        if (!hasStage) {
            if (value.empty()) {
                out.put(list);
            } else if (firstComma != std::string_view::npos) {
                out.put(list.substr(0, firstComma + 1));
                out.put(value);
                out.put(',');
                out.put(list.substr(firstComma + 1));
            } else {
                // A field added at the end takes over the trailing blanks of the one before
                // it, so "kfm ;K" becomes "kfm,x ;K".
                size_t end = list.size();
                while (end > 0 && Blank(list[end - 1])) --end;
                out.put(list.substr(0, end));
                out.put(',');
                out.put(value);
                out.put(list.substr(end));
            }
        } else if (value.empty() && onlyStage) {
            // The trailing blanks of the stage field stay before the name.
            out.put(first);
            out.put(stage.substr(Core(stage).second));
        } else {
            out.put(list.substr(0, firstComma + 1));
            PutReplaced(out, stage, value);
            out.put(list.substr(firstComma + 1 + stage.size()));
        }
    } else {
        const std::string_view key = KeyOf(field);
        // The last field naming the key is the one a reader keeps.
        size_t count = 1, keyed = 0, lastKey = 0, lastKeyBegin = 0, lastBegin = 0;
        for (Fields f(list); !f.last();) {
            f.next();
            lastBegin = f.begin();
            if (NamesKey(f.field(), key)) {
                ++keyed;
                lastKey = count;
                lastKeyBegin = f.begin();
            }
            ++count;
        }
        if (value.empty()) {
            // Every field naming the key goes, or an earlier one would be read instead. A
            // field right after the entry leaves an empty stage field when more follow, so
            // the next field is not read as the stage.
            Fields f(list);
            out.put(f.field());
            for (size_t i = 1; !f.last(); ++i) {
                f.next();
                if (!NamesKey(f.field(), key)) {
                    out.put(',');
                    out.put(f.field());
                } else if (i == 1 && count - (keyed - 1) > 2) {
                    out.put(',');
                }
            }
        } else if (lastKey) {
            std::string_view at = list.substr(lastKeyBegin);
            at = at.substr(0, at.find(','));
            size_t eq = at.find('=');
            out.put(list.substr(0, lastKeyBegin + eq + 1));
            PutReplaced(out, at.substr(eq + 1), value);
            out.put(list.substr(lastKeyBegin + at.size()));
        } else {
            // A field added at the end takes over the trailing blanks of the last one; an
            // order after the entry alone goes after an empty stage field, as the engine's own
            // form writes it.
            size_t end = list.size();
            while (end > lastBegin && Blank(list[end - 1])) --end;
            out.put(list.substr(0, end));
            if (count == 1 && field == CharField::Order) out.put(',');
            out.put(',');
            out.put(Spelt(field, lowerKeys));
            out.put('=');
            out.put(value);
            out.put(list.substr(end));
        }
    }
    if (semi != std::string_view::npos) out.put(core.substr(semi));
    out.put(line.substr(e));
    // With nothing before it the name would turn the row into a comment: it goes.
    if (std::string_view t = Trimmed(out.since(from)); !t.empty() && t[0] == ';')
        out.cut(from + out.since(from).find(';'));
}

// Writes a [ExtraStages] line with one field set to `value`.
void PatchStage(Appender& out, std::string_view line, StageField field, std::string_view value) {
    auto [b, e] = Core(line);
    std::string_view core = line.substr(b, e - b);
    size_t semi = core.find(';');
    out.put(line.substr(0, b));
    if (field == StageField::Path) {
        PutReplaced(out, core.substr(0, semi), value);
        if (semi != std::string_view::npos) {
            out.put(core.substr(semi));
        } else if (!core.empty()) {
            out.put(';');  // without a ";" the whole line was the name too
            out.put(core);
        }
    } else {
        out.put(core.substr(0, semi));
        out.put(';');
        if (semi != std::string_view::npos)
            PutReplaced(out, core.substr(semi + 1), value);
        else
            out.put(value);
    }
    out.put(line.substr(e));
}

// Where a count line's value ends: at its first ";". The counts are numbers, so a quote
// there is no quote, and the engine's own reading stops at the first ";" too.
size_t ValueEnd(std::string_view line, size_t from) {
    return std::min(line.find(';', from), line.size());
}

bool ValidUtf8(std::string_view s, bool* sawHigh) {
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            i += FirstHighByte(Slice(s, i, s.size()));
            continue;
        }
        if (sawHigh) *sawHigh = true;
        size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || c == 0xC0 || c == 0xC1 || c > 0xF4 || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

// A file's encoding from its frame and its first byte above 127 after the byte-order mark
// (`high`, the size when there is none): the ASCII start says nothing, only the text from
// there to the tail is checked.
TextEncoding EncodingOf(std::string_view bytes, const TextFrame& frame, size_t high) {
    return frame.bom || (high < frame.tail && ValidUtf8(Slice(bytes, high, frame.tail), nullptr))
               ? TextEncoding::Utf8
               : TextEncoding::Windows1252;
}

}  // namespace

TextEncoding DetectEncoding(std::string_view bytes) {
    const TextFrame frame = FrameOf(bytes);
    return EncodingOf(bytes, frame, frame.start + FirstHighByte(bytes.substr(frame.start)));
}

std::string_view FieldName(CharField f) {
    switch (f) {
        case CharField::Entry:
            return "path";
        case CharField::Stage:
            return "stage";
        case CharField::Order:
            return "order";
        case CharField::Music:
            return "music";
        case CharField::IncludeStage:
            return "includestage";
        case CharField::Name:
            return "name";
    }
    return "";
}

std::string_view FieldName(StageField f) {
    return f == StageField::Path ? "path" : "name";
}

CharacterFields ReadCharacter(std::string_view line) {
    CharacterFields f;
    size_t semi = line.find(';');
    if (semi != std::string_view::npos) f.name = Trimmed(Slice(line, semi + 1, line.size()));
    std::string_view rest = Before(line, semi);
    size_t comma = rest.find(',');
    f.entry = Trimmed(Before(rest, comma));
    for (size_t i = 1; comma != std::string_view::npos; ++i) {
        rest.remove_prefix(comma + 1);
        comma = rest.find(',');
        std::string_view field = Before(rest, comma);
        size_t eq = field.find('=');
        if (eq == std::string_view::npos) {
            if (i == 1) f.stage = Trimmed(field);
            continue;
        }
        switch (CharKeyOf(Trimmed(Slice(field, 0, eq)))) {
            case CharField::Order:
                f.order = Trimmed(Slice(field, eq + 1, field.size()));
                break;
            case CharField::Music:
                f.music = Trimmed(Slice(field, eq + 1, field.size()));
                break;
            case CharField::IncludeStage:
                f.include = Trimmed(Slice(field, eq + 1, field.size()));
                break;
            default:
                break;
        }
    }
    return f;
}

StageFields ReadStage(std::string_view line) {
    std::string_view core = Trimmed(line);
    size_t semi = core.find(';');
    if (semi == std::string_view::npos) return {core, core};
    return {Trimmed(core.substr(0, semi)), core.substr(semi + 1)};
}

SelectDef SelectDef::Parse(std::string bytes) {
    SelectDef d;
    auto owned = std::make_shared<const std::string>(std::move(bytes));
    d.bytes_ = owned;
    d.read_ = owned->data();
    const std::string_view all(*owned);
    const TextFrame frame = FrameOf(all);
    const size_t start = frame.start;
    d.bom_ = frame.bom;
    d.tail_ = frame.tail;
    // One look for a byte above 127 serves both the encoding and whether the file is ASCII.
    const size_t high = start + FirstHighByte(all.substr(start));
    d.ascii_ = high == all.size();
    d.encoding_ = EncodingOf(all, frame, high);
    Section section = Section::None;
    int lowerHeaders = 0, upperHeaders = 0;
    const std::string_view body = frame.body(all);
    const size_t lineCount = CountByte(body, '\n') + 1;  // at least: a CR alone ends one too
    d.lines_.reserve(WithRoom(lineCount));
    ForEachLineSpan(body, [&](size_t begin, size_t textEnd, size_t end) {
        Line l;
        l.begin = static_cast<uint32_t>(start + begin);
        l.textEnd = static_cast<uint32_t>(start + textEnd);
        l.end = static_cast<uint32_t>(start + end);
        // A line is told by its first byte that is not a blank; only a "[" needs more.
        std::string_view t = Slice(all, l.begin, l.textEnd);
        size_t first = 0;
        while (first < t.size() && Blank(t[first])) ++first;
        t.remove_prefix(first);
        if (t.empty()) {
            l.kind = Kind::Blank;
        } else if (t[0] == ';') {
            l.kind = Kind::Comment;
        } else if (const Section named = t[0] == '[' ? headerOf(t) : Section::None;
                   named != Section::None) {
            l.kind = Kind::Header;
            section = named;
            bool small = false;
            for (char c : t.substr(1, 4)) small = small || (c >= 'a' && c <= 'z');
            (small ? lowerHeaders : upperHeaders)++;
        } else if (section == Section::Characters || section == Section::Stages) {
            l.kind = Kind::Row;
            l.row = d.nextRow_++;
            // The row tables take room at their first row for as many as lines remain.
            auto room = [&] { return WithRoom(lineCount - std::min(lineCount, d.lines_.size())); };
            std::vector<RowId>& list = section == Section::Characters ? d.chars_ : d.stages_;
            if (list.empty()) list.reserve(room());
            list.push_back(l.row);
            if (l.row == 0) d.lineOfRow_.reserve(room());
            d.lineOfRow_.push_back(static_cast<uint32_t>(d.lines_.size()));
        } else if (section == Section::Options) {
            l.kind = Kind::Key;
            // The last line of a count is the one read.
            if (const int mode = MatchKeyOf(t); mode >= 0)
                d.matchLines_[static_cast<size_t>(mode)] = d.lines_.size();
        }
        l.section = section;
        d.lines_.push_back(l);
    });
    // Only the last line may lack an end: when the first has none, it is the only one.
    if (!d.lines_.empty() && d.lines_[0].end > d.lines_[0].textEnd)
        d.newEnd_ = d.end(d.lines_[0]);
    else
        d.newEnd_ = "\r\n";
    d.upperHeaders_ = upperHeaders > 0 && upperHeaders >= lowerHeaders;
    return d;
}

void SelectDef::learnKeys() {
    if (keysLearnt_) return;
    keysLearnt_ = true;
    int lower = 0, upper = 0;
    for (const Line& l : lines_) {
        if (lower + upper >= 16) break;
        if (l.kind != Kind::Row || l.section != Section::Characters) continue;
        std::string_view rest = text(l);
        rest = rest.substr(0, rest.find(';'));
        for (size_t at = rest.find(','); at != std::string_view::npos; at = rest.find(',')) {
            rest.remove_prefix(at + 1);
            std::string_view field = rest.substr(0, rest.find(','));
            size_t eq = field.find('=');
            if (eq == std::string_view::npos) continue;
            std::string_view k = Trimmed(field.substr(0, eq));
            if (CharKeyOf(k) != CharField::Entry) (k[0] >= 'a' && k[0] <= 'z' ? lower : upper)++;
        }
    }
    lowerKeys_ = lower > upper;
}

// The section a line starting with "[" opens, if it is a header: told by the byte after the
// "[", then checked in full.
SelectDef::Section SelectDef::headerOf(std::string_view t) {
    if (t.size() < 2) return Section::None;
    switch (Up(t[1])) {
        case 'C':
            return StartsUpper(t, "[CHARACTERS]") ? Section::Characters : Section::None;
        case 'E':
            return StartsUpper(t, "[EXTRASTAGES]") ? Section::Stages : Section::None;
        case 'O':
            return StartsUpper(t, "[OPTIONS]") ? Section::Options : Section::None;
        default:
            return Section::None;
    }
}

// Where a line's offsets point: into the bytes read or, once made or edited, into made_.
// Every look at a line goes through here, so the choice is made by arithmetic, not a branch.
const char* SelectDef::base(const Line& l) const {
    const auto read = reinterpret_cast<uintptr_t>(read_);
    const auto made = reinterpret_cast<uintptr_t>(made_.data());
    return reinterpret_cast<const char*>(read + (made - read) * uintptr_t{l.made});
}

// A line's offsets always lie in the text they name.
std::string_view SelectDef::text(const Line& l) const {
    return std::string_view(base(l) + l.begin, l.textEnd - l.begin);
}

std::string_view SelectDef::end(const Line& l) const {
    return std::string_view(base(l) + l.textEnd, l.end - l.textEnd);
}

std::string_view SelectDef::newLineEnd() const {
    return newEnd_;
}

std::string_view SelectDef::lineText(size_t i) const {
    return text(lines_.at(i));
}

std::string SelectDef::Print() const {
    if (edits_ == 0) return *bytes_;
    std::string out;
    printInto(out);
    return out;
}

const std::string& SelectDef::Printed(std::string& scratch) const {
    if (edits_ == 0) return *bytes_;
    printInto(scratch);
    return scratch;
}

void SelectDef::printInto(std::string& out) const {
    const std::string_view newEnd = newLineEnd();
    const std::string_view tail = std::string_view(*bytes_).substr(tail_);
    // Each line's text and end lie together in one store. Only the line that ended the file
    // may lack an end: when lines have come after it, it gets one.
    size_t size = (bom_ ? 3 : 0) + tail.size(), bare = lines_.size();
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        size += l.end - l.begin;
        if (l.end == l.textEnd) bare = i;
    }
    const size_t split = bare + 1 < lines_.size() ? bare + 1 : lines_.size();
    if (split < lines_.size()) size += newEnd.size();
    // Sized once and filled piece by piece.
    out.resize(size);
    char* at = out.data();
    auto put = [&at](std::string_view piece) {
        std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
    };
    auto putLine = [&](const Line& l) {
        std::memcpy(at, base(l) + l.begin, l.end - l.begin);
        at += l.end - l.begin;
    };
    if (bom_) put("\xEF\xBB\xBF");
    for (size_t i = 0; i < split; ++i) putLine(lines_[i]);
    if (split < lines_.size()) put(newEnd);
    for (size_t i = split; i < lines_.size(); ++i) putLine(lines_[i]);
    put(tail);
}

std::string SelectDef::decode(std::string_view raw) const {
    return encoding_ == TextEncoding::Utf8 ? std::string(raw) : Cp1252ToUtf8(raw);
}

std::optional<std::string> SelectDef::encode(std::string_view utf8) const {
    if (!ValidUtf8(utf8, nullptr)) return std::nullopt;
    if (encoding_ == TextEncoding::Utf8) return std::string(utf8);
    return Utf8ToCp1252Exact(utf8);
}

std::string_view SelectDef::encodeField(std::string_view field, std::string_view utf8,
                                        std::string& hold) {
    // ASCII is the same bytes in every encoding a file may have. Text that lies in the edit
    // store itself is copied, since making room for the edit may move it.
    if (FirstHighByte(utf8) == utf8.size()) {
        const auto at = reinterpret_cast<uintptr_t>(utf8.data()),
                   store = reinterpret_cast<uintptr_t>(made_.data());
        if (utf8.empty() || at < store || at >= store + made_.capacity()) return utf8;
        hold.assign(utf8);
        return hold;
    }
    std::optional<std::string> bytes = encode(utf8);
    if (!bytes && ascii_ && ValidUtf8(utf8, nullptr)) {
        encoding_ = TextEncoding::Utf8;
        bytes = std::string(utf8);
    }
    if (!bytes) throw UnencodableText(std::string(field), std::string(utf8));
    if (encoding_ == TextEncoding::Windows1252 && FirstHighByte(*bytes) < bytes->size())
        ascii_ = false;
    hold = std::move(*bytes);
    return hold;
}

bool SelectDef::hasRow(RowId id) const {
    return id < lineOfRow_.size() && lineOfRow_[id] != kNoLine;
}

SelectList SelectDef::listOf(RowId id) const {
    return lines_[lineOf(id)].section == Section::Characters ? SelectList::Characters
                                                             : SelectList::Stages;
}

size_t SelectDef::lineOf(RowId id) const {
    const uint32_t line = id < lineOfRow_.size() ? lineOfRow_[id] : kNoLine;
    if (line == kNoLine) throw std::out_of_range("select.def: no row " + std::to_string(id));
    return line;
}

std::string_view SelectDef::rowText(RowId id) const {
    return text(lines_[lineOf(id)]);
}

template <class Write>
void SelectDef::rewriteLine(size_t line, size_t room, Write&& write) {
    const std::string_view oldEnd = end(lines_[line]);
    room += oldEnd.size();
    if (made_.size() + room >= UINT32_MAX)
        throw std::length_error("select.def: edited text too large");
    // With the room taken first, the line's old text (in made_ when an edit made it) stays
    // where it is while the new text is written after it.
    Grow(made_, room);
    Line& l = lines_[line];
    const size_t begin = made_.size();
    Appender out(made_, room);
    write(out, text(l));
    const size_t textEnd = out.size();
    out.put(end(l));
    out.finish();
    l.begin = static_cast<uint32_t>(begin);
    l.textEnd = static_cast<uint32_t>(textEnd);
    l.end = static_cast<uint32_t>(made_.size());
    l.made = true;
    ++edits_;
}

void SelectDef::beginLine(Line& l, size_t size) {
    const size_t room = size + newLineEnd().size();
    if (made_.size() + room >= UINT32_MAX)
        throw std::length_error("select.def: edited text too large");
    Grow(made_, room);
    l.begin = static_cast<uint32_t>(made_.size());
    l.made = true;
}

void SelectDef::endLine(Line& l) {
    l.textEnd = static_cast<uint32_t>(made_.size());
    made_ += newLineEnd();
    l.end = static_cast<uint32_t>(made_.size());
}

SelectDef::Line SelectDef::madeLine(std::string_view text, Kind kind, Section section) {
    // The text is never a view into made_: it is a constant or built by the caller.
    Line l;
    beginLine(l, text.size());
    made_ += text;
    endLine(l);
    l.kind = kind;
    l.section = section;
    return l;
}

size_t SelectDef::blockStart(size_t rowLine) const {
    size_t j = rowLine;
    while (j > 0 && lines_[j - 1].kind == Kind::Comment) --j;
    // Comments right under a section header belong to the section, not to its first row.
    if (j == 0 || lines_[j - 1].kind == Kind::Header) return rowLine;
    return j;
}

void SelectDef::insertLineAt(size_t at, const Line& line) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
    // The lines after it move down by one.
    for (size_t i = at + 1; i < lines_.size(); ++i)
        if (const RowId row = lines_[i].row; row != kNoRow) ++lineOfRow_[row];
    for (size_t& m : matchLines_)
        if (m != std::string::npos && m >= at) ++m;
}

void SelectDef::erase(RowId id) {
    eraseRows(std::span<const RowId>(&id, 1));
}

void SelectDef::erase(const std::vector<RowId>& ids) {
    eraseRows(ids);
}

void SelectDef::eraseRows(std::span<const RowId> ids) {
    if (ids.empty()) return;
    learnKeys();
    size_t first = lines_.size();
    for (RowId id : ids) first = std::min(first, lineOf(id));  // throws before any change
    for (RowId id : ids) lineOfRow_[id] = kNoLine;
    // The lines from the first erased one close up; the rows and counts among them follow.
    std::array<size_t, 2> match = matchLines_;
    size_t out = first;
    for (size_t i = first; i < lines_.size(); ++i) {
        const Line l = lines_[i];
        if (l.row != kNoRow) {
            if (lineOfRow_[l.row] == kNoLine) continue;
            lineOfRow_[l.row] = static_cast<uint32_t>(out);
        }
        for (size_t m = 0; m < match.size(); ++m)
            if (matchLines_[m] == i) match[m] = out;
        lines_[out++] = l;
    }
    lines_.resize(out);
    matchLines_ = match;
    auto gone = [this](RowId row) { return lineOfRow_[row] == kNoLine; };
    std::erase_if(chars_, gone);
    std::erase_if(stages_, gone);
    ++edits_;
}

void SelectDef::reorder(SelectList list, const std::vector<RowId>& order) {
    std::vector<RowId>& now = list == SelectList::Characters ? chars_ : stages_;
    if (order == now) return;
    learnKeys();
    if (order.size() != now.size()) throw std::logic_error("select.def: reorder needs every row");
    // Each row of the list once: each is marked when seen, and every mark is taken off again.
    const Section want = list == SelectList::Characters ? Section::Characters : Section::Stages;
    size_t seen = 0;
    for (; seen < order.size(); ++seen) {
        const RowId id = order[seen];
        if (!hasRow(id)) break;
        Line& l = lines_[lineOfRow_[id]];
        if (l.section != want || l.marked) break;
        l.marked = true;
    }
    for (size_t k = 0; k < seen; ++k) lines_[lineOfRow_[order[k]]].marked = false;
    if (seen < order.size()) throw std::logic_error("select.def: reorder needs every row once");

    // Only the lines from the first row's block to the last row change places: the blocks
    // go in their new order, every other line stays where it is. The new order is put
    // together past the last line (room the lines mostly have already), then copied back.
    const size_t from = blockStart(lineOf(now.front())), to = lineOf(now.back()) + 1;
    const size_t size = lines_.size();
    lines_.reserve(size + (to - from));
    std::array<size_t, 2> match = matchLines_;
    size_t b = 0, next = from;  // the next row in file order, and where its block starts
    for (size_t i = from; i < to;) {
        if (i == next) {
            const size_t line = lineOfRow_[order[b]];
            for (size_t k = blockStart(line); k <= line; ++k) lines_.push_back(lines_[k]);
            i = lineOfRow_[now[b]] + 1;
            ++b;
            next = b < now.size() ? blockStart(lineOfRow_[now[b]]) : to;
        } else {
            for (size_t m = 0; m < match.size(); ++m)
                if (matchLines_[m] == i) match[m] = from + (lines_.size() - size);
            lines_.push_back(lines_[i++]);
        }
    }
    std::copy(lines_.begin() + static_cast<std::ptrdiff_t>(size), lines_.end(),
              lines_.begin() + static_cast<std::ptrdiff_t>(from));
    lines_.resize(size);
    for (size_t i = from; i < to; ++i)
        if (const RowId row = lines_[i].row; row != kNoRow)
            lineOfRow_[row] = static_cast<uint32_t>(i);
    matchLines_ = match;
    now = order;
    ++edits_;
}

size_t SelectDef::insertAt(SelectList list, size_t at) {
    const std::vector<RowId>& now = rows(list);
    if (at < now.size()) return blockStart(lineOf(now[at]));
    if (!now.empty()) return lineOf(now.back()) + 1;
    const Section want = list == SelectList::Characters ? Section::Characters : Section::Stages;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != Kind::Header || lines_[i].section != want) continue;
        size_t j = i + 1;
        while (j < lines_.size() && lines_[j].kind == Kind::Comment) ++j;
        return j;
    }
    return std::string::npos;
}

RowId SelectDef::insertRow(SelectList list, size_t at, Line row) {
    const Section section = list == SelectList::Characters ? Section::Characters : Section::Stages;
    size_t pos = insertAt(list, at);
    if (pos == std::string::npos) {
        // The file lacks the section: a new one at its end, after a blank line.
        if (!lines_.empty() && lines_.back().kind != Kind::Blank)
            lines_.push_back(madeLine("", Kind::Blank, section));
        const char* header = list == SelectList::Characters
                                 ? (upperHeaders_ ? "[CHARACTERS]" : "[Characters]")
                                 : (upperHeaders_ ? "[EXTRASTAGES]" : "[ExtraStages]");
        lines_.push_back(madeLine(header, Kind::Header, section));
        pos = lines_.size();
    }
    const RowId id = nextRow_++;
    row.kind = Kind::Row;
    row.section = section;
    row.row = id;
    insertLineAt(pos, row);
    // A full table grows by more than one row, so a run of inserts moves it seldom.
    std::vector<RowId>& rows = list == SelectList::Characters ? chars_ : stages_;
    if (lineOfRow_.size() == lineOfRow_.capacity()) lineOfRow_.reserve(WithRoom(lineOfRow_.size()));
    if (rows.size() == rows.capacity()) rows.reserve(WithRoom(rows.size()));
    lineOfRow_.push_back(static_cast<uint32_t>(pos));
    // The row goes between the list's rows before and after its line.
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(std::min(at, rows.size())), id);
    ++edits_;
    return id;
}

RowId SelectDef::insert(size_t at, const NewCharacter& row) {
    learnKeys();
    std::string hold[6];  // what needed encoding; the rest is read where it is
    const std::string_view entry = encodeField(FieldName(CharField::Entry), row.entry, hold[0]);
    const std::string_view stage = encodeField(FieldName(CharField::Stage), row.stage, hold[1]);
    const std::string_view order = encodeField(FieldName(CharField::Order), row.order, hold[2]);
    const std::string_view music = encodeField(FieldName(CharField::Music), row.music, hold[3]);
    const std::string_view include =
        encodeField(FieldName(CharField::IncludeStage), row.include, hold[4]);
    const std::string_view name = encodeField(FieldName(CharField::Name), row.name, hold[5]);
    // The engine's own form: entry, stage, then the keys; an order without a stage comes
    // after an empty stage field.
    const std::pair<CharField, std::string_view> keys[] = {
        {CharField::Order, order}, {CharField::Music, music}, {CharField::IncludeStage, include}};
    const bool named = !entry.empty() || !name.empty();
    size_t size = entry.size() + (!stage.empty() || !order.empty() ? 1 + stage.size() : 0) +
                  (named ? 1 + name.size() : 0);
    for (auto [field, value] : keys)
        if (!value.empty()) size += 2 + Spelt(field, lowerKeys_).size() + value.size();
    // Written straight into the edit store, in one piece.
    Line l;
    beginLine(l, size);
    Appender out(made_, size);
    out.put(entry);
    if (!stage.empty() || !order.empty()) {
        out.put(',');
        out.put(stage);
    }
    for (auto [field, value] : keys) {
        if (value.empty()) continue;
        out.put(',');
        out.put(Spelt(field, lowerKeys_));
        out.put('=');
        out.put(value);
    }
    if (named) {
        out.put(';');
        out.put(name);
    }
    out.finish();
    endLine(l);
    return insertRow(SelectList::Characters, at, l);
}

RowId SelectDef::insert(size_t at, const NewStage& row) {
    learnKeys();
    std::string hold[2];
    const std::string_view path = encodeField(FieldName(StageField::Path), row.path, hold[0]);
    const std::string_view name = encodeField(FieldName(StageField::Name), row.name, hold[1]);
    const bool empty = name.empty() && path.empty();
    Line l;
    beginLine(l, empty ? 0 : path.size() + 1 + name.size());
    if (!empty) {
        Appender out(made_, path.size() + 1 + name.size());
        out.put(path);
        out.put(';');
        out.put(name);
        out.finish();
    }
    endLine(l);
    return insertRow(SelectList::Stages, at, l);
}

bool SelectDef::set(RowId id, CharField field, std::string_view utf8) {
    learnKeys();
    std::string hold;
    const std::string_view value = encodeField(FieldName(field), utf8, hold);
    const size_t line = lineOf(id);
    const std::string_view now = text(lines_[line]);
    CharacterFields f = ReadCharacter(now);
    const std::string_view want = Trimmed(value);
    bool same = false;
    switch (field) {
        case CharField::Entry:
            same = f.entry == want;
            break;
        case CharField::Stage:
            same = SamePath(f.stage, want, false);
            break;
        case CharField::Order:
            same = SameCount(f.order, want);
            break;
        case CharField::Music:
            same = f.music == want;
            break;
        case CharField::IncludeStage:
            same = f.include == want;
            break;
        case CharField::Name:
            same = f.name == want;
            break;
    }
    if (same) return false;
    rewriteLine(line, now.size() + want.size() + kFieldRoom,
                [&](Appender& out, std::string_view t) {
                    PatchCharacter(out, t, field, want, lowerKeys_);
                });
    return true;
}

bool SelectDef::set(RowId id, StageField field, std::string_view utf8) {
    learnKeys();
    std::string hold;
    const std::string_view value = encodeField(FieldName(field), utf8, hold);
    const size_t line = lineOf(id);
    const std::string_view now = text(lines_[line]);
    StageFields f = ReadStage(now);
    const std::string_view want = Trimmed(value);
    bool same = field == StageField::Path ? SamePath(f.path, want, true) : Trimmed(f.name) == want;
    if (same) return false;
    rewriteLine(line, now.size() + want.size() + kFieldRoom,
                [&](Appender& out, std::string_view t) { PatchStage(out, t, field, want); });
    return true;
}

size_t SelectDef::matchLine(MatchMode mode) const {
    return matchLines_[static_cast<size_t>(mode)];
}

std::optional<std::string_view> SelectDef::matchList(MatchMode mode) const {
    size_t line = matchLine(mode);
    if (line == std::string::npos) return std::nullopt;
    std::string_view t = text(lines_[line]);
    size_t eq = t.find('=');
    return Trimmed(t.substr(eq + 1, ValueEnd(t, eq + 1) - eq - 1));
}

std::optional<std::vector<std::string_view>> SelectDef::matches(MatchMode mode) const {
    std::optional<std::string_view> list = matchList(mode);
    if (!list) return std::nullopt;
    std::string_view value = *list;
    std::vector<std::string_view> out;
    for (;;) {
        size_t comma = value.find(',');
        out.push_back(value.substr(0, comma));
        if (comma == std::string_view::npos) return out;
        value.remove_prefix(comma + 1);
    }
}

bool SelectDef::setMatch(MatchMode mode, size_t index, std::string_view utf8, bool toEnd) {
    learnKeys();
    std::string hold;
    const std::string_view value = encodeField(
        mode == MatchMode::Arcade ? "arcade.maxmatches" : "team.maxmatches", utf8, hold);
    const std::string_view want = Trimmed(value);
    size_t line = matchLine(mode);
    if (line == std::string::npos) {
        if (want.empty()) return false;
        // The other count's line gives the key's spelling, else the rows' keys do.
        bool lower = lowerKeys_;
        if (size_t other =
                matchLine(mode == MatchMode::Arcade ? MatchMode::Team : MatchMode::Arcade);
            other != std::string::npos) {
            std::string_view t = Trimmed(text(lines_[other]));
            lower = !t.empty() && t[0] >= 'a' && t[0] <= 'z';
        }
        const std::string_view key = mode == MatchMode::Arcade
                                         ? (lower ? "arcade.maxmatches=" : "ARCADE.MAXMATCHES=")
                                         : (lower ? "team.maxmatches=" : "TEAM.MAXMATCHES=");
        // After the last line holding something in the last [Options] section.
        size_t at = std::string::npos;
        for (size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].section == Section::Options && lines_[i].kind != Kind::Blank) at = i + 1;
        if (at == std::string::npos) {
            if (!lines_.empty() && lines_.back().kind != Kind::Blank)
                lines_.push_back(madeLine("", Kind::Blank, Section::Options));
            lines_.push_back(madeLine(upperHeaders_ ? "[OPTIONS]" : "[Options]", Kind::Header,
                                      Section::Options));
            at = lines_.size();
        }
        Line l;
        beginLine(l, key.size() + index + want.size());
        made_ += key;
        made_.append(index, ',');
        made_ += want;
        endLine(l);
        l.kind = Kind::Key;
        l.section = Section::Options;
        insertLineAt(at, l);
        matchLines_[static_cast<size_t>(mode)] = at;
        ++edits_;
        return true;
    }
    const std::string_view t = text(lines_[line]);
    const size_t eq = t.find('=');
    const size_t vend = ValueEnd(t, eq + 1);
    const std::string_view region = t.substr(eq + 1, vend - eq - 1);
    auto [cb, ce] = Core(region);
    const std::string_view list = region.substr(cb, ce - cb);
    // The field at `index`, where the list has one.
    size_t count = 1, begin = 0, end = list.size();
    for (Fields f(list);; f.next(), ++count) {
        if (count == index + 1) {
            begin = f.begin();
            end = begin + f.field().size();
        }
        if (f.last()) break;
    }
    const size_t listAt = eq + 1 + cb;  // where the list starts in the line
    if (index >= count) {
        if (want.empty()) return false;
        const size_t commas = index - count + 1;
        rewriteLine(line, t.size() + commas + want.size(),
                    [&](Appender& out, std::string_view now) {
                        out.put(now.substr(0, listAt + list.size()));
                        for (size_t k = 0; k < commas; ++k) out.put(',');
                        out.put(want);
                        out.put(now.substr(listAt + list.size()));
                    });
        return true;
    }
    if (toEnd) {
        const std::string_view rest = list.substr(begin);
        if (Trimmed(rest) == want || (count == index + 1 && SameCount(Trimmed(rest), want)))
            return false;
        end = list.size();
    } else if (SameCount(Trimmed(list.substr(begin, end - begin)), want)) {
        return false;
    }
    rewriteLine(line, t.size() + want.size(), [&](Appender& out, std::string_view now) {
        out.put(now.substr(0, listAt + begin));
        PutReplaced(out, now.substr(listAt + begin, end - begin), want);
        out.put(now.substr(listAt + end));
    });
    return true;
}

}  // namespace quarlen::formats
