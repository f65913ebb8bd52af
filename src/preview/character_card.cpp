/*
 * Builds the card of one roster row in stages and stops at the first stage that cannot go on,
 * leaving the rest at its defaults. CardOfRow takes the row's path and findings, works out the
 * definition file, asks the cache for its text, lets ReadCardInfo parse it, and last looks on disk
 * for each named file. A card marked pending has to be asked for again.
 */
#include "preview/character_card.h"

#include "app/program.h"
#include "platform/files.h"
#include "preview/preview.h"
#include "roster/char_def.h"
#include "roster/check_program.h"
#include "roster/roster_insert.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace quarlen {

namespace {

std::string Plain(const std::string& value) {
    return value.find('"') != std::string::npos ? roster::Unquote(value) : value;
}

}  // namespace

void ReadCardInfo(std::string_view defBytes, CharacterCard& card) {
    std::string section;
    for (const std::string& raw : SplitLines(defBytes)) {
        std::string line = TrimAll(raw);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // Without a closing bracket find gives npos, npos + 1 wraps to 0 and the section
            // becomes empty, so the lines under it are skipped.
            section = UpperCase(TrimAll(line.substr(0, line.find(']') + 1)));
            continue;
        }
        roster::InfoKey k = roster::SplitInfoKey(line);
        if (k.key.empty()) continue;
        if (section == "[INFO]") {
            std::string* to = k.key == "NAME"           ? &card.name
                              : k.key == "DISPLAYNAME"  ? &card.displayName
                              : k.key == "AUTHOR"       ? &card.author
                              : k.key == "VERSIONDATE"  ? &card.versionDate
                              : k.key == "MUGENVERSION" ? &card.engineRelease
                                                        : nullptr;
            // The first non-empty value wins: a repeated key cannot overwrite it, but an empty one
            // leaves room for a later line.
            if (to && to->empty()) *to = Plain(k.value);
        } else if (section == "[FILES]" && !k.value.empty()) {
            // The key as written, for the player to recognise.
            std::string key = TrimAll(line.substr(0, line.find('=')));
            card.files.push_back({key, ReplaceAll(k.value, "/", "\\"), false});
        }
    }
}

CharacterCard CardOfRow(Program& p, int row) {
    CharacterCard card;
    const Grid& g = p.values().grid(ctl::RosterGrid);
    if (row < 0 || row >= g.rowCount()) return card;
    card.entry = g.cell(roster::ColPath, row);
    // Gathered before the entry is resolved, so a row that names no character still shows its
    // problems.
    for (const std::string& line : SplitLines(roster::RowProblems(p, ctl::RosterGrid, row).text))
        if (!line.empty()) card.findings.push_back(line);
    const std::string relative = roster::CharEntryFile(card.entry);
    if (relative.empty()) return card;
    card.character = true;
    card.defFile = "chars\\" + relative;
    // The prefix put on above holds a backslash, so rfind finds one here.
    const size_t slash = card.defFile.rfind('\\');
    card.folder = card.defFile.substr(0, slash + 1);
    std::optional<std::string> def = CharacterFile(p, card.entry);
    if (!def) return card;
    SpriteCache::Text text = Preview(p).sprites.text(p.state().MugenDir, *def);
    if (text.outcome == SpriteCache::Outcome::Pending) {
        card.pending = true;
        return card;
    }
    if (text.outcome != SpriteCache::Outcome::Found || !text.bytes) return card;
    card.defPresent = true;
    ReadCardInfo(*text.bytes, card);
    for (CharacterCard::NamedFile& f : card.files) {
        // The common states may also be the engine's own, in its data folder.
        const bool common = StartsWith(UpperCase(f.key), "STCOMMON");
        // The character's own folder comes first: "common1.cns" is tried as chars\kfm\common1.cns,
        // then as data\common1.cns. For other keys the second place is empty and skipped.
        for (const std::string& where : {card.folder, std::string(common ? "data\\" : "")}) {
            if (where.empty()) continue;
            std::optional<std::string> path = p.engineFile(where + f.file);
            if (path && FileExists(*path)) {
                f.present = true;
                break;
            }
        }
    }
    return card;
}

}  // namespace quarlen
