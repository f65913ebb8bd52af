/*
 * Streams the archive once, in its own order, and sends each planned entry into the staging folder
 * of its destination. A map from entry number to target ties the plan to the stream: an entry is
 * struck off once written, so an empty map at the end means none was missing. The moves begin
 * after that check, and the commits after the last move.
 */
#include "install/unpack.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/errors.h"
#include "platform/staging.h"

namespace quarlen::install {

void Unpack(const Plan& plan, const std::string& mugenDir, bool replace, const Progress& progress) {
    if (plan.replacesAny() && !replace)
        for (const Item& item : plan.items)
            if (!item.replaces.empty())
                throw Refusal(plan.archive, item.replaces.front(), "install.why.replaces");

    // One temporary folder per folder that receives files.
    std::map<std::string, std::unique_ptr<StagingFolder>> staging;
    struct Target {
        StagingFolder* folder;
        const PlannedFile* file;
    };
    // Keyed by position in the archive, counted from 0 with skipped entries included, so the plan
    // must number entries the same way. The pointers lead into `plan` and `staging`, which outlive
    // this map.
    std::map<std::size_t, Target> byEntry;
    for (const Item& item : plan.items) {
        auto& s = staging[item.parent];
        if (!s) s = std::make_unique<StagingFolder>(mugenDir, item.parent);
        if (!item.folder.empty()) s->makeFolder(item.folder);
        for (const PlannedFile& f : item.files) byEntry[f.entry] = {s.get(), &f};
    }

    ArchiveReader reader(plan.archive);
    ArchiveReader::Entry e;
    for (std::size_t index = 0; reader.next(e); ++index) {
        if (progress && !progress(reader.position(), reader.archiveSize())) throw Cancelled{};
        auto it = byEntry.find(index);
        if (it == byEntry.end()) continue;
        const PlannedFile& f = *it->second.file;
        std::uint64_t size = 0;
        it->second.folder->create(f.target, [&](char* out, std::size_t n) {
            std::size_t got = reader.read(out, n);
            // Counted block by block so that an entry that grew stops early: with 100 bytes
            // planned, the block that brings the count to 101 throws.
            size += got;
            // The archive changed since it was read: it is no longer what the player saw.
            if (size > f.size) throw Refusal(plan.archive, e.name, "install.why.changed");
            if (progress && got > 0 && !progress(reader.position(), reader.archiveSize()))
                throw Cancelled{};
            return got;
        });
        if (size != f.size) throw Refusal(plan.archive, e.name, "install.why.changed");
        byEntry.erase(it);
    }
    if (!byEntry.empty())
        throw Refusal(plan.archive, byEntry.begin()->second.file->source, "install.why.changed");

    // Everything is whole: into place. A move that fails takes the earlier ones back (the
    // temporary folders do so as they go).
    for (const Item& item : plan.items) {
        StagingFolder& s = *staging[item.parent];
        if (!item.folder.empty()) {
            // A folder moves as one and without replacement, even when `replace` is set.
            s.moveIntoPlace(item.folder, false);
        } else {
            for (const PlannedFile& f : item.files) s.moveIntoPlace(f.target, replace);
        }
    }
    for (auto& [parent, s] : staging) s->commit();
}

}  // namespace quarlen::install
