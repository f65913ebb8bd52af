/*
 * Carries an engine file's values between its document and the page, and words the messages about
 * them. On a save, ValueToWrite settles the text of one value or adds a reason to a list the
 * caller owns, WriteDocument puts the document on disk, and ShowRefused then shows the list. On a
 * load, ValuesNotOfTheirType collects odd values and ReportValuesNotOfTheirType puts them on the
 * status line.
 */
#include "app/document_file.h"

#include "app/captions.h"
#include "app/disk_check.h"
#include "app/editing.h"
#include "app/program.h"
#include "formats/engine_files.h"
#include "platform/places.h"
#include "text/text.h"

namespace quarlen {

std::string FileShown(Program& p, const std::string& path) {
    return DisplayPathBelow(p.state().MugenDir, path);
}

std::string SectionAsWritten(const IniDocument& doc, size_t line) {
    for (size_t i = line + 1; i-- > 0;) {
        if (doc.lines()[i].kind != IniDocument::Kind::Header) continue;
        std::string_view text = doc.text(i);
        // With no ";" the find gives npos and the whole line is kept; "[Sound] ; mixer" becomes
        // "[Sound]".
        return std::string(TrimView(text.substr(0, text.find(';'))));
    }
    return {};
}

std::string SectionShown(const IniDocument& doc, std::string_view tag) {
    for (size_t i = 0; i < doc.size(); ++i)
        if (doc.lines()[i].kind == IniDocument::Kind::Header && doc.tag(i) == tag)
            return SectionAsWritten(doc, i);
    return std::string(SectionHeader(doc.syntax(), tag));
}

std::string FieldCaption(const FormValues& v, std::string_view label, const std::string& fallback) {
    std::optional<ControlId> id = v.find(label);
    std::string caption;
    // A caption in two lines ("Include\rStage") is named on one.
    for (char c : id ? TrimAll(v.text(*id)) : std::string())
        if (c != '\n') caption += c == '\r' ? ' ' : c;
    while (!caption.empty() && (caption.back() == ':' || caption.back() == ' ')) caption.pop_back();
    // A missing label, a blank caption or one of only colons and spaces ends up empty here and
    // takes the fallback; "Life :" has become "Life".
    return caption.empty() ? fallback : caption;
}

InvalidNumber PlacedAt(const InvalidNumber& e, const IniDocument& doc, size_t line,
                       const std::string& file) {
    InvalidNumber::Place where;
    where.file = file;
    where.section = SectionAsWritten(doc, line);
    where.key = std::string(doc.key(line));
    where.value = doc.ToProgram(doc.value(line));
    return e.at(std::move(where));
}

// The switch has no default, so a compiler that warns about unhandled enum values points here when
// a fault is added.
std::string WhyRefused(const FormValues& v, ValueFault fault) {
    switch (fault) {
        case ValueFault::None:
            break;
        case ValueFault::NotWholeNumber:
            return Tr(v, "why.value.whole");
        case ValueFault::NotNumber:
            return Tr(v, "why.value.number");
        case ValueFault::NotFlag:
            return Tr(v, "why.value.flag");
        case ValueFault::NotChoice:
            return Tr(v, "why.value.choice");
        case ValueFault::OutOfRange:
            return Tr(v, "why.value.range");
        case ValueFault::TooManyFields:
            return Tr(v, "why.value.fields");
    }
    return {};
}

std::vector<std::string> ValuesNotOfTheirType(const IniDocument& doc,
                                              const std::vector<FormatKey>& keys,
                                              const std::string& file) {
    std::vector<std::string> bad;
    for (size_t i = 0; i < doc.size(); ++i) {
        if (doc.lines()[i].kind != IniDocument::Kind::Key) continue;
        // Only the key is put in upper case for the look-up; the tag goes in as the document gives
        // it. A key not in the table is skipped, not reported.
        const FormatKey* k = FindFormatKey(keys, doc.tag(i), UpperCase(doc.key(i)));
        if (!k || CheckValue(k->rule, doc.value(i)) == ValueFault::None) continue;
        bad.push_back(file + " " + SectionAsWritten(doc, i) + " " + std::string(doc.key(i)) +
                      " = " + doc.ToProgram(doc.value(i)));
    }
    return bad;
}

void ReportValuesNotOfTheirType(Program& p, const std::vector<std::string>& bad) {
    if (bad.empty()) return;
    // A few are enough to find them; the status line stays one short line.
    constexpr size_t kShown = 3;
    std::string all;
    // With five bad values, the first three are joined by "; " and the next line adds "; (+2)".
    for (size_t i = 0; i < bad.size() && i < kShown; ++i) all += (i ? "; " : "") + bad[i];
    if (bad.size() > kShown) all += "; (+" + std::to_string(bad.size() - kShown) + ")";
    ShowStatus(p, Tr(p.values(), "status.bad.values", {all}));
}

std::optional<std::string> ValueToWrite(const FormValues& v, const IniDocument& doc,
                                        std::string_view section, std::string_view key,
                                        const ValueRule& rule, const std::string& value,
                                        const std::string& field, const std::string& file,
                                        std::vector<std::string>& refused) {
    // This comes before the type check, so a bad value already in the file and left alone does not
    // turn into a refusal at each save. The file's own spelling is returned.
    if (std::optional<size_t> at = doc.find(section, key)) {
        std::string_view now = doc.value(*at);
        if (SameValue(doc.ToProgram(now), value)) return std::string(now);
    }
    ValueFault fault = CheckValue(rule, value);
    std::optional<std::string> bytes = doc.FromProgram(value);
    if (fault == ValueFault::None && bytes) return bytes;
    // A type fault takes precedence: the encoding is given as the reason only when the value
    // passed its rule.
    std::string why =
        fault != ValueFault::None ? WhyRefused(v, fault) : Tr(v, "why.value.encoding");
    const std::string where = file + " " + SectionShown(doc, section);
    refused.push_back(Tr(v, "error.value.refused", {field, value, why, where}));
    return std::nullopt;
}

void WriteDocument(Program& p, const std::string& path, IniDocument& kept,
                   std::optional<IniDocument>& edited) {
    // Even without an edit the file is replaced, from the document as loaded. The scratch string
    // outlives the call because the printed text may lie in it.
    if (!edited || edited->unchanged()) {
        std::string scratch;
        ReplaceEngineFile(p, path, kept.Printed(scratch));
        return;
    }
    std::string printed = edited->Print();
    // The write comes first: if it throws, `kept` is still the document as loaded. Settle must
    // follow it, since it takes over the printed text. After the last move `edited` still holds a
    // document, but a moved-from one that callers must not read.
    ReplaceEngineFile(p, path, printed);
    edited->Settle(std::move(printed));
    kept = std::move(*edited);
}

void ShowRefused(Program& p, const std::vector<std::string>& refused) {
    for (const std::string& why : refused) p.platform().showError(why);
}

}  // namespace quarlen
