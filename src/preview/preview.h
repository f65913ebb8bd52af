#pragma once
// The select-screen preview: its fields, the drawing, the conversions between the motif's
// scale texts and the fields' percents, and the ready-made layouts.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "preview/canvas.h"

namespace quarlen {

class Program;
class FormValues;
struct Grid;

// One preview field with the range of its up-down arrows.
struct PreviewField {
    const char* name;
    const char* upDown;
    int minimum, maximum;
    const char* design;
};
const std::vector<PreviewField>& PreviewFieldTable();  // the seventeen, in screen order

enum class DragTarget { None, Icons, Player1, Player2 };

// The preview's own state beside its controls.
struct PreviewState {
    Canvas canvas;
    DragTarget DragItem = DragTarget::None;
    // Wide: a typed position near the int limits gives an offset beyond them.
    long long DragOffsetX = 0, DragOffsetY = 0;
};
PreviewState& Preview(Program& p);

// Controls that are not preview fields.
inline constexpr const char* kPreviewPicture = "Image2";
inline constexpr const char* kPreviewActivation = "Label40";   // "off" until first shown
inline constexpr const char* kPreviewError = "PrevDrawError";  // line under the picture
inline constexpr const char* kPreviewRoster = "StringGrid1";

// Draws the select screen from the fields onto `canvas`. A field that is not a whole
// number throws InvalidNumber where it is read; what was drawn before stays.
void DrawSelectScreen(Canvas& canvas, const FormValues& v, const Grid* roster);

// Redraws the picture unless held or not yet activated; a bad field shows on the error
// line instead of a message box, since this runs on every mouse move.
void RefreshTela(Program& p);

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
