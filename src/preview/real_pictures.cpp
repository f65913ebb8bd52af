// Finding the pictures of the select screen: the motif's cell sprites, each character's
// small portrait and the two big portraits, through the sprite cache.
#include "app/captions.h"
#include "app/controls/motif.h"
#include "app/controls/roster.h"
#include "app/program.h"
#include "preview/preview.h"
#include "roster/char_def.h"
#include "text/errors.h"
#include "text/line_reader.h"
#include "text/text.h"

namespace quarlen {

namespace {

using sprites::Picture;

constexpr int kPortraitGroup = 9000;

// A character's entry relative to the engine folder: "kfm" is chars\kfm\kfm.def.
std::string CharacterRelative(const std::string& entry) {
    // Backslashes throughout, because FolderOf later cuts the result at its last one.
    std::string e = ReplaceAll(TrimAll(entry), "/", "\\");
    if (e.empty() || SameText(e, "RANDOMSELECT")) return {};
    // The size test comes first because size() - 4 would wrap on a shorter entry. An entry that
    // ends in .def is taken as the path itself: "kfm/alt.def" gives chars\kfm\alt.def.
    bool named = e.size() >= 4 && SameText(std::string_view(e).substr(e.size() - 4), ".DEF");
    return named ? "chars\\" + e : "chars\\" + e + "\\" + e + ".def";
}

// The backslash stays on the end so that a file name can be appended directly.
std::string FolderOf(const std::string& relative) {
    size_t slash = relative.rfind('\\');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash + 1);
}

// Reads a pair such as "9000, 1" into {9000, 1}; SplitPreviewPair does not trim, so it is done
// here. InvalidNumber is left to the caller, and FindPictures also uses this for the portrait
// offset.
std::pair<int, int> SpriteNumber(const std::string& text) {
    auto [group, number] = SplitPreviewPair(text);
    return {StrToInt(TrimAll(group)), StrToInt(TrimAll(number))};
}

// Looks pictures up and records in the FoundPictures why one is absent: `pending` while it is
// still to be read, or a line in `problems`. It keeps references only, so the program, cache and
// result must outlive it.
class Finder {
  public:
    Finder(Program& p, SpriteCache& cache, FoundPictures& out)
        : p_(p), v_(p.values()), cache_(cache), out_(out) {}

    const Picture* sprite(const std::string& subject, const std::string& path, int group,
                          int number) {
        SpriteCache::Sprite s = cache_.sprite(p_.state().MugenDir, path, group, number);
        std::string numbers = std::to_string(group) + "," + std::to_string(number);
        switch (s.outcome) {
            case SpriteCache::Outcome::Found:
                // The caller gets a bare pointer, so the shared one is stored first; the pointer
                // is good for as long as `held` is.
                out_.held.push_back(s.picture);
                return s.picture.get();
            case SpriteCache::Outcome::Pending:
                out_.pending = true;
                break;
            case SpriteCache::Outcome::NoFile:
                note("preview.no.file", {subject, shown(path)});
                break;
            case SpriteCache::Outcome::NoSprite:
                note("preview.no.sprite", {subject, shown(path), numbers});
                break;
            case SpriteCache::Outcome::Unreadable:
                note("preview.unreadable", {subject, shown(path), s.detail});
                break;
        }
        return nullptr;
    }

    // The character's portrait `number` of group 9000, from the sprite file its
    // definition names.
    const Picture* portrait(const std::string& subject, const std::string& relativeDef,
                            int number) {
        // Definition first, then the sprite file it names: either may be pending, so a new
        // character can need more than one pass. A path that does not resolve gives null here
        // without a note.
        std::optional<std::string> def = engineFile(relativeDef);
        if (!def) return nullptr;
        SpriteCache::Text t = cache_.text(p_.state().MugenDir, *def);
        switch (t.outcome) {
            case SpriteCache::Outcome::Found:
                break;
            case SpriteCache::Outcome::Pending:
                out_.pending = true;
                return nullptr;
            case SpriteCache::Outcome::NoFile:
            case SpriteCache::Outcome::NoSprite:
                note("preview.no.file", {subject, relativeDef});
                return nullptr;
            case SpriteCache::Outcome::Unreadable:
                note("preview.unreadable", {subject, relativeDef, t.detail});
                return nullptr;
        }
        std::string name = CharacterSpriteName(*t.bytes);
        std::optional<std::string> file;
        // The name counts from the definition's folder: "kfm.sff" in chars\kfm\kfm.def becomes
        // chars\kfm\kfm.sff. No name and a name that engineFile turns down end in the same note.
        if (!name.empty()) file = engineFile(FolderOf(relativeDef) + name);
        if (!file) {
            note("preview.no.sprite.named", {subject, relativeDef});
            return nullptr;
        }
        return sprite(subject, *file, kPortraitGroup, number);
    }

    void note(std::string_view id, std::initializer_list<std::string_view> args) {
        out_.problems.push_back(Tr(v_, id, args));
    }

    std::optional<std::string> engineFile(const std::string& relative) {
        // The engine folder is part of the key, so the same relative path under another folder
        // gets a key of its own; the newline marks where the two parts meet.
        return cache_.path(p_.state().MugenDir + "\n" + relative,
                           [&] { return p_.engineFile(relative); });
    }

  private:
    std::string shown(const std::string& path) const {
        const std::string& dir = p_.state().MugenDir;
        return StartsWith(path, dir) ? path.substr(dir.size()) : path;
    }

    Program& p_;
    const FormValues& v_;
    SpriteCache& cache_;
    FoundPictures& out_;
};

}  // namespace

std::optional<std::string> MotifSpriteFile(const Program& p) {
    std::string name = TrimAll(p.values().text(ctl::SysEditSpr));
    if (name.empty()) return std::nullopt;
    return p.engineFile("DATA\\" + name);
}

std::optional<std::string> CharacterFile(const Program& p, const std::string& entry) {
    std::string relative = CharacterRelative(entry);
    if (relative.empty()) return std::nullopt;
    return p.engineFile(relative);
}

std::string CharacterSpriteName(std::string_view defBytes) {
    std::string section;
    for (const std::string& raw : SplitLines(defBytes)) {
        std::string line = TrimAll(raw);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            section = UpperCase(TrimAll(line.substr(0, line.find(']') + 1)));
            continue;
        }
        if (section != "[FILES]") continue;
        roster::InfoKey k = roster::SplitInfoKey(line);
        // The first sprite key under [Files] decides, even with an empty value, which then reads
        // like a missing one.
        if (k.key == "SPRITE") return ReplaceAll(k.value, "/", "\\");
    }
    return {};
}

SpriteCache::Sprite CharacterPortrait(Program& p, const std::string& entry, int number) {
    SpriteCache::Sprite out;
    std::string relative = CharacterRelative(entry);
    if (relative.empty()) {
        out.outcome = SpriteCache::Outcome::NoFile;
        return out;
    }
    FoundPictures found;
    Finder find(p, Preview(p).sprites, found);
    if (find.portrait(entry, relative, number)) {
        out.outcome = SpriteCache::Outcome::Found;
        // sprite() adds to `held` just before it returns, so the last entry is the picture found.
        // Copying the shared pointer keeps it alive after `found` is gone.
        out.picture = found.held.back();
        return out;
    }
    // `out` is returned untouched, so this relies on a new Sprite starting out as Pending.
    if (found.pending) return out;
    out.outcome = SpriteCache::Outcome::Unreadable;
    // `problems` is empty when the definition's path did not resolve, since portrait() notes
    // nothing then.
    out.detail = found.problems.empty() ? std::string() : found.problems.front();
    return out;
}

FoundPictures FindPictures(Program& p, SpriteCache& cache, const Grid* roster, long long cells) {
    FoundPictures out;
    Finder find(p, cache, out);
    const FormValues& v = p.values();
    ScreenPictures& screen = out.screen;

    // The motif's cell sprites.
    std::string sprName = TrimAll(v.text(ctl::SysEditSpr));
    std::optional<std::string> motif;
    if (!sprName.empty()) motif = find.engineFile("DATA\\" + sprName);
    for (auto [key, control, slot] :
         {std::tuple{"cell.bg.spr", "SysEditCellBgSpr", &screen.cellBg},
          std::tuple{"cell.random.spr", "SysEditCellRandSpr", &screen.randomIcon}}) {
        if (!motif) {
            find.note("preview.no.sprite.named", {key, "system.def"});
            continue;
        }
        // Caught for each sprite by itself, so a bad number in one leaves the other to be found.
        try {
            auto [group, number] = SpriteNumber(v.text(ControlId(control)));
            *slot = find.sprite(key, *motif, group, number);
        } catch (const InvalidNumber&) {
            find.note("preview.bad.number", {key, v.text(ControlId(control))});
        }
    }
    screen.showEmptyBoxes = v.index(ctl::SysComboShowEmpty) != 1;
    if (!TrimAll(v.text(ctl::SysEditPortOffset)).empty()) {
        try {
            // Both numbers are read before either is stored: "5,x" throws and leaves the offset at
            // 0,0.
            auto [x, y] = SpriteNumber(v.text(ctl::SysEditPortOffset));
            screen.portraitOffsetX = x;
            screen.portraitOffsetY = y;
        } catch (const InvalidNumber&) {
            find.note("preview.bad.number", {"portrait.offset", v.text(ctl::SysEditPortOffset)});
        }
    }

    // Each cell's character, then the first two characters as players 1 and 2.
    int rows = roster ? roster->rowCount() : 0;
    // A grid of 20 cells over 12 roster rows gives 12 entries, a negative count none. Cells past
    // the roster have no entry, which the drawing takes as empty.
    screen.cells.resize(static_cast<size_t>(std::clamp<long long>(cells, 0, rows)));
    std::vector<int> players;
    // Goes on past the grid until two characters are found: with one cell and a blank second row,
    // the third row can still be player 2.
    for (int i = 0; i < rows && (i < static_cast<int>(screen.cells.size()) || players.size() < 2);
         ++i) {
        const std::string& name = roster->cell(0, i);
        if (SameText(name, "RANDOMSELECT") || SameText(name, "BLANK") || SameText(name, "ESPACO"))
            continue;
        std::string relative = CharacterRelative(roster->cell(3, i));
        if (relative.empty()) continue;
        if (players.size() < 2) players.push_back(i);
        if (i >= static_cast<int>(screen.cells.size())) continue;
        ScreenPictures::Cell& cell = screen.cells[static_cast<size_t>(i)];
        // Set before the lookup and whatever it returns: a character without a portrait is drawn
        // as a character box, and without this flag it would be drawn as an empty slot.
        cell.character = true;
        cell.portrait = find.portrait(name.empty() ? roster->cell(3, i) : name, relative, 0);
    }
    const Picture** faces[] = {&screen.player1, &screen.player2};
    for (size_t k = 0; k < 2; ++k) {
        if (k >= players.size()) {
            // With fewer than two characters the face stays null and is drawn as the plain
            // coloured box.
            find.note(k == 0 ? "preview.no.player1" : "preview.no.player2", {});
            continue;
        }
        int i = players[k];
        const std::string& name = roster->cell(0, i);
        *faces[k] = find.portrait(name.empty() ? roster->cell(3, i) : name,
                                  CharacterRelative(roster->cell(3, i)), 1);
    }
    return out;
}

}  // namespace quarlen
