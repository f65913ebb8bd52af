/*
 * Decides, from one pass over an archive, which items it holds and which target path each file
 * gets, without writing anything. PlanArchive first checks and measures the entries, keeping the
 * bytes of small .def files. It then derives item roots from file and section names and hands
 * files to the roots in a fixed order, with the claimed flag marking what is gone. Fonts come from
 * what is left, the rest is listed as ignored, and a last step looks for clashing targets. A
 * broken rule throws Refusal, which rejects the whole archive.
 */
#include "install/plan.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/files.h"
#include "platform/staging.h"
#include "roster/char_def.h"
#include "text/text.h"

namespace quarlen::install {

namespace {

constexpr std::size_t kKeptDefMax = 1 << 20;  // a .def larger than this is no def we read
constexpr std::size_t kChunk = 64 * 1024;

// Empty parts are kept: "a//b" gives "a", "" and "b". CleanEntryName drops them itself.
std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : path) {
        if (c == '/') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string stem(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool endsWithIgnoringCase(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && SameText(s.substr(s.size() - suffix.size()), suffix);
}

// `path` below `root` ("" is the archive's top), or nothing when it is not below it.
std::optional<std::string> below(const std::string& path, const std::string& root) {
    if (root.empty()) return path;
    // The slash test keeps siblings apart: with the root "kfm", "KFM/a.def" gives "a.def" but
    // "kfm2/a.def" gives nothing.
    if (path.size() > root.size() && path[root.size()] == '/' &&
        UpperCase(path.substr(0, root.size())) == UpperCase(root))
        return path.substr(root.size() + 1);
    return std::nullopt;
}

std::string backslashed(std::string s) {
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

// The section names of an engine text file (upper case) and the value of [Files] sprite.
struct DefShape {
    std::set<std::string> sections;
    std::string sprite;
};

DefShape ShapeOf(const std::string& bytes) {
    DefShape shape;
    std::string section;
    size_t start = 0;
    // Either line-end character ends a line, so a CR LF pair yields an extra empty line that is
    // skipped below. A last line without an ending is read up to the end of the bytes.
    while (start <= bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = TrimAll(std::string_view(bytes).substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // For "[Info]" close is 5 and the four characters after the bracket are taken; when
            // the bracket is not closed, the rest of the line is the name.
            size_t close = line.find(']');
            section = UpperCase(TrimAll(
                line.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
            shape.sections.insert(section);
            continue;
        }
        if (section == "FILES") {
            roster::InfoKey k = roster::SplitInfoKey(line);
            if (k.key == "SPRITE" && shape.sprite.empty()) shape.sprite = k.value;
        }
    }
    return shape;
}

// One file entry of the archive. claimed goes from false to true once, when an item takes the
// file, so a file cannot end up in two items.
struct Seen {
    std::size_t entry;
    std::string path;  // canonical spelling
    std::uint64_t size;
    std::optional<std::string> def;  // the bytes of a .def small enough to read
    bool claimed = false;
};

// Names already taken in a folder (upper case), for making a new folder's name unique.
std::string UniqueName(const std::string& wanted, std::set<std::string>& taken) {
    std::string name = wanted;
    // If "KFM" is taken, "kfm" becomes "kfm_2", then "kfm_3". The result is added to taken, so a
    // second item of the same archive gets another name.
    for (int n = 2; taken.count(UpperCase(name)); ++n) name = wanted + "_" + std::to_string(n);
    taken.insert(UpperCase(name));
    return name;
}

// Uses the spelling of a folder already present, such as "Chars" for "chars"; otherwise the wanted
// name stands.
std::string ParentSpelling(const std::string& mugenDir, const std::string& wanted) {
    for (const std::string& f : ListFolders(mugenDir))
        if (SameText(f, wanted)) return f;
    return wanted;
}

}  // namespace

// Tries the first def's name, then the folder, then the file name of the first target, which is
// how a font such as "x.fnt" gets its name.
std::string Item::name() const {
    if (!defs.empty() && !defs.front().name.empty()) return defs.front().name;
    if (!folder.empty()) return folder;
    if (!files.empty()) {
        const std::string& t = files.front().target;
        size_t slash = t.rfind('\\');
        return slash == std::string::npos ? t : t.substr(slash + 1);
    }
    return {};
}

bool Plan::replacesAny() const {
    return std::any_of(items.begin(), items.end(),
                       [](const Item& i) { return !i.replaces.empty(); });
}

// Works part by part after turning backslashes into slashes, so "a\.\b" becomes "a/b". A ".." is
// refused even where the path would stay inside, as in "a/../b", and so is a colon in a later
// part. A name such as "./" has nothing left and is refused too.
CleanName CleanEntryName(const std::string& name) {
    std::string s = name;
    std::replace(s.begin(), s.end(), '\\', '/');
    if (!s.empty() && s[0] == '/') return {{}, "install.why.absolute"};
    if (s.size() >= 2 && s[1] == ':' &&
        ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z')))
        return {{}, "install.why.drive"};
    std::string out;
    for (const std::string& part : split(s)) {
        if (part.empty() || part == ".") continue;
        if (part == "..") return {{}, "install.why.climbs"};
        if (part.find(':') != std::string::npos) return {{}, "install.why.drive"};
        out += (out.empty() ? "" : "/") + part;
    }
    if (out.empty()) return {{}, "install.why.noname"};
    return {out, {}};
}

Plan PlanArchive(const std::string& archive, const std::string& mugenDir, const Limits& limits,
                 const Progress& progress) {
    Plan plan;
    plan.archive = archive;
    const std::uint64_t free =
        limits.freeSpace ? *limits.freeSpace : FreeSpace(mugenDir).value_or(UINT64_MAX);
    // A failed free space query counts as unlimited, leaving totalMax as the bound. With 10 GiB
    // free and a totalMax of 16 GiB the budget is 10 GiB.
    const std::uint64_t budget = std::min(free, limits.totalMax);
    // Picks the reason: a need above the free space is reported as lack of space, even when a size
    // limit was passed too.
    auto tooMuch = [&](const std::string& entry, std::uint64_t needed) {
        if (needed > free)
            return Refusal(archive, entry, "install.why.space",
                           std::to_string(needed) + " > " + std::to_string(free));
        return Refusal(archive, entry, "install.why.toolarge", std::to_string(needed));
    };

    ArchiveReader reader(archive);
    std::vector<Seen> files;
    std::map<std::string, std::size_t> fileByKey;       // upper-case path -> files index
    std::map<std::string, std::string> folderSpelling;  // upper-case path -> first spelling
    std::uint64_t stated = 0, total = 0;
    std::vector<char> chunk(kChunk);

    // The path with each folder spelt as it was first met, so "KFM/a" and "kfm/b" go into
    // one folder, as the engine would see them.
    auto canonical = [&](const std::string& clean, bool isFolder) {
        std::vector<std::string> parts = split(clean);
        std::string out, key;
        for (size_t i = 0; i < parts.size(); ++i) {
            // After "KFM/a", the path "kfm/b" finds the key "KFM" and comes out as "KFM/b" with
            // the key "KFM/B". The last part is registered as a folder just when the entry is one.
            key += (i ? "/" : "") + UpperCase(parts[i]);
            const bool last = i + 1 == parts.size();
            std::string spelt = parts[i];
            if (!last || isFolder) {
                auto [it, added] = folderSpelling.try_emplace(key, out + (i ? "/" : "") + spelt);
                spelt = baseName(it->second);
                (void)added;
            }
            out += (i ? "/" : "") + spelt;
        }
        return std::pair{out, key};
    };

    ArchiveReader::Entry e;
    // index advances for folders too, as continue still runs ++index, so PlannedFile::entry counts
    // the reader's entries and not just files.
    for (std::size_t index = 0; reader.next(e); ++index) {
        if (progress && !progress(reader.position(), reader.archiveSize())) throw Cancelled{};
        if (index >= limits.entriesMax)
            throw Refusal(archive, e.name, "install.why.toolarge",
                          std::to_string(index + 1) + " entries");
        CleanName clean = CleanEntryName(e.name);
        if (!clean.refusal.empty()) throw Refusal(archive, e.name, clean.refusal);
        switch (e.kind) {
            case ArchiveReader::Kind::Link:
                throw Refusal(archive, e.name, "install.why.link");
            case ArchiveReader::Kind::Device:
                throw Refusal(archive, e.name, "install.why.device");
            case ArchiveReader::Kind::Other:
                throw Refusal(archive, e.name, "install.why.kind");
            case ArchiveReader::Kind::Folder: {
                // A folder entry records its spelling and is checked against files of that name,
                // but adds nothing to files, so an empty folder yields no planned file.
                auto [path, key] = canonical(clean.path, true);
                if (fileByKey.count(key))
                    throw Refusal(archive, e.name, "install.why.samename",
                                  files[fileByKey[key]].path);
                continue;
            }
            case ArchiveReader::Kind::File:
                break;
        }
        auto [path, key] = canonical(clean.path, false);
        if (auto it = fileByKey.find(key); it != fileByKey.end())
            throw Refusal(archive, e.name, "install.why.samename", files[it->second].path);
        if (folderSpelling.count(key))
            throw Refusal(archive, e.name, "install.why.samename", folderSpelling[key]);
        if (e.statedSize) {
            if (*e.statedSize > limits.entryMax) throw tooMuch(e.name, *e.statedSize);
            // The stated sizes are summed on their own, so an archive that admits to being too
            // large is stopped before this entry's data is read.
            stated += *e.statedSize;
            if (stated > budget) throw tooMuch(e.name, stated);
        }
        // The data is read to its end and counted: an entry larger than it says, or than
        // what is left of the disk, stops the reading there.
        const bool keep = endsWithIgnoringCase(path, ".def");
        std::string kept;
        std::uint64_t size = 0;
        for (;;) {
            std::size_t got = reader.read(chunk.data(), chunk.size());
            if (got == 0) break;
            size += got;
            if (e.statedSize && size > *e.statedSize)
                throw Refusal(archive, e.name, "install.why.longer", std::to_string(*e.statedSize));
            if (size > limits.entryMax) throw tooMuch(e.name, size);
            // total holds the finished entries, so the sum is what has really been unpacked so
            // far. With a budget of 10 GiB and 9 GiB done, this entry is refused once it passes 1
            // GiB.
            if (total + size > budget) throw tooMuch(e.name, total + size);
            if (keep && kept.size() < kKeptDefMax) kept.append(chunk.data(), got);
            if (progress && size % (kChunk * 16) == 0 &&
                !progress(reader.position(), reader.archiveSize()))
                throw Cancelled{};
        }
        total += size;
        Seen seen{index, path, size, std::nullopt};
        // kept may hold just the start of a longer file, so it is passed on only when the whole
        // size fits the limit.
        if (keep && size <= kKeptDefMax) seen.def = std::move(kept);
        fileByKey.emplace(key, files.size());
        files.push_back(std::move(seen));
    }

    // The roots of the items: motif folders, then character folders, then stage folders;
    // each takes every file below it that nothing before it took.
    struct Root {
        ItemKind kind;
        std::string folder;  // in the archive; "" is its top
        std::vector<std::size_t> defs;
    };
    std::vector<Root> roots;
    // Finds or adds the root of a kind and folder. The reference points into the vector, so it
    // must not be kept after another root is added.
    auto rootOf = [&](ItemKind kind, const std::string& folder) -> Root& {
        for (Root& r : roots)
            if (r.kind == kind && SameText(r.folder, folder)) return r;
        roots.push_back({kind, folder, {}});
        return roots.back();
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        // The name alone makes a motif; the contents are not looked at, and the root gets no defs.
        if (SameText(baseName(files[i].path), "system.def"))
            rootOf(ItemKind::Motif, folderOf(files[i].path));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i].def || SameText(baseName(files[i].path), "system.def")) continue;
        DefShape shape = ShapeOf(*files[i].def);
        // The character test comes first, so a .def that passes both tests counts as a character.
        if (shape.sections.count("INFO") && shape.sections.count("FILES") && !shape.sprite.empty())
            rootOf(ItemKind::Character, folderOf(files[i].path)).defs.push_back(i);
        else if (shape.sections.count("STAGEINFO") || shape.sections.count("BGDEF"))
            rootOf(ItemKind::Stage, folderOf(files[i].path)).defs.push_back(i);
    }
    auto depth = [](const std::string& f) {
        return f.empty() ? 0 : 1 + std::count(f.begin(), f.end(), '/');
    };
    // Deeper folders come first within a kind, so a character in "pack/kfm" (depth 2) takes its
    // files before one in "pack" (depth 1) takes the rest.
    std::stable_sort(roots.begin(), roots.end(), [&](const Root& a, const Root& b) {
        if (a.kind != b.kind)
            return a.kind == ItemKind::Motif ||
                   (a.kind == ItemKind::Character && b.kind == ItemKind::Stage);
        return depth(a.folder) > depth(b.folder);
    });

    const std::string chars = ParentSpelling(mugenDir, "chars");
    const std::string stages = ParentSpelling(mugenDir, "stages");
    const std::string fonts = ParentSpelling(mugenDir, "font");
    const std::string data = ParentSpelling(mugenDir, "data");
    auto takenIn = [&](const std::string& parent) {
        std::set<std::string> taken;
        for (const std::string& f : ListFolders(mugenDir + parent)) taken.insert(UpperCase(f));
        // File names count as taken as well, because a folder cannot be made under a name a file
        // already has.
        for (const std::string& f : ListFiles(mugenDir + parent)) taken.insert(UpperCase(f));
        return taken;
    };
    std::set<std::string> takenChars = takenIn(chars), takenData = takenIn(data);
    const std::string archiveStem = stem(
        baseName(backslashed(archive).substr(backslashed(archive).rfind('\\') == std::string::npos
                                                 ? 0
                                                 : backslashed(archive).rfind('\\') + 1)));

    for (const Root& root : roots) {
        // A def another item already took is part of that item.
        std::vector<std::size_t> defs;
        for (std::size_t d : root.defs)
            if (!files[d].claimed) defs.push_back(d);
        // A stage .def lying inside a motif or character folder was taken with it, so a root with
        // no other defs ends here without an item.
        if (root.kind != ItemKind::Motif && defs.empty()) continue;
        if (root.kind == ItemKind::Motif) {
            bool free = false;
            for (const Seen& f : files)
                if (!f.claimed && SameText(baseName(f.path), "system.def") &&
                    SameText(folderOf(f.path), root.folder))
                    free = true;
            if (!free) continue;
        }
        Item item;
        item.kind = root.kind;
        item.sourceFolder = root.folder;
        if (root.kind == ItemKind::Character || root.kind == ItemKind::Motif) {
            item.parent = root.kind == ItemKind::Character ? chars : data;
            // An item at the archive's top has no folder name to reuse: a character takes its
            // first .def's stem, "hero.def" giving "hero", and a motif takes the archive's stem.
            std::string wanted =
                root.folder.empty()
                    ? (root.kind == ItemKind::Character ? stem(baseName(files[defs.front()].path))
                                                        : archiveStem)
                    : baseName(root.folder);
            item.folder =
                UniqueName(wanted, root.kind == ItemKind::Character ? takenChars : takenData);
        } else {
            // Stages get no folder of their own, so "pack/arena.def" lands as "arena.def" directly
            // in the stages folder.
            item.parent = stages;
        }
        const std::string prefix = item.folder.empty() ? "" : item.folder + "\\";
        for (Seen& f : files) {
            if (f.claimed) continue;
            std::optional<std::string> rel = below(f.path, root.folder);
            if (!rel) continue;
            f.claimed = true;
            item.files.push_back({f.entry, f.path, prefix + backslashed(*rel), f.size});
        }
        // A character's own .def is the one named after its folder, else the first.
        std::stable_sort(defs.begin(), defs.end(), [&](std::size_t a, std::size_t b) {
            return SameText(stem(baseName(files[a].path)), baseName(root.folder)) &&
                   !SameText(stem(baseName(files[b].path)), baseName(root.folder));
        });
        for (std::size_t d : defs) {
            ItemDef def;
            // below has a value here, since each def was filed under the root of its own folder.
            def.file = prefix + backslashed(*below(files[d].path, root.folder));
            if (root.kind == ItemKind::Character) {
                roster::CharNames names = roster::ParseCharNames(*files[d].def);
                def.compatible = names.compatible;
                if (!names.names.empty()) def.name = names.names.back();
            } else {
                roster::StageName name = roster::ParseStageName(*files[d].def);
                def.compatible = name.compatible;
                def.name = name.name;
            }
            item.defs.push_back(std::move(def));
        }
        plan.items.push_back(std::move(item));
    }
    // Shown, and added to the roster, in the archive's order within each kind.
    auto rank = [](ItemKind k) {
        return k == ItemKind::Motif ? 0 : k == ItemKind::Character ? 1 : 2;
    };
    // files.front() needs a non-empty list, which holds here: an item is made only around an
    // unclaimed .def, which it then takes. Fonts are appended afterwards and so stay last.
    std::stable_sort(plan.items.begin(), plan.items.end(), [&](const Item& a, const Item& b) {
        if (rank(a.kind) != rank(b.kind)) return rank(a.kind) < rank(b.kind);
        return a.files.front().entry < b.files.front().entry;
    });
    // Fonts that no item took go into the fonts folder by their own name.
    for (Seen& f : files) {
        if (f.claimed || !endsWithIgnoringCase(f.path, ".fnt")) continue;
        f.claimed = true;
        Item item;
        item.kind = ItemKind::Font;
        item.parent = fonts;
        // The source folder is dropped, so "a/x.fnt" and "b/x.fnt" share the target "x.fnt" and
        // the check at the end refuses the archive.
        item.files.push_back({f.entry, f.path, baseName(f.path), f.size});
        plan.items.push_back(std::move(item));
    }
    for (const Seen& f : files)
        if (!f.claimed) plan.ignored.push_back(f.path);
    if (plan.items.empty()) throw Refusal(archive, "", "install.why.nothing");

    // What the files going into shared folders would replace; two items of this archive
    // naming one file are the same fault as two entries doing so.
    std::set<std::string> targets;
    for (Item& item : plan.items) {
        for (const PlannedFile& f : item.files) {
            if (!targets.insert(UpperCase(item.parent + "\\" + f.target)).second)
                throw Refusal(archive, f.source, "install.why.samename", f.target);
            // Items with a folder of their own cannot meet existing files, since UniqueName chose
            // a folder name not in use.
            if (item.folder.empty() && FileExists(mugenDir + item.parent + "\\" + f.target))
                item.replaces.push_back(item.parent + "\\" + f.target);
            plan.totalSize += f.size;
        }
    }
    return plan;
}

}  // namespace quarlen::install
