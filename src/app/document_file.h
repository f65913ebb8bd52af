#pragma once
// An engine file kept as a document from its page's last complete load to its save, and
// what the pages share around it: messages that say where a value stands, the check of the
// values against their types, and the write.
#include <optional>
#include <string>
#include <vector>

#include "formats/ini_document.h"
#include "formats/value_type.h"
#include "text/errors.h"

namespace quarlen {

class Program;
class FormValues;

struct LoadedDocument {
    std::optional<IniDocument> doc;
    std::string path;                 // the host path it was read from
    std::vector<std::string> loaded;  // per binding row: what the page held once loaded
};

// A path as the player knows it: below the engine folder.
std::string FileShown(Program& p, const std::string& path);

// The header of a line's section as written, without a comment behind it ("[Sound]").
std::string SectionAsWritten(const IniDocument& doc, size_t line);

// The header of a section as the file writes it (its first), or as a new one is written.
std::string SectionShown(const IniDocument& doc, std::string_view tag);

// The name the player sees for a field: the caption of its label (a control) in the chosen
// set, without a closing ":"; `fallback` when that label has no caption.
std::string FieldCaption(const FormValues& v, std::string_view label, const std::string& fallback);

// The error of a value that is not a number, said at the key line it came from.
InvalidNumber PlacedAt(const InvalidNumber& e, const IniDocument& doc, size_t line,
                       const std::string& file);

// The reason a value is refused, in the set chosen now; empty for a value of its type.
std::string WhyRefused(const FormValues& v, ValueFault fault);

// Each value of a known key that is not of its type, as "file [Section] Key = value".
std::vector<std::string> ValuesNotOfTheirType(const IniDocument& doc,
                                              const std::vector<FormatKey>& keys,
                                              const std::string& file);
// Says them on the status line, kept as they are.
void ReportValuesNotOfTheirType(Program& p, const std::vector<std::string>& bad);

// The file form of a value the player set for a key, or nothing with the reason added to
// `refused` (naming the field by `field`, the caption the player sees, and the file and
// section): a value not of its type, or a character the file's encoding cannot hold. A
// value the same as the file's ("1.00" for "1") is the file's, whatever its type.
std::optional<std::string> ValueToWrite(const FormValues& v, const IniDocument& doc,
                                        std::string_view section, std::string_view key,
                                        const ValueRule& rule, const std::string& value,
                                        const std::string& field, const std::string& file,
                                        std::vector<std::string>& refused);

// Writes a page's document over its file: `edited`, the copy the save changed, when it
// holds an edit, and then kept as the file now is; else `kept` as it was read, from the
// bytes it holds.
void WriteDocument(Program& p, const std::string& path, IniDocument& kept,
                   std::optional<IniDocument>& edited);

// Shows each refused value once, after the save wrote what it could.
void ShowRefused(Program& p, const std::vector<std::string>& refused);

}  // namespace quarlen
