#pragma once
// The roster's dialogs: add and modify a character, the three warnings, the automatic
// search. Each builder makes its QDialog and registers it under its name.
class QDialog;
class QWidget;

namespace quarlen::gui {

struct PageContext;

void BuildAddCharDialog(PageContext& ctx);     // TfAddChar
void BuildModifyCharDialog(PageContext& ctx);  // TfAltChar
void BuildWarningDialogs(PageContext& ctx);    // TfDlgErroChar, TfDlgErroStage, TfDlgErroPasta
void BuildAutoSearchDialog(PageContext& ctx);  // TfAutoSearch

// The fields, pickers and buttons the two character dialogs share. `nameList`: the add
// dialog's name is an editable list (EditComboNome), the modify dialog's a plain edit.
void BuildCharDialogFields(QDialog* dialog, bool nameList);
// A character dialog whose OK button has the focus whenever it shows.
QDialog* MakeCharDialog(QWidget* parent, bool nameList);

}  // namespace quarlen::gui
