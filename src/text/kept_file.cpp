/*
 * Builds the text of a save from the file as loaded, so that lines without a change keep their
 * bytes. The note methods of KeptFile record which lines hold each section, key and list. The Plan
 * functions turn the wanted values into replacements, erasures and insertions on a DocumentEdit,
 * all given in line numbers of the loaded file. Nothing moves until apply builds the new document
 * in one pass, so those numbers hold through the whole planning; ChangedText runs these steps in
 * order.
 */
#include "text/kept_file.h"

#include <algorithm>
#include <numeric>

namespace quarlen {

namespace {

bool Blank(char c) {
    // The cast matters where char is signed: accented bytes would be negative there and count as
    // blank.
    return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

// Swaps only the value between '=' and a ';' comment, keeping the blanks on both sides: "a = 12 ;
// c" with "8" gives "a = 8 ; c". With no value there, the new one goes right before the ';' or at
// the end of the line. A line without '=' comes back unchanged.
std::string ReplaceValue(std::string_view line, std::string_view value) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::string(line);
    size_t end = line.find(';', eq + 1);
    if (end == std::string_view::npos) end = line.size();
    size_t start = eq + 1;
    while (start < end && Blank(line[start])) ++start;
    size_t stop = end;
    while (stop > start && Blank(line[stop - 1])) --stop;
    std::string out;
    out.reserve(line.size() + value.size());
    out.append(line.substr(0, start));
    out.append(value);
    out.append(line.substr(stop));
    return out;
}

// ---------------------------------------------------------------- DocumentEdit

void DocumentEdit::replace(size_t line, std::string text) {
    // A second replacement of the same line overwrites the first, and a line the file does not
    // have is ignored.
    if (line < doc_.lines.size()) replaced_[line] = std::move(text);
}

void DocumentEdit::erase(size_t line) {
    if (line >= doc_.lines.size()) return;
    // The flags are made at the first erasure; apply takes an empty vector to mean that nothing is
    // erased.
    if (erased_.empty()) erased_.resize(doc_.lines.size());
    erased_[line] = true;
}

void DocumentEdit::insert(size_t before, std::string text) {
    inserted_.push_back({std::min(before, doc_.lines.size()), {std::move(text), ""}, false});
}

void DocumentEdit::insertKept(size_t before, const TextLine& kept) {
    inserted_.push_back({std::min(before, doc_.lines.size()), kept, true});
}

TextDocument DocumentEdit::apply() const {
    const size_t n = doc_.lines.size();
    const std::string newEnd = doc_.NewLineEnd();
    const bool openEnd = n > 0 && doc_.lines.back().end.empty();

    std::vector<size_t> order(inserted_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // The sort must be stable: insertions at the same place keep the order of the calls, which
    // puts a new section's header before its keys.
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        return inserted_[a].before < inserted_[b].before;
    });

    TextDocument out;
    out.bom = doc_.bom;
    out.tail = doc_.tail;
    out.lines.reserve(n + inserted_.size());
    auto add = [&](const Insertion& ins) {
        out.lines.push_back(ins.line);
        // A kept line brings its own line end along; a new one gets the file's.
        if (!ins.kept) out.lines.back().end = newEnd;
    };
    size_t next = 0;
    for (size_t i = 0; i < n; ++i) {
        for (; next < order.size() && inserted_[order[next]].before == i; ++next)
            add(inserted_[order[next]]);
        // The insertions for this place are already out, so text can be put where an erased line
        // stood; PlanCarried relies on it. Erasing also wins over a replacement of the same line.
        if (!erased_.empty() && erased_[i]) continue;
        out.lines.push_back(doc_.lines[i]);
        auto r = replaced_.find(i);
        if (r != replaced_.end()) out.lines.back().text = r->second;
    }
    bool appended = next < order.size();
    for (; next < order.size(); ++next) add(inserted_[order[next]]);

    // A line that is no longer the last needs an end; the last keeps the file's own way of
    // ending, unless lines were added after everything the file had.
    for (size_t i = 0; i + 1 < out.lines.size(); ++i)
        if (out.lines[i].end.empty()) out.lines[i].end = newEnd;
    // If the file is "a" with an end and "b" without, erasing "b" clears the end of "a", so the
    // file still ends without one.
    if (!out.lines.empty()) {
        std::string& last = out.lines.back().end;
        if (appended && last.empty())
            last = newEnd;
        else if (!appended && openEnd)
            last.clear();
    }
    return out;
}

// ---------------------------------------------------------------- KeptFile

const std::vector<KeptFile::Span>& KeptFile::spans() const {
    // The split is done once, at the first call; a later change to bytes would not show in the
    // spans.
    if (spansFound_) return spans_;
    spansFound_ = true;
    // Exact for a file with one kind of line end; a mixed one grows as it goes.
    size_t lf = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    size_t cr = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\r'));
    // CR LF adds one to both counts, so the larger is taken, not the sum. The extra one is for a
    // last line without an end.
    spans_.reserve(std::max(lf, cr) + 1);
    const char* base = bytes.data();
    ForEachRawLine(bytes, [&](size_t, std::string_view l) {
        spans_.push_back({static_cast<size_t>(l.data() - base), l.size()});
    });
    return spans_;
}

void KeptFile::noteLine(const std::string& tag, size_t line) {
    // Each call overwrites the one before, so lines must be noted in file order for the section's
    // last line to remain. PlanKeyChanges inserts new keys after it.
    if (!tag.empty()) sectionEnd[tag] = line;
}

void KeptFile::noteKey(size_t key, size_t line, bool taken) {
    // Keys may come in any order; the indexes skipped here get entries without lines, which
    // PlanKeyChanges treats as keys the file lacks.
    if (keys.size() <= key) keys.resize(key + 1);
    KeySource& k = keys[key];
    k.lines.push_back(line);
    if (taken) k.taken = line;
}

void KeptFile::noteCarried(const std::string& list, size_t line, const char* canonical) {
    CarriedSource& c = carried[list];
    if (canonical) {
        // Taken before the line is added, so it is this line's position within the list, not its
        // number in the file. The positions therefore rise, as the single cursor in LoadedList
        // needs.
        c.canonicalAt.push_back(c.lines.size());
        c.canonical = canonical;
    }
    c.lines.push_back(line);
}

// A key found in the file is changed in place, or erased when it has no value. A missing key with
// a value goes to the end of its section, and if the section is missing too, it waits in fresh
// until the new sections are appended.
void PlanKeyChanges(const KeptFile& file, DocumentEdit& edit, const std::vector<KeyChange>& changes,
                    bool blankBeforeNewSection) {
    // Sections the file lacks, in the order their first key comes.
    std::vector<const KeyChange*> fresh;
    for (const KeyChange& c : changes) {
        const KeySource* src = c.key < file.keys.size() ? &file.keys[c.key] : nullptr;
        if (src && !src->lines.empty()) {
            if (!c.value) {
                // All lines of a repeated key go; one left behind would still set it.
                for (size_t l : src->lines) edit.erase(l);
                continue;
            }
            // Of a repeated key only the line whose value was taken is rewritten, or the last one
            // if none was; the others stay as they are.
            size_t at = src->taken != kNoLine ? src->taken : src->lines.back();
            edit.replace(at, ReplaceValue(file.line(at), *c.value));
            continue;
        }
        if (!c.value) continue;
        auto end = file.sectionEnd.find(c.tag);
        if (end != file.sectionEnd.end())
            edit.insert(end->second + 1, c.line);
        else
            fresh.push_back(&c);
    }
    const size_t atEnd = file.lineCount();
    // The first new section needs an empty line only if the file's last line is not blank already.
    // Each later one follows the keys of the section before it, so there the flag alone decides.
    bool blank = blankBeforeNewSection && atEnd > 0 && !TrimView(file.line(atEnd - 1)).empty();
    std::vector<std::string> done;
    for (const KeyChange* c : fresh) {
        // The first key of a tag writes the header and then all keys of that tag, so its later
        // keys are skipped here.
        if (std::find(done.begin(), done.end(), c->tag) != done.end()) continue;
        done.push_back(c->tag);
        if (blank) edit.insert(atEnd, "");
        blank = blankBeforeNewSection;
        edit.insert(atEnd, c->header);
        for (const KeyChange* same : fresh)
            if (same->tag == c->tag) edit.insert(atEnd, same->line);
    }
}

namespace {

// The list lines as the load put them, as views into the document.
std::vector<std::string_view> LoadedList(const KeptFile& file, const CarriedSource& src) {
    std::vector<std::string_view> out;
    out.reserve(src.lines.size());
    size_t c = 0;
    for (size_t k = 0; k < src.lines.size(); ++k) {
        if (c < src.canonicalAt.size() && src.canonicalAt[c] == k) {
            out.push_back(src.canonical);
            ++c;
        } else {
            out.push_back(TrimView(file.line(src.lines[k])));
        }
    }
    return out;
}

}  // namespace

// Makes the same comparison texts as LoadedList, but one at a time, stopping at the first
// difference. Blanks around a line in the file do not count as a change, and a list the file never
// had is unchanged only while it is empty.
bool CarriedUnchanged(const KeptFile& file, const std::string& list,
                      const std::vector<std::string>& now) {
    auto it = file.carried.find(list);
    if (it == file.carried.end()) return now.empty();
    const CarriedSource& src = it->second;
    if (src.lines.size() != now.size()) return false;
    size_t c = 0;
    for (size_t k = 0; k < now.size(); ++k) {
        std::string_view was;
        if (c < src.canonicalAt.size() && src.canonicalAt[c] == k) {
            was = src.canonical;
            ++c;
        } else {
            was = TrimView(file.line(src.lines[k]));
        }
        if (was != now[k]) return false;
    }
    return true;
}

void PlanCarried(const KeptFile& file, DocumentEdit& edit, const std::string& list,
                 const std::vector<std::string>& now) {
    auto it = file.carried.find(list);
    if (it == file.carried.end() || it->second.lines.empty()) {
        // With no old lines to mark a place, the list goes to the end of the file.
        for (const std::string& l : now) edit.insert(file.lineCount(), l);
        return;
    }
    const CarriedSource& src = it->second;
    std::vector<std::string_view> was = LoadedList(file, src);
    // The lines at both ends that are still as read, and in between, line for line when the
    // count did not change: those keep their bytes.
    const size_t w = was.size(), n = now.size();
    size_t head = 0;
    while (head < w && head < n && was[head] == now[head]) ++head;
    // Counting only what head left over keeps a line from being matched twice: from "a", "a" to
    // "a", head is 1 and foot stays 0.
    size_t foot = 0;
    while (foot < w - head && foot < n - head && was[w - 1 - foot] == now[n - 1 - foot]) ++foot;
    const bool pairwise = w == n;

    // All old lines are erased and the whole list is put in at the place of the first, so lines
    // that were spread over the file end up together there.
    for (size_t l : src.lines) edit.erase(l);
    const size_t at = src.lines.front();
    for (size_t k = 0; k < n; ++k) {
        size_t from = kNoLine;
        if (k < head || (pairwise && was[k] == now[k]))
            from = k;
        else if (k >= n - foot)
            from = w - (n - k);
        if (from != kNoLine)
            edit.insertKept(at, edit.document().lines[src.lines[from]]);
        else
            edit.insert(at, now[k]);
    }
}

std::string ChangedText(const KeptFile& file, const std::vector<KeyChange>& changes,
                        const std::vector<ListChange>& lists, bool blankBeforeNewSection) {
    TextDocument doc = file.document();
    DocumentEdit edit(doc);
    // Keys are planned before lists, so a list that goes to the end of the file comes after any
    // new sections there.
    PlanKeyChanges(file, edit, changes, blankBeforeNewSection);
    for (const ListChange& l : lists) PlanCarried(file, edit, l.name, *l.lines);
    return SerializeDocument(edit.apply());
}

}  // namespace quarlen
