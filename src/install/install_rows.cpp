/*
 * Turns a Plan into the text shown around an install and into rows for the roster and the stage
 * list. The text functions fill captions through Tr, with ArchiveName and Place supplying the
 * names of archives and destinations. After unpacking, OfferStageRepairs may correct stage
 * definitions in the plan, so it has to run before AddInstalledRows, which passes over
 * incompatible ones.
 */
#include "install/install_rows.h"

#include <algorithm>
#include <set>

#include "app/captions.h"
#include "app/controls/roster.h"
#include "app/history.h"
#include "app/program.h"
#include "platform/confined_folder.h"
#include "platform/files.h"
#include "platform/places.h"
#include "roster/char_def.h"
#include "roster/roster_insert.h"
#include "roster/stage_list.h"
#include "text/encoding.h"
#include "text/text.h"

namespace quarlen::install {

namespace {

const char* KindId(ItemKind kind) {
    switch (kind) {
        case ItemKind::Character:
            return "install.kind.character";
        case ItemKind::Stage:
            return "install.kind.stage";
        case ItemKind::Font:
            return "install.kind.font";
        case ItemKind::Motif:
            return "install.kind.motif";
    }
    return "";
}

// Where an item goes, below the engine folder, as it is named on disk once installed, in
// the program's form of text (the archive's names are UTF-8).
std::string Place(const Item& item) {
    // A character in "chars" with the folder "kfm" gives "chars\kfm\" before the separators are
    // converted. A font has no folder and a single file, so the file itself is named, while a
    // stage shows just its parent folder.
    std::string place = item.parent + "\\";
    if (!item.folder.empty())
        place += item.folder + "\\";
    else if (item.kind == ItemKind::Font && !item.files.empty())
        place += item.files.front().target;
    return DisplaySeparators(CanonicalText(place));
}

}  // namespace

std::string ArchiveName(const std::string& archive) {
    size_t cut = archive.find_last_of("\\/");
    return cut == std::string::npos ? archive : archive.substr(cut + 1);
}

std::string RefusalText(const FormValues& v, const Refusal& r) {
    std::string why = Tr(v, r.reason(), {r.detail()});
    // An empty entry marks a refusal of the whole archive, as when PlanArchive finds nothing to
    // install.
    if (r.entry().empty()) return Tr(v, "install.refused.whole", {ArchiveName(r.archive()), why});
    return Tr(v, "install.refused",
              {ArchiveName(r.archive()), Tr(v, "install.entry", {r.entry()}), why});
}

std::vector<std::string> PlanLines(const FormValues& v, const Plan& plan) {
    std::vector<std::string> lines;
    for (const Item& item : plan.items) {
        lines.push_back(
            Tr(v, "install.plan.item", {Tr(v, KindId(item.kind)), item.name(), Place(item)}));
        // A new folder name is reported when it differs from the last part of the source path
        // beyond letter case: "pack/kfm" installed as "kfm_2" gets the line. Without a slash,
        // rfind gives npos and adding 1 wraps to 0, so the whole source name is compared.
        if (!item.folder.empty() && !item.sourceFolder.empty() &&
            !SameText(item.folder, item.sourceFolder.substr(item.sourceFolder.rfind('/') + 1)))
            lines.push_back(Tr(v, "install.plan.renamed", {item.sourceFolder}));
        if (!item.defs.empty()) {
            // One incompatible .def marks the whole item. Fonts and motifs carry no defs and get
            // neither line.
            const bool compatible = std::all_of(item.defs.begin(), item.defs.end(),
                                                [](const ItemDef& d) { return d.compatible; });
            lines.push_back(
                Tr(v, compatible ? "install.plan.compatible" : "install.plan.incompatible"));
        }
        for (const std::string& r : item.replaces)
            lines.push_back(Tr(v, "install.plan.replaces", {r}));
    }
    if (!plan.ignored.empty())
        lines.push_back(Tr(v, "install.plan.ignored", {std::to_string(plan.ignored.size())}));
    return lines;
}

void OfferStageRepairs(Program& p, Plan& plan) {
    for (Item& item : plan.items) {
        if (item.kind != ItemKind::Stage) continue;
        for (ItemDef& def : item.defs) {
            if (def.compatible) continue;
            // The dialog answers through this shared object, so repaired is cleared before each
            // showing; a true left by an earlier stage would otherwise count for this one.
            roster::StageRepair& r = p.ext<roster::StageRepair>();
            r.failingName = def.name;
            r.stagePath = UpperCase(item.parent + "\\" + def.file);
            r.file = p.state().MugenDir + item.parent + "\\" + def.file;
            r.repaired = false;
            p.platform().showModal(ctl::StageRepairDialog.str());
            if (!r.repaired) continue;
            // The plan still holds what the archive said, so the repaired file is read from disk.
            // If it is still not compatible, the stage gets no row.
            roster::StageName read = roster::ReadStageName(p.engineFolder(), r.file);
            def.compatible = read.compatible;
            def.name = read.name;
        }
    }
}

std::vector<std::string> AddInstalledRows(Program& p, const Plan& plan) {
    std::vector<std::vector<std::string>> chars, stages;
    std::vector<std::string> names;
    for (const Item& item : plan.items) {
        if (item.kind == ItemKind::Character && !item.defs.empty()) {
            // The character's own .def names it; the add dialog's test decides.
            const ItemDef& def = item.defs.front();
            if (!def.compatible) continue;
            // The roster names the file in the engine's code page where the name fits it
            // ("Z\xE9\\z\xE9.def"), as the engine reads it; the archive's UTF-8 otherwise.
            chars.push_back({def.name, "", "1", CanonicalText(def.file), "", ""});
            // These names are for the caller and stay in plan order. An unnamed character is
            // listed by its folder, while its row keeps the empty name.
            names.push_back(def.name.empty() ? item.folder : def.name);
        } else if (item.kind == ItemKind::Stage) {
            for (const ItemDef& def : item.defs) {
                if (!def.compatible) continue;
                stages.push_back(
                    {def.name, UpperCase(CanonicalText(item.parent + "\\" + def.file))});
                names.push_back(def.name.empty() ? def.file : def.name);
            }
        }
    }
    // Returns before an undo step is opened, so installing fonts or motifs alone opens none.
    if (chars.empty() && stages.empty()) return names;
    // Each entry goes in at the selection, pushing the ones before it down: the archive's
    // order comes out of the reversed list.
    std::reverse(chars.begin(), chars.end());
    // With A then B in the archive the list becomes B, A; B goes in first, A then pushes it down,
    // and the grid reads A, B.
    std::reverse(stages.begin(), stages.end());
    History::Operation step(p.history());
    if (!chars.empty()) roster::InsertEntries(p.values(), ctl::RosterGrid, std::move(chars));
    if (!stages.empty()) roster::InsertEntries(p.values(), ctl::StageGrid, std::move(stages));
    return names;
}

std::string ItemsAndPlaces(const Plan& plan) {
    std::string what;
    for (const Item& item : plan.items)
        what += (what.empty() ? "" : ", ") + item.name() + " (" + Place(item) + ")";
    return what;
}

std::string DoneText(const FormValues& v, const Plan& plan, bool undoable) {
    std::string what = ItemsAndPlaces(plan), where;
    std::set<std::string> places;
    for (const Item& item : plan.items) {
        // insert reports false for a parent already met, so several characters name "chars" once.
        if (places.insert(item.parent).second)
            where += (where.empty() ? "" : ", ") + DisplaySeparators(item.parent + "\\");
    }
    return Tr(v, undoable ? "install.done" : "install.done.command",
              {ArchiveName(plan.archive), what, where});
}

}  // namespace quarlen::install
