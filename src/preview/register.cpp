// The "Screen Preview" sub-tab: its controls, loading from and applying to the System
// page, dragging, the layout list and the automatic icon scale.
#include <algorithm>

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/controls/motif.h"
#include "app/controls/preview.h"
#include "app/error_text.h"
#include "app/program.h"
#include "app/subsystems.h"
#include "platform/files.h"
#include "preview/preview.h"
#include "text/encoding.h"
#include "text/errors.h"
#include "text/text.h"

namespace quarlen {

namespace {

// Fields whose change redraws the picture (the two icon scales are not drawn).
constexpr const char* kDrawnFields[] = {
    "PrevIconPosX", "PrevIconPosY", "PrevIconEsp",  "PrevP1PosX", "PrevP1PosY",
    "PrevP1ScaleX", "PrevP1ScaleY", "PrevP2PosX",   "PrevP2PosY", "PrevP2ScaleX",
    "PrevP2ScaleY", "PrevIconCols", "PrevIconRows",
};

// Several fields set in one go draw once, at the end. The hold is given back even when
// a step fails, so the picture never stays frozen.
class Hold {
  public:
    explicit Hold(Program& p) : p_(p) { p_.state().PreviewHold = true; }
    ~Hold() { p_.state().PreviewHold = false; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

  private:
    Program& p_;
};

void ShowDrawError(Program& p, const std::string& message) {
    p.values().setCaption(ctl::PreviewError, message);
}

void SetPair(FormValues& v, const char* first, const char* second, const std::string& pair) {
    auto [a, b] = SplitPreviewPair(pair);
    v.setText(ControlId(first), a);
    v.setText(ControlId(second), b);
}

// A scale without its sign: "-1" (a mirrored portrait) is drawn at 100 percent.
std::string_view Magnitude(std::string_view scale) {
    scale = TrimView(scale);
    if (!scale.empty() && scale.front() == '-') scale.remove_prefix(1);
    return scale;
}

void SetScalePair(FormValues& v, const char* first, const char* second, const std::string& pair) {
    auto [a, b] = SplitPreviewPair(pair);
    v.setText(ControlId(first), ScaleToPercent(Magnitude(a)));
    v.setText(ControlId(second), ScaleToPercent(Magnitude(b)));
}

// The motif's scale for a preview percent: the motif's own text while the percent is still
// the one it shows (so "1" stays "1" and "-1" stays "-1"), else the percent as a scale with
// the motif's sign kept (a mirrored portrait stays mirrored).
std::string ScaleFor(const std::string& percent, std::string_view was) {
    std::string_view magnitude = Magnitude(was);
    if (!magnitude.empty() && ScaleToPercent(magnitude) == percent) return std::string(was);
    bool mirrored = magnitude.size() < TrimView(was).size();
    return (mirrored ? "-" : "") + PercentToScale(percent);
}

void LoadPreviewFields(Program& p) {
    FormValues& v = p.values();
    {
        Hold hold(p);
        SetPair(v, "PrevIconPosX", "PrevIconPosY", v.text(ctl::SysSelEditPos));
        v.setText(ctl::PrevIconSpacing, v.text(ctl::SysEditCellSpacing));
        SetPair(v, "PrevIconSizeX", "PrevIconSizeY", v.text(ctl::SysEditCellSize));
        v.setText(ctl::PrevIconCols, v.text(ctl::SysSelEditColumns));
        v.setText(ctl::PrevIconRows, v.text(ctl::SysSelEditRows));
        SetScalePair(v, "PrevIconScaleX", "PrevIconScaleY", v.text(ctl::SysEditPortScale));
        SetPair(v, "PrevP1PosX", "PrevP1PosY", v.text(ctl::SysEditP1FaceOffset));
        SetScalePair(v, "PrevP1ScaleX", "PrevP1ScaleY", v.text(ctl::SysEditP1FaceScale));
        SetPair(v, "PrevP2PosX", "PrevP2PosY", v.text(ctl::SysEditP2FaceOffset));
        SetScalePair(v, "PrevP2ScaleX", "PrevP2ScaleY", v.text(ctl::SysEditP2FaceScale));
    }
    RedrawPreview(p);
}

void ApplyPreview(Program& p) {
    FormValues& v = p.values();
    auto joined = [&v](const char* a, const char* b) {
        return v.text(ControlId(a)) + "," + v.text(ControlId(b));
    };
    auto scales = [&v](const char* a, const char* b, ControlId field) {
        auto [wasA, wasB] = SplitPreviewPair(v.text(field));
        std::string x = ScaleFor(v.text(ControlId(a)), wasA);
        return x + "," + ScaleFor(v.text(ControlId(b)), wasB);
    };
    v.setText(ctl::SysSelEditPos, joined("PrevIconPosX", "PrevIconPosY"));
    v.setText(ctl::SysEditCellSpacing, v.text(ctl::PrevIconSpacing));
    v.setText(ctl::SysEditCellSize, joined("PrevIconSizeX", "PrevIconSizeY"));
    v.setText(ctl::SysSelEditColumns, v.text(ctl::PrevIconCols));
    v.setText(ctl::SysSelEditRows, v.text(ctl::PrevIconRows));
    v.setText(ctl::SysEditPortScale,
              scales("PrevIconScaleX", "PrevIconScaleY", ctl::SysEditPortScale));
    v.setText(ctl::SysEditP1FaceOffset, joined("PrevP1PosX", "PrevP1PosY"));
    v.setText(ctl::SysEditP1FaceScale,
              scales("PrevP1ScaleX", "PrevP1ScaleY", ctl::SysEditP1FaceScale));
    v.setText(ctl::SysEditP2FaceOffset, joined("PrevP2PosX", "PrevP2PosY"));
    v.setText(ctl::SysEditP2FaceScale,
              scales("PrevP2ScaleX", "PrevP2ScaleY", ctl::SysEditP2FaceScale));
}

void SetAutoScale(FormValues& v, const char* size, const char* scale) {
    v.setText(ControlId(scale),
              std::to_string(AutoScalePercent(StrToInt(v.text(ControlId(size))))));
}

// A cell size changed: with "Auto escala" on, the cell-portrait scale follows it.
void SizeChange(Program& p, const char* size, const char* scale) {
    if (p.values().checked(ctl::AutoScale)) {
        try {
            SetAutoScale(p.values(), size, scale);
        } catch (const InvalidNumber& e) {
            ShowDrawError(p, ErrorText(p, e));
        }
    }
    RedrawPreview(p);
}

void AutoScaleToggled(Program& p) {
    FormValues& v = p.values();
    bool on = v.checked(ctl::AutoScale);
    for (const char* name : {"PrevIconScaleX", "PrevIconScaleY", "UpDown16", "UpDown17"})
        v.setEnabled(ControlId(name), !on);
    if (!on) return;
    SetAutoScale(v, "PrevIconSizeX", "PrevIconScaleX");
    SetAutoScale(v, "PrevIconSizeY", "PrevIconScaleY");
}

void ApplyTemplate(Program& p, const LayoutTemplate& t) {
    FormValues& v = p.values();
    {
        Hold hold(p);
        const auto& fields = TemplateFields();
        for (size_t i = 0; i < fields.size(); ++i) v.setText(ControlId(fields[i]), t.values[i]);
        SetAutoScale(v, "PrevIconSizeX", "PrevIconScaleX");
        SetAutoScale(v, "PrevIconSizeY", "PrevIconScaleY");
    }
    RedrawPreview(p);
}

void TemplateChosen(Program& p) {
    FormValues& v = p.values();
    v.setVisible(ctl::PreviewTemplates, false);
    const Control& list = v.get(ctl::PreviewTemplates);
    if (list.index < 0 || list.index >= static_cast<int>(list.items.size())) return;
    // The items name the templates in their order, in whichever caption set is shown.
    if (list.index < static_cast<int>(LayoutTemplates().size()))
        ApplyTemplate(p, LayoutTemplates()[static_cast<size_t>(list.index)]);
}

// The box view tells items by their colour; with real pictures, by where they were drawn.
DragTarget TargetAt(const Program& p, const PreviewState& s, int x, int y) {
    if (s.realShown) return ItemAt(p.values(), s.areas, x, y);
    const Canvas& c = s.canvas;
    auto color = c.pixel(x, y);
    if (!color) return DragTarget::None;
    if (*color == colors::Gray || *color == colors::White || *color == colors::Navy)
        return DragTarget::Icons;
    if (*color == colors::Blue) return DragTarget::Player1;
    if (*color == colors::Red) return DragTarget::Player2;
    return DragTarget::None;
}

std::pair<const char*, const char*> PositionFields(DragTarget t) {
    switch (t) {
        case DragTarget::Icons:
            return {"PrevIconPosX", "PrevIconPosY"};
        case DragTarget::Player1:
            return {"PrevP1PosX", "PrevP1PosY"};
        case DragTarget::Player2:
            return {"PrevP2PosX", "PrevP2PosY"};
        case DragTarget::None:
            break;
    }
    return {nullptr, nullptr};
}

void DragOnPicture(Program& p, const EventArgs& a) {
    PreviewState& s = Preview(p);
    if (!a.leftButton) {
        s.DragItem = DragTarget::None;
        return;
    }
    FormValues& v = p.values();
    if (s.DragItem == DragTarget::None) {
        DragTarget grabbed = TargetAt(p, s, a.x, a.y);
        if (grabbed == DragTarget::None) return;
        auto [fx, fy] = PositionFields(grabbed);
        try {
            s.DragOffsetX = a.x - static_cast<long long>(StrToInt(v.text(ControlId(fx))));
            s.DragOffsetY = a.y - static_cast<long long>(StrToInt(v.text(ControlId(fy))));
        } catch (const InvalidNumber& e) {
            ShowDrawError(p, ErrorText(p, e));
            return;
        }
        s.DragItem = grabbed;
    }
    auto [fx, fy] = PositionFields(s.DragItem);
    {
        Hold hold(p);
        v.setText(ControlId(fx), std::to_string(a.x - s.DragOffsetX));
        v.setText(ControlId(fy), std::to_string(a.y - s.DragOffsetY));
    }
    RedrawPreview(p);
}

void SelectScreenTabChanged(Program& p) {
    FormValues& v = p.values();
    const Control& pc = v.get(ctl::SelectScreenPages);
    if (pc.index < 0 || pc.index >= static_cast<int>(pc.items.size())) return;
    if (pc.items[static_cast<size_t>(pc.index)] != ctl::Preview.name()) return;
    if (v.text(ctl::PreviewActivation) != "off") return;
    v.setCaption(ctl::PreviewActivation, "on");
    {
        Hold hold(p);
        auto sprites = MotifSpriteFile(p);
        v.setChecked(ctl::PreviewRealPictures, sprites && FileExists(*sprites));
    }
    LoadPreviewFields(p);
}

// One click on an up-down's arrows: the field's number, kept in range, moves by `step`.
void StepField(Program& p, const PreviewField& f, int step) {
    FormValues& v = p.values();
    int value = f.minimum;
    try {
        value = StrToInt(v.text(ControlId(f.name)));
    } catch (const InvalidNumber&) {
        // A field that holds no number starts again from the bottom of its range.
    }
    long long next = std::clamp<long long>(value, f.minimum, f.maximum) + step;
    next = std::clamp<long long>(next, f.minimum, f.maximum);
    v.setText(ControlId(f.name), std::to_string(next), Origin::User);
}

void DefineControls(FormValues& v) {
    for (const PreviewField& f : PreviewFieldTable()) {
        Control& c = v.defineText(ControlId(f.name), f.design);
        c.minimum = f.minimum;
        c.maximum = f.maximum;
        Control& ud = v.defineCaption(ControlId(f.upDown), "");
        ud.minimum = f.minimum;
        ud.maximum = f.maximum;
    }
    // The [Select Info] fields it reads and writes, the page control it sits in and the
    // roster grid belong to the System and Select pages.

    v.definePicture(ctl::PreviewPicture);
    v.defineCaption(ctl::PreviewError, "");
    v.defineCaption(ctl::PreviewActivation, "off").visible = false;
    v.defineCaption(ctl::PreviewHint, "Para posicionar um item basta clicar na tela acima e mover");
    v.defineCaption(ctl::PreviewLoad, "Carregar");
    v.defineCaption(ctl::PreviewApply, "Aplicar");
    v.defineCaption(ctl::PreviewTemplatesButton, "Modelos");
    std::vector<std::string> names;
    for (const LayoutTemplate& t : LayoutTemplates()) names.push_back(t.name);
    v.defineCombo(ctl::PreviewTemplates, names, -1).visible = false;

    v.defineCaption(ctl::PreviewIconsGroup, "Icones");
    v.defineCaption(ctl::PreviewIconsPositionLabel, W("Posição"));
    v.defineCaption(ctl::PreviewIconsSizeLabel, "Tamanho");
    v.defineCaption(ctl::PreviewIconsScaleLabel, "Escala %");
    v.defineCaption(ctl::PreviewIconsColumnsLabel, "Colunas");
    v.defineCaption(ctl::PreviewIconsRowsLabel, "Linhas");
    v.defineCaption(ctl::PreviewIconsSpacingLabel, W("Espaço"));
    v.defineCheck(ctl::AutoScale, false).text = "Auto escala";
    v.defineCheck(ctl::PreviewRealPictures, false).text = "Imagens reais";
    v.defineCaption(ctl::PreviewPictureNotes, "");
    v.defineCaption(ctl::PreviewPicturesPending, "").visible = false;
    v.defineCaption(ctl::PreviewPlayer1Group, "Player 1");
    v.defineCaption(ctl::PreviewPlayer1PositionLabel, W("Posição"));
    v.defineCaption(ctl::PreviewPlayer1ScaleLabel, "Escala %");
    v.defineCaption(ctl::PreviewPlayer2Group, "Player 2");
    v.defineCaption(ctl::PreviewPlayer2PositionLabel, W("Posição"));
    v.defineCaption(ctl::PreviewPlayer2ScaleLabel, "Escala %");
    v.defineCaption(ctl::PreviewIconsLegend, "Icones");
    v.defineCaption(ctl::PreviewPlayer1Legend, "Player 1 foto");
    v.defineCaption(ctl::PreviewPlayer2Legend, "Player 2 foto");
}

}  // namespace

PreviewState& Preview(Program& p) {
    return p.ext<PreviewState>();
}

namespace {

long long CellCount(const FormValues& v) {
    try {
        long long cols = StrToInt(v.text(ctl::PrevIconCols)),
                  rows = StrToInt(v.text(ctl::PrevIconRows));
        return cols > 0 && rows > 0 ? cols * rows : 0;
    } catch (const InvalidNumber&) {
        return 0;  // the drawing reports the field
    }
}

// The first few reasons, each once, and how many more there are.
std::string Notes(const FormValues& v, const std::vector<std::string>& problems, bool pending) {
    constexpr size_t kShown = 2;
    std::vector<std::string> unique;
    for (const std::string& text : problems)
        if (std::find(unique.begin(), unique.end(), text) == unique.end()) unique.push_back(text);
    std::string out;
    for (size_t i = 0; i < unique.size() && i < kShown; ++i) out += (i ? "\n" : "") + unique[i];
    if (unique.size() > kShown)
        out += "\n" + Tr(v, "preview.more", {std::to_string(unique.size() - kShown)});
    if (pending) out += (out.empty() ? "" : "\n") + Tr(v, "preview.reading");
    return out;
}

}  // namespace

void RedrawPreview(Program& p) {
    if (p.state().PreviewHold) return;
    FormValues& v = p.values();
    if (v.text(ctl::PreviewActivation) != "on") return;
    PreviewState& s = Preview(p);
    const Grid* roster = v.has(ctl::RosterGrid) ? &v.grid(ctl::RosterGrid) : nullptr;
    std::optional<FoundPictures> found;
    if (v.checked(ctl::PreviewRealPictures))
        found = FindPictures(p, s.sprites, roster, CellCount(v));
    s.realShown = found.has_value();
    try {
        DrawSelectScreen(s.canvas, v, roster, found ? &found->screen : nullptr, &s.areas);
        ShowDrawError(p, "");
    } catch (const InvalidNumber& e) {
        ShowDrawError(p, ErrorText(p, e));
    }
    s.problems = found ? found->problems : std::vector<std::string>{};
    v.setCaption(ctl::PreviewPictureNotes, found ? Notes(v, found->problems, found->pending) : "");
    v.setCaption(ctl::PreviewPicturesPending, found && found->pending ? "1" : "");
    v.touch(ctl::PreviewPicture);
}

void SettlePreview(Program& p) {
    // Each round reads at least what the last drawing asked for; a file that keeps changing
    // cannot keep this going for ever.
    for (int round = 0; round < 64 && p.values().text(ctl::PreviewPicturesPending) == "1";
         ++round) {
        Preview(p).sprites.waitIdle();
        RedrawPreview(p);
    }
}

void RegisterPreview(Program& p) {
    // An undo or redo puts the layout fields back without their hooks: draw them again.
    p.history().addAfterReplay([&p] { RedrawPreview(p); });
    DefineControls(p.values());

    for (const char* name : kDrawnFields)
        p.on(ControlId(name), Event::Change, [&p] { RedrawPreview(p); });
    p.on(ctl::PrevIconSizeX, Event::Change,
         [&p] { SizeChange(p, "PrevIconSizeX", "PrevIconScaleX"); });
    p.on(ctl::PrevIconSizeY, Event::Change,
         [&p] { SizeChange(p, "PrevIconSizeY", "PrevIconScaleY"); });
    for (const PreviewField& f : PreviewFieldTable()) {
        // The arrows come as a click whose x is +1 (up) or -1 (down).
        p.on(ControlId(f.upDown), Event::Click, [&p, f](const EventArgs& a) {
            if (a.x != 0) StepField(p, f, a.x > 0 ? 1 : -1);
        });
    }

    p.on(ctl::PreviewLoad, Event::Click, [&p] { LoadPreviewFields(p); });
    p.on(ctl::PreviewApply, Event::Click, [&p] { ApplyPreview(p); });
    p.on(ctl::AutoScale, Event::Click, [&p] { AutoScaleToggled(p); });
    p.on(ctl::PreviewTemplatesButton, Event::Click, [&p] {
        p.values().setVisible(ctl::PreviewTemplates,
                              !p.values().get(ctl::PreviewTemplates).visible);
    });
    // The window tells the button's focus loss only when the focus did not go to the list.
    p.on(ctl::PreviewTemplatesButton, Event::Exit,
         [&p] { p.values().setVisible(ctl::PreviewTemplates, false); });
    p.on(ctl::PreviewTemplates, Event::Click, [&p] { TemplateChosen(p); });
    p.on(ctl::PreviewTemplates, Event::Exit,
         [&p] { p.values().setVisible(ctl::PreviewTemplates, false); });
    p.on(ctl::PreviewPicture, Event::MouseMove, [&p](const EventArgs& a) { DragOnPicture(p, a); });
    // The window asks again while pictures are still being read.
    p.on(ctl::PreviewPicture, Event::Timer, [&p] { RedrawPreview(p); });
    p.on(ctl::PreviewRealPictures, Event::Click, [&p] { RedrawPreview(p); });
    p.on(ctl::SelectScreenPages, Event::Change, [&p] { SelectScreenTabChanged(p); });
}

}  // namespace quarlen
