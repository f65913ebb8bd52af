/*
 * Adds characters to the roster grid and edits the rows selected there, through two dialogs that
 * share their field layout and pickers. Adding checks that the file lies in the characters' folder
 * and reads its names, then either shows the add dialog or, in a silent run, queues an entry that
 * reaches the grid when the queue is flushed. Modifying loads the selected cells when its dialog
 * shows and writes them back on OK, and the state between those two steps is kept in the Program.
 * RegisterCharDialogs defines the controls and connects the events to these functions.
 */
#include "roster/add_char.h"

#include <algorithm>

#include "app/captions.h"
#include "app/controls/roster.h"
#include "app/grid_edit.h"
#include "app/grid_filter.h"
#include "app/picked_file.h"
#include "app/program.h"
#include "platform/confined_folder.h"
#include "platform/files.h"
#include "roster/char_def.h"
#include "roster/roster_insert.h"
#include "text/encoding.h"
#include "text/text.h"

namespace quarlen::roster {

namespace {

const CharDialogIds& kAdd = kAddCharDialog;
const CharDialogIds& kModify = kModifyCharDialog;

// The two warnings: a title, two lines and a button.
struct Warning {
    // Control ids of one warning dialog, so that DefineWarning and the cancel handlers can treat
    // both warnings alike.
    ControlId self, warning, message, cancel;
};
constexpr Warning kFolderWarning = {ctl::FolderErrorDialog, ctl::FolderErrorWarning,
                                    ctl::FolderErrorMessage, ctl::FolderErrorCancel};
constexpr Warning kCharWarning = {ctl::CharErrorDialog, ctl::CharErrorWarning,
                                  ctl::CharErrorMessage, ctl::CharErrorCancel};

// The stage picker of both dialogs. The modify dialog presets the current file.
void PickStage(Program& p, const CharDialogIds& dialog, bool preset) {
    FormValues& v = p.values();
    // Joined below with no separator, so MugenDir has to end in one.
    const std::string& dir = p.state().MugenDir;
    std::string field = v.text(dialog.stage);
    std::optional<std::string> chosen =
        p.askFile(Tr(v, "pick.stage"), dir + "Stages", "*.def|*.def",
                  preset && !TrimAll(field).empty() ? dir + field : std::string());
    // Cancelling leaves the field as it was.
    if (!chosen) return;
    // The roster names files from the engine folder: one outside it is refused.
    if (std::optional<std::string> picked = TakePickedFile(p, *chosen, ""))
        v.setText(dialog.stage, LowerCase(*picked));
}

// Works like PickStage, but starts in the engine folder itself and trims the chosen path before it
// is checked.
void PickMusic(Program& p, const CharDialogIds& dialog, bool preset) {
    FormValues& v = p.values();
    const std::string& dir = p.state().MugenDir;
    std::string field = v.text(dialog.music);
    std::optional<std::string> chosen =
        p.askFile(Tr(v, "pick.music"), dir, "Music (*.mid;*.mp3;*.mod)|*.mid;*.mp3;*.mod",
                  preset && !TrimAll(field).empty() ? dir + field : std::string());
    if (!chosen) return;
    if (std::optional<std::string> picked = TakePickedFile(p, TrimAll(*chosen), ""))
        v.setText(dialog.music, LowerCase(*picked));
}

// Gives the cell text for the box: empty when checked, "0" when not. Readers of the cell treat
// whatever is not "0" as checked.
std::string IncludeStageCell(const FormValues& v, const CharDialogIds& dialog) {
    return v.checked(dialog.includeStage) ? std::string() : std::string("0");
}

// The silent insertion: the dialog's fields set as showing it sets them, and the entry with
// the name the reading left.
void AddChar(Program& p, const std::string& path, PendingEntries& into) {
    // No dialog is shown in a silent run, so its Show handler is called directly. The entry below
    // repeats the values OnShow sets (empty stage, order "1", empty music), and a change to one
    // needs the same change in the other.
    add_char_dialog::OnShow(p);
    p.values().setText(ctl::AddCharPath, path);
    into.add({p.values().text(kAdd.name), "", "1", path, "", ""});
}

// A warning that refuses the file. What a silent run added so far shows behind it.
void Refuse(Program& p, const AddMode& mode, const char* warning) {
    // Flushing empties the queue, so files handled after the warning gather into a new batch.
    if (mode.silent()) mode.into->flush(p.values());
    p.platform().showModal(warning);
}

}  // namespace

// Defined here, where ConfinedFolder is a complete type, as destroying a unique_ptr to it
// requires.
PendingEntries::PendingEntries() = default;
PendingEntries::~PendingEntries() = default;

// Opened on first use and kept for the life of this object, so a run over many files opens the
// folder once. A later change of the engine folder is not noticed by the same object.
const ConfinedFolder& PendingEntries::engineFolder(const Program& p) {
    if (!engine_) engine_ = std::make_unique<ConfinedFolder>(p.engineFolder());
    return *engine_;
}

void PendingEntries::flush(FormValues& v) {
    // With nothing queued the grid is left untouched.
    if (entries_.empty()) return;
    std::vector<std::vector<std::string>> entries = std::move(entries_);
    // A moved-from vector has no guaranteed contents, so it is cleared explicitly before it is
    // used again.
    entries_.clear();
    InsertEntries(v, ctl::RosterGrid, std::move(entries));
}

// Both ways of adding share the checks: by hand the file comes from a picker, in a silent run from
// mode.file. A silent mode must carry a queue in mode.into, which is dereferenced without a test.
void AddCharacter(Program& p, const AddMode& mode) {
    ProgramState& s = p.state();
    FormValues& v = p.values();
    std::string defPath = mode.file;
    if (!mode.silent()) {
        std::optional<std::string> chosen =
            p.askFile(Tr(p.values(), "locate.character"), s.MugenDir + "Chars", "*.def|*.def");
        if (!chosen) return;
        defPath = *chosen;
        // The engine reads its characters from its own folder: one outside it is refused.
        if (!TakePickedFile(p, defPath, "")) return;
    }

    // Folder rule.
    const std::string path = CharRelativePath(defPath, s.MugenDir);
    // The name box is emptied before the checks, so a file refused for its folder does not leave
    // the names of the previous character behind.
    const ControlId nameBox = ctl::AddCharName;
    v.setItems(nameBox, {});
    v.setText(nameBox, "");
    v.touch(nameBox);
    if (!InCharsFolder(defPath)) {
        Refuse(p, mode, "TfDlgErroPasta");
        return;
    }

    // Read below the engine folder, found or not by a search: a file reached through a link
    // out of it is refused, as a picked one is.
    CharNames read = mode.silent() ? ReadCharNames(mode.into->engineFolder(p), defPath)
                                   : ReadCharNames(p.engineFolder(), defPath);
    // The whole list is offered and its last name preselected: with names "A" and "B" the box
    // shows "B". In a silent run that text becomes the entry's name, and it stays empty when no
    // name was read.
    v.setItems(nameBox, read.names);
    if (!read.names.empty()) v.setText(nameBox, read.names.back());
    v.touch(nameBox);

    if (!read.compatible) {
        Refuse(p, mode, "TfDlgErroChar");
        return;
    }
    // The entry is only queued here. The caller has to flush the queue for it to reach the grid.
    if (mode.silent()) {
        AddChar(p, path, *mode.into);
        return;
    }
    // Set before the dialog opens, because OnShow leaves the path and the name alone.
    v.setText(ctl::AddCharPath, path);
    p.platform().showModal(kAdd.self.str());
}

void ModifyCharacter(Program& p) {
    // With a filter hiding every selected row there is nothing shown to modify.
    if (ShownSelection(p, ctl::RosterGrid).empty()) return;
    p.platform().showModal(kModify.self.str());
}

namespace add_char_dialog {

// Resets order, stage and music for each showing. Name and path were filled by AddCharacter just
// before, and the include box keeps its last state.
void OnShow(Program& p) {
    FormValues& v = p.values();
    v.setText(ctl::AddCharOrder, "1");
    v.setText(ctl::AddCharStage, "");
    v.setText(ctl::AddCharMusic, "");
}

// The cells follow the roster's column order: name, stage, order, path, music, include. AddChar
// queues its entries in the same order.
void OnOk(Program& p) {
    FormValues& v = p.values();
    InsertEntry(v, ctl::RosterGrid,
                {v.text(ctl::AddCharName), v.text(ctl::AddCharStage), v.text(ctl::AddCharOrder),
                 v.text(ctl::AddCharPath), v.text(ctl::AddCharMusic), IncludeStageCell(v, kAdd)});
    p.platform().closeModal(kAdd.self.str(), ModalResult::Ok);
}

void OnBrowseStage(Program& p) {
    PickStage(p, kAdd, false);
}
void OnBrowseMusic(Program& p) {
    PickMusic(p, kAdd, false);
}
void OnClearStage(Program& p) {
    p.values().setText(ctl::AddCharStage, "");
}
void OnClearMusic(Program& p) {
    p.values().setText(ctl::AddCharMusic, "");
}

}  // namespace add_char_dialog

namespace modify_char_dialog {

namespace {
// The rows one showing of the dialog modifies, and the cells it showed: with several rows
// selected, OK sets in every one of them the fields the player changed.
struct Modifying {
    // Fixed when the dialog shows, so OK on several rows writes to the rows the player saw
    // selected then.
    std::vector<int> rows;
    // Indexed by the roster's column constants.
    std::vector<std::string> shown;
};
}  // namespace

void OnShow(Program& p) {
    FormValues& v = p.values();
    Modifying& m = p.ext<Modifying>();
    m.rows = ShownSelection(p, ctl::RosterGrid);
    std::vector<std::string> cells = SelectedCells(v, ctl::RosterGrid);
    const Grid& g = v.grid(ctl::RosterGrid);
    // The grid's current row may not be among the shown selected ones. With rows 2, 5 and 9 and
    // current row 4, the dialog shows the cells of row 2. The search relies on the rows being in
    // ascending order.
    if (m.rows.size() > 1 && !std::binary_search(m.rows.begin(), m.rows.end(), g.selected))
        cells = g.rowCells(m.rows.front());
    // Pads a short or empty row, so that the column constants below are valid indexes.
    cells.resize(kRosterCols);
    // Each row keeps its own name when several are modified at once.
    v.setEnabled(ctl::ModifyCharName, m.rows.size() <= 1);
    v.setText(ctl::ModifyCharName, cells[ColName]);
    v.setText(ctl::ModifyCharStage, cells[ColStage]);
    v.setText(ctl::ModifyCharOrder, cells[ColOrder]);
    v.setText(ctl::ModifyCharPath, cells[ColPath]);
    v.setText(ctl::ModifyCharMusic, cells[ColMusic]);
    // Just "0" clears the box; an empty cell and "1" both check it.
    v.setChecked(ctl::ModifyCharIncludeStage, cells[ColIncludeStage] != "0");
    // Read back from the controls rather than copied from the cells, so a value the form itself
    // alters does not count as a change by the player. A cell holding "1" is remembered as empty,
    // which is what the checked box gives on OK.
    m.shown = {v.text(ctl::ModifyCharName),  v.text(ctl::ModifyCharStage),
               v.text(ctl::ModifyCharOrder), v.text(ctl::ModifyCharPath),
               v.text(ctl::ModifyCharMusic), IncludeStageCell(v, kModify)};
}

void OnOk(Program& p) {
    FormValues& v = p.values();
    const Modifying& m = p.ext<Modifying>();
    if (m.rows.size() > 1) {
        // Name and path are left out, since they belong to one character and must not be copied
        // over several rows.
        const std::string now[] = {v.text(ctl::ModifyCharStage), v.text(ctl::ModifyCharOrder),
                                   v.text(ctl::ModifyCharMusic), IncludeStageCell(v, kModify)};
        const int cols[] = {ColStage, ColOrder, ColMusic, ColIncludeStage};
        CellValues changed;
        // If the order alone went from "1" to "3", changed holds that one column, and each row
        // keeps its own stage, music and include cell.
        for (size_t i = 0; i < 4; ++i)
            if (now[i] != m.shown[static_cast<size_t>(cols[i])])
                changed.emplace_back(cols[i], now[i]);
        SetCells(v, ctl::RosterGrid, m.rows, changed);
        p.platform().closeModal(kModify.self.str(), ModalResult::Ok);
        return;
    }
    // A box left checked keeps what the row held ("1" stays "1"): only a change of the box
    // changes the cell.
    std::string include = IncludeStageCell(v, kModify);
    std::vector<std::string> before = SelectedCells(v, ctl::RosterGrid);
    before.resize(kRosterCols);
    // Unchecked gives "0". Checked gives back a held "1" as "1", while a row that held "0" gets an
    // empty cell.
    if (v.checked(kModify.includeStage) && before[ColIncludeStage] != "0")
        include = before[ColIncludeStage];
    // Replaces the row's six cells together, so the list must keep the column order.
    SetSelectedCells(
        v, ctl::RosterGrid,
        {v.text(ctl::ModifyCharName), v.text(ctl::ModifyCharStage), v.text(ctl::ModifyCharOrder),
         v.text(ctl::ModifyCharPath), v.text(ctl::ModifyCharMusic), include});
    p.platform().closeModal(kModify.self.str(), ModalResult::Ok);
}

void OnBrowseStage(Program& p) {
    PickStage(p, kModify, true);
}
void OnBrowseMusic(Program& p) {
    PickMusic(p, kModify, true);
}
void OnClearStage(Program& p) {
    p.values().setText(ctl::ModifyCharStage, "");
}
void OnClearMusic(Program& p) {
    p.values().setText(ctl::ModifyCharMusic, "");
}

}  // namespace modify_char_dialog

namespace {

// The fields and buttons both character dialogs share.
void DefineCharDialog(FormValues& v, const CharDialogIds& dialog, const std::string& title) {
    // The name control is not defined here because it differs: a combo box in the add dialog, a
    // text box in the modify dialog.
    v.defineCaption(dialog.self, title);
    const char* captions[] = {"Nome", "Stage", "Order", "Caminho", "Music"};
    for (int i = 0; i < 5; ++i) v.defineCaption(dialog.labels[i], captions[i]);
    // Stage, path and music are read-only, so their text comes from the pickers, the clear buttons
    // or code. The order can be typed.
    v.defineText(dialog.stage).readOnly = true;
    v.defineText(dialog.order);
    v.defineText(dialog.path).readOnly = true;
    v.defineText(dialog.music).readOnly = true;
    v.defineCaption(dialog.stageBrowse, "...");
    v.defineCaption(dialog.stageClear, "X");
    v.defineCaption(dialog.musicBrowse, "...");
    v.defineCaption(dialog.musicClear, "X");
    v.defineCaption(dialog.ok, "OK");
    v.defineCaption(dialog.cancel, "Cancel");
    v.definePicture(dialog.picture);
}

void DefineWarning(FormValues& v, const Warning& dialog, const std::string& title,
                   const std::string& line2) {
    v.defineCaption(dialog.self, title);
    v.defineCaption(dialog.warning, W("ATENÇÃO ! ! ! !"));
    v.defineCaption(dialog.message, line2);
    v.defineCaption(dialog.cancel, "Cancel");
}

void Check(FormValues& v, ControlId name, const char* caption, bool checked) {
    // Asked before defineCheck, after which the control exists in either case. A control that was
    // already there keeps its caption.
    bool existed = v.has(name);
    Control& c = v.defineCheck(name, checked);
    if (!existed) c.text = caption;
}

}  // namespace

// The handlers hold the Program by reference, so it must outlive them.
void RegisterCharDialogs(Program& p) {
    FormValues& v = p.values();
    DefineCharDialog(v, kAdd, "Adicionar Character");
    v.defineCombo(ctl::AddCharName, {});
    Check(v, kAdd.includeStage, "Include", true);
    DefineCharDialog(v, kModify, "Alterar Character");
    v.defineText(ctl::ModifyCharName);
    Check(v, kModify.includeStage, "Include", false);
    DefineWarning(v, kFolderWarning, W("Erro de Diretório"),
                  "Os personagens devem estar na pasta Chars");
    DefineWarning(v, kCharWarning, "Erro de Compatibilidade",
                  W("Este Char não é compativel com Mugen 2000.07.31"));

    p.on(ctl::AddChar, Event::Click, [&p] { AddCharacter(p, AddMode::ByHand()); });
    p.on(ctl::ModifyChar, Event::Click, [&p] { ModifyCharacter(p); });

    using Fn = void (*)(Program&);
    // Pairs the matching buttons of both dialogs with their handlers, so a new shared button needs
    // one more row here.
    struct Row {
        ControlId add, modify;
        Fn onAdd, onModify;
    };
    const Row rows[] = {
        {kAdd.ok, kModify.ok, add_char_dialog::OnOk, modify_char_dialog::OnOk},
        {kAdd.stageBrowse, kModify.stageBrowse, add_char_dialog::OnBrowseStage,
         modify_char_dialog::OnBrowseStage},
        {kAdd.musicBrowse, kModify.musicBrowse, add_char_dialog::OnBrowseMusic,
         modify_char_dialog::OnBrowseMusic},
        {kAdd.stageClear, kModify.stageClear, add_char_dialog::OnClearStage,
         modify_char_dialog::OnClearStage},
        {kAdd.musicClear, kModify.musicClear, add_char_dialog::OnClearMusic,
         modify_char_dialog::OnClearMusic},
    };
    for (const Row& r : rows) {
        // The function pointer is copied into the handler, because the rows array is gone once
        // this function returns.
        p.on(r.add, Event::Click, [&p, fn = r.onAdd] { fn(p); });
        p.on(r.modify, Event::Click, [&p, fn = r.onModify] { fn(p); });
    }
    const std::pair<ControlId, ControlId> cancels[] = {{kAdd.self, kAdd.cancel},
                                                       {kModify.self, kModify.cancel},
                                                       {kFolderWarning.self, kFolderWarning.cancel},
                                                       {kCharWarning.self, kCharWarning.cancel}};
    for (const auto& [dialog, cancel] : cancels) {
        // The dialog's name is copied as text for the same reason. Cancel closes the dialog
        // without writing to the grid.
        p.on(cancel, Event::Click,
             [&p, name = dialog.str()] { p.platform().closeModal(name, ModalResult::Cancel); });
    }
    // Show handlers fill the fields at each opening, so nothing typed before a cancel in the
    // modify dialog comes back.
    p.on(kAdd.self, Event::Show, [&p] { add_char_dialog::OnShow(p); });
    p.on(kModify.self, Event::Show, [&p] { modify_char_dialog::OnShow(p); });
}

}  // namespace quarlen::roster
