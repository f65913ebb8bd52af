/*
 * Moves fight.def between disk and the form, driven by the key and section tables. LoadFight
 * follows the motif's FIGHT value to the file, has it read into the fields and lists, and keeps
 * the result in FightKept on the program. WriteFightFile checks that kept state: if it belongs to
 * the path being saved, the file is written from it, otherwise the text is built afresh from the
 * form. The motif's fields must be filled first, because FightPath reads the form.
 */
#include "fight/fight_file.h"

#include "app/controls/roster.h"
#include "app/disk_check.h"
#include "app/program.h"
#include "fight/fight_table.h"
#include "formats/engine_files.h"
#include "motif/system_file.h"
#include "platform/files.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace quarlen {

namespace {

// Recasts the key table on the first call for the carried-file reader and writer; the font flag
// picks the kind, so SFF becomes a Path entry.
const std::vector<BoundKey>& FightBoundKeys() {
    static const std::vector<BoundKey> kKeys = [] {
        std::vector<BoundKey> keys;
        for (const FightKey& k : FightKeys())
            keys.push_back(
                {"FILES", k.key, k.control, k.font ? BoundKey::Kind::Font : BoundKey::Kind::Path});
        return keys;
    }();
    return kKeys;
}

// Each list keeps its header line as the file has it.
const std::vector<CarriedList>& FightLists() {
    static const std::vector<CarriedList> kLists = [] {
        std::vector<CarriedList> lists;
        for (const FightSection& s : FightSections()) lists.push_back({s.tag, s.memo});
        return lists;
    }();
    return kLists;
}

}  // namespace

std::optional<std::string> FightPath(Program& p) {
    return p.engineFile("DATA\\", TrimAll(p.values().text(ctl::SysEditFight)));
}

std::optional<std::string> LoadFight(Program& p) {
    ResolutionScope folders;  // each folder listed once for the whole operation
    FormValues& v = p.values();
    // Dropped before any early return: after a load that finds no file, WriteFightFile sees no
    // document and builds the whole text from the form.
    p.ext<FightKept>().doc.reset();
    // Only the font fields are blanked; SFF, SND and the other paths keep their text when no file
    // is found below.
    for (const FightKey& k : FightKeys())
        if (k.font) v.setText(ControlId(k.control), "");
    for (const FightSection& s : FightSections()) v.setLines(ControlId(s.memo), {});

    std::optional<std::string> motif = MotifReadPath(p);
    if (!motif || !FileExists(*motif)) return std::nullopt;
    std::optional<std::string> path = FightPath(p);
    if (!path || !FileExists(*path)) return std::nullopt;
    ReadCarriedFile(p, *path, ParseFightDef, FightDefKeys(), FightBoundKeys(), FightLists(),
                    p.ext<FightKept>());
    return path;
}

namespace {

void WriteFight(const FormValues& v, LineSink& out) {
    out.line("[FILES]");
    for (const FightKey& k : FightKeys()) {
        const std::string& text = v.text(ControlId(k.control));
        // A blank font gives no line at all, while any other blank key is still written, as in
        // "SFF=".
        if (k.font && TrimAll(text).empty()) continue;
        if (k.blankBefore) out.line("");
        out.line(std::string(k.key) + "=" + text);
    }
    out.line("");
    // A list that writes nothing writes no separator either: its blank line would join the
    // list before it on the next load, and the file would grow at every save.
    bool first = true;
    for (const FightSection& s : FightSections()) {
        LineSink list;
        list.carried(v.lines(ControlId(s.memo)));
        // Skipped before `first` changes: with LIFEBAR empty, TEAM LIFEBAR counts as the first
        // list and gets just the blank line already written after the keys.
        if (list.bytes.empty()) continue;
        if (!first) out.line("");
        first = false;
        out.bytes += list.bytes;
    }
}

}  // namespace

std::vector<std::string> FightLines(const FormValues& v) {
    LineSink out;
    WriteFight(v, out);
    return SplitLines(out.bytes);
}

void WriteFightFile(Program& p, const std::string& path) {
    FightKept& state = p.ext<FightKept>();
    // The kept path is compared in host form, so `path` is converted first.
    if (!state.doc || state.path != HostPath(path)) {
        LineSink out;
        WriteFight(p.values(), out);
        ReplaceEngineFile(p, path, out.bytes);
        return;
    }
    WriteCarriedFile(p, path, FightDefKeys(), FightBoundKeys(), FightLists(), state);
}

}  // namespace quarlen
