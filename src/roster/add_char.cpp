#include "roster/add_char.h"

#include "app/program.h"
#include "roster/char_def.h"
#include "roster/roster_insert.h"
#include "text/encoding.h"
#include "text/text.h"

namespace quarlen::roster {

namespace {

constexpr const char* kAdd = "TfAddChar";
constexpr const char* kAlt = "TfAltChar";

std::string F(const char* dialog, const char* control) {
    return std::string(dialog) + "." + control;
}

// The stage picker of both dialogs. The modify dialog presets the current file.
void PickStage(Program& p, const char* dialog, bool preset) {
    FormValues& v = p.values();
    const std::string& dir = p.state().MugenDir;
    std::string field = v.text(F(dialog, "EditStage"));
    // The dialog keeps the title of its last use.
    std::optional<std::string> chosen =
        p.askFile(dir + "Stages", "*.def|*.def",
                  preset && !TrimAll(field).empty() ? dir + field : std::string());
    if (!chosen) return;
    v.setText(F(dialog, "EditStage"), LowerCase(BelowEngine(*chosen, dir)));
}

void PickMusic(Program& p, const char* dialog, bool preset) {
    FormValues& v = p.values();
    const std::string& dir = p.state().MugenDir;
    std::string field = v.text(F(dialog, "EditMusic"));
    std::optional<std::string> chosen =
        p.askFile(dir, "Music (*.mid;*.mp3;*.mod)|*.mid;*.mp3;*.mod",
                  preset && !TrimAll(field).empty() ? dir + field : std::string());
    if (!chosen) return;
    v.setText(F(dialog, "EditMusic"), LowerCase(BelowEngine(TrimAll(*chosen), dir)));
}

std::string IncludeStageCell(const FormValues& v, const char* dialog) {
    return v.checked(F(dialog, "CheckBox1")) ? std::string() : std::string("0");
}

// The silent insertion: the dialog's fields set as showing it sets them, and the entry with
// the name the reading left.
void AddChar(Program& p, PendingEntries& into) {
    TfAddChar::FormShow(p);
    const std::string& rel = p.state().CharRelPath;
    into.add({p.values().text(F(kAdd, "EditComboNome")), "", "1", rel, "", ""});
}

// A warning that refuses the file. What a silent run added so far shows behind it.
void Refuse(Program& p, const AddMode& mode, const char* warning) {
    if (mode.silent()) mode.into->flush(p.values());
    p.platform().showModal(warning);
}

}  // namespace

void PendingEntries::flush(FormValues& v) {
    if (entries_.empty()) return;
    std::vector<std::vector<std::string>> entries = std::move(entries_);
    entries_.clear();
    InsertEntries(v, kRosterGrid, std::move(entries));
}

void AddCharClick(Program& p, const AddMode& mode) {
    ProgramState& s = p.state();
    FormValues& v = p.values();
    if (mode.silent()) {
        s.CharDefPath = mode.file;
    } else {
        std::optional<std::string> chosen =
            p.askFile(s.MugenDir + "Chars", "*.def|*.def", "", "Localizar Character");
        if (!chosen) return;
        s.CharDefPath = *chosen;
    }

    // Folder rule.
    s.CharRelPath = CharRelativePath(s.CharDefPath, s.MugenDir);
    const std::string nameBox = F(kAdd, "EditComboNome");
    v.setItems(nameBox, {});
    v.setText(nameBox, "");
    v.touch(nameBox);
    if (!InCharsFolder(s.CharDefPath)) {
        Refuse(p, mode, "TfDlgErroPasta");
        return;
    }

    CharNames read = ReadCharNames(s.CharDefPath);
    v.setItems(nameBox, read.names);
    if (!read.names.empty()) v.setText(nameBox, read.names.back());
    v.touch(nameBox);

    if (!read.compatible) {
        Refuse(p, mode, "TfDlgErroChar");
        return;
    }
    if (mode.silent()) {
        AddChar(p, *mode.into);
        return;
    }
    p.platform().showModal(kAdd);
}

void AltCharClick(Program& p) {
    p.platform().showModal(kAlt);
}

namespace TfAddChar {

void FormShow(Program& p) {
    FormValues& v = p.values();
    v.setText(F(kAdd, "EditOrder"), "1");
    v.setText(F(kAdd, "EditStage"), "");
    v.setText(F(kAdd, "EditMusic"), "");
    v.setText(F(kAdd, "EditPath"), p.state().CharRelPath);
}

void BitBtn1Click(Program& p) {
    FormValues& v = p.values();
    InsertEntry(v, kRosterGrid,
                {v.text(F(kAdd, "EditComboNome")), v.text(F(kAdd, "EditStage")),
                 v.text(F(kAdd, "EditOrder")), v.text(F(kAdd, "EditPath")),
                 v.text(F(kAdd, "EditMusic")), IncludeStageCell(v, kAdd)});
    p.platform().closeModal(kAdd, ModalResult::Ok);
}

void LookStageClick(Program& p) {
    PickStage(p, kAdd, false);
}
void BitBtn3Click(Program& p) {
    PickMusic(p, kAdd, false);
}
void Button14Click(Program& p) {
    p.values().setText(F(kAdd, "EditStage"), "");
}
void Button1Click(Program& p) {
    p.values().setText(F(kAdd, "EditMusic"), "");
}

}  // namespace TfAddChar

namespace TfAltChar {

void FormShow(Program& p) {
    FormValues& v = p.values();
    std::vector<std::string> cells = SelectedCells(v, kRosterGrid);
    cells.resize(kRosterCols);
    v.setText(F(kAlt, "EditNome"), cells[ColName]);
    v.setText(F(kAlt, "EditStage"), cells[ColStage]);
    v.setText(F(kAlt, "EditOrder"), cells[ColOrder]);
    v.setText(F(kAlt, "EditPath"), cells[ColPath]);
    v.setText(F(kAlt, "EditMusic"), cells[ColMusic]);
    v.setChecked(F(kAlt, "CheckBox1"), cells[ColIncludeStage] != "0");
}

void BitBtn1Click(Program& p) {
    FormValues& v = p.values();
    SetSelectedCells(
        v, kRosterGrid,
        {v.text(F(kAlt, "EditNome")), v.text(F(kAlt, "EditStage")), v.text(F(kAlt, "EditOrder")),
         v.text(F(kAlt, "EditPath")), v.text(F(kAlt, "EditMusic")), IncludeStageCell(v, kAlt)});
    p.platform().closeModal(kAlt, ModalResult::Ok);
}

void LookStageClick(Program& p) {
    PickStage(p, kAlt, true);
}
void BitBtn3Click(Program& p) {
    PickMusic(p, kAlt, true);
}
void Button14Click(Program& p) {
    p.values().setText(F(kAlt, "EditStage"), "");
}
void Button1Click(Program& p) {
    p.values().setText(F(kAlt, "EditMusic"), "");
}

}  // namespace TfAltChar

namespace {

// The fields and buttons both character dialogs share.
void DefineCharDialog(FormValues& v, const char* dialog, const std::string& title) {
    v.defineCaption(dialog, title);
    const char* labels[] = {"Nome", "Stage", "Order", "Caminho", "Music"};
    for (int i = 0; i < 5; ++i)
        v.defineCaption(F(dialog, ("Label" + std::to_string(i + 1)).c_str()), labels[i]);
    v.defineText(F(dialog, "EditStage")).readOnly = true;
    v.defineText(F(dialog, "EditOrder"));
    v.defineText(F(dialog, "EditPath")).readOnly = true;
    v.defineText(F(dialog, "EditMusic")).readOnly = true;
    v.defineCaption(F(dialog, "LookStage"), "...");
    v.defineCaption(F(dialog, "Button14"), "X");
    v.defineCaption(F(dialog, "BitBtn3"), "...");
    v.defineCaption(F(dialog, "Button1"), "X");
    v.defineCaption(F(dialog, "BitBtn1"), "OK");
    v.defineCaption(F(dialog, "BitBtn2"), "Cancel");
    v.definePicture(F(dialog, "Image1"));
}

void DefineWarning(FormValues& v, const char* dialog, const std::string& title,
                   const std::string& line2) {
    v.defineCaption(dialog, title);
    v.defineCaption(F(dialog, "Label1"), W("ATENÇÃO ! ! ! !"));
    v.defineCaption(F(dialog, "Label2"), line2);
    v.defineCaption(F(dialog, "BitBtn1"), "Cancel");
}

void Check(FormValues& v, const std::string& name, const char* caption, bool checked) {
    bool existed = v.has(name);
    Control& c = v.defineCheck(name, checked);
    if (!existed) c.text = caption;
}

}  // namespace

void RegisterCharDialogs(Program& p) {
    FormValues& v = p.values();
    DefineCharDialog(v, kAdd, "Adicionar Character");
    v.defineCombo(F(kAdd, "EditComboNome"), {});
    Check(v, F(kAdd, "CheckBox1"), "Include", true);
    DefineCharDialog(v, kAlt, "Alterar Character");
    v.defineText(F(kAlt, "EditNome"));
    Check(v, F(kAlt, "CheckBox1"), "Include", false);
    DefineWarning(v, "TfDlgErroPasta", W("Erro de Diretório"),
                  "Os personagens devem estar na pasta Chars");
    DefineWarning(v, "TfDlgErroChar", "Erro de Compatibilidade",
                  W("Este Char não é compativel com Mugen 2000.07.31"));

    p.on("AddChar", Event::Click, [&p] { AddCharClick(p, AddMode::ByHand()); });
    p.on("AltChar", Event::Click, [&p] { AltCharClick(p); });

    using Fn = void (*)(Program&);
    struct Row {
        const char* control;
        Fn add;
        Fn alt;
    };
    const Row rows[] = {
        {"BitBtn1", TfAddChar::BitBtn1Click, TfAltChar::BitBtn1Click},
        {"LookStage", TfAddChar::LookStageClick, TfAltChar::LookStageClick},
        {"BitBtn3", TfAddChar::BitBtn3Click, TfAltChar::BitBtn3Click},
        {"Button14", TfAddChar::Button14Click, TfAltChar::Button14Click},
        {"Button1", TfAddChar::Button1Click, TfAltChar::Button1Click},
    };
    for (const Row& r : rows) {
        p.on(F(kAdd, r.control), Event::Click, [&p, fn = r.add] { fn(p); });
        p.on(F(kAlt, r.control), Event::Click, [&p, fn = r.alt] { fn(p); });
    }
    for (const char* d : {kAdd, kAlt, "TfDlgErroPasta", "TfDlgErroChar"}) {
        const char* cancel =
            (std::string(d) == kAdd || std::string(d) == kAlt) ? "BitBtn2" : "BitBtn1";
        p.on(F(d, cancel), Event::Click,
             [&p, name = std::string(d)] { p.platform().closeModal(name, ModalResult::Cancel); });
    }
    p.on(kAdd, Event::Show, [&p] { TfAddChar::FormShow(p); });
    p.on(kAlt, Event::Show, [&p] { TfAltChar::FormShow(p); });
}

}  // namespace quarlen::roster
