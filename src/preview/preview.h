#pragma once
// The select-screen preview: its fields, the drawing, the conversions between the motif's
// scale texts and the fields' percents, and the ready-made layouts.
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/controls/app.h"
#include "app/controls/preview.h"
#include "app/controls/roster.h"
#include "preview/canvas.h"
#include "preview/sprite_cache.h"

namespace quarlen {

class Program;
class FormValues;
class Grid;

// One preview field with the range of its up-down arrows.
struct PreviewField {
    const char* name;
    const char* upDown;
    int minimum, maximum;
    const char* design;
};
const std::vector<PreviewField>& PreviewFieldTable();  // the seventeen, in screen order

enum class DragTarget { None, Icons, Player1, Player2 };

// A drawn rectangle: x1..x2-1 by y1..y2-1.
struct Area {
    long long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool contains(long long x, long long y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};

// What the picture with real pictures shows besides the fields, found before drawing so
// that the drawing reads no file. A picture that is missing is drawn as the box it stands
// for.
struct ScreenPictures {
    const sprites::Picture* cellBg = nullptr;
    const sprites::Picture* randomIcon = nullptr;
    struct Cell {
        bool character = false;  // the row names a character (not an empty slot)
        const sprites::Picture* portrait = nullptr;
    };
    std::vector<Cell> cells;  // by roster row
    const sprites::Picture* player1 = nullptr;
    const sprites::Picture* player2 = nullptr;
    long long portraitOffsetX = 0, portraitOffsetY = 0;
    bool showEmptyBoxes = true;
};

// Where the two big portraits were drawn.
struct DrawnAreas {
    Area player1, player2;
};

// The preview's own state beside its controls.
struct PreviewState {
    Canvas canvas;
    DragTarget DragItem = DragTarget::None;
    // Wide: a typed position near the int limits gives an offset beyond them.
    long long DragOffsetX = 0, DragOffsetY = 0;

    // With real pictures: where the portraits lie, what could not be shown, and the files.
    bool realShown = false;
    DrawnAreas areas;
    std::vector<std::string> problems;
    // Read on its own thread; the window redraws when its ready listeners are called
    // (with Event::Timer on the picture) while the pending line is set.
    SpriteCache sprites;
};
PreviewState& Preview(Program& p);

// Draws the select screen from the fields onto `canvas`. A field that is not a whole
// number throws InvalidNumber where it is read; what was drawn before stays.
// With `real`, the motif's and characters' pictures are drawn where there are some.
void DrawSelectScreen(Canvas& canvas, const FormValues& v, const Grid* roster,
                      const ScreenPictures* real = nullptr, DrawnAreas* areas = nullptr);

// The item whose drawn rectangle holds (x, y): the big portraits on top, then any cell.
DragTarget ItemAt(const FormValues& v, const DrawnAreas& areas, long long x, long long y);

// Finds the pictures for the fields and the roster in the cache, which reads what it does
// not have yet on its own thread. Problems are described in the chosen caption set.
struct FoundPictures {
    ScreenPictures screen;
    std::vector<std::shared_ptr<const sprites::Picture>> held;  // keeps `screen`'s alive
    std::vector<std::string> problems;
    bool pending = false;  // some files are still to be read
};
FoundPictures FindPictures(Program& p, SpriteCache& cache, const Grid* roster, long long cells);

// A roster entry's portrait (group 9000, `number`: 0 the small one of the grid's cells, 1
// the big one), through the preview's cache, without reading on the calling thread: Pending
// until the reader has it, and the listeners of `Preview(p).sprites.addReadyListener` are
// called (on the reader's thread) when more is ready. NoFile for an entry that names no
// character; Unreadable, with the reason in the chosen caption set, for anything missing
// or damaged on the way.
SpriteCache::Sprite CharacterPortrait(Program& p, const std::string& entry, int number);

// Waits for the reader and redraws until every picture the preview shows is read (for the
// command line, tests and benchmarks; the window never waits).
void SettlePreview(Program& p);
// The motif's sprite file, when the motif names one.
std::optional<std::string> MotifSpriteFile(const Program& p);
// A roster entry's definition file below the characters folder ("kfm" names
// chars\kfm\kfm.def), or nothing when the entry names no file or leaves the engine folder.
std::optional<std::string> CharacterFile(const Program& p, const std::string& entry);
// The sprite file a character's definition names in its [Files] part, or "".
std::string CharacterSpriteName(std::string_view defBytes);

// Redraws the picture unless held or not yet activated; a bad field shows on the error
// line instead of a message box, since this runs on every mouse move.
void RedrawPreview(Program& p);

// "a,b" -> {"a", "b"}; without "," -> {"", whole}. Neither part is trimmed.
std::pair<std::string, std::string> SplitPreviewPair(const std::string& s);
// One part of a motif scale ("0.5", "1", ".75") as the percent text of a field.
std::string ScaleToPercent(std::string_view part);
// A percent field's text as a motif scale ("85" -> ".85"); throws InvalidNumber.
std::string PercentToScale(const std::string& percent);
// The cell-portrait scale in percent that suits a cell size (27 pixels is 100 %).
long long AutoScalePercent(long long size);

// The fifteen fields a layout sets, in this order.
const std::array<const char*, 15>& TemplateFields();
struct LayoutTemplate {
    std::string name;
    std::array<const char*, 15> values;
};
const std::vector<LayoutTemplate>& LayoutTemplates();

}  // namespace quarlen
