#pragma once
// Small helpers to lay out a page from a table: a label and a field per row, in columns,
// inside a scroll area when the rows do not fit.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <QWidget>
#include <string>

#include "app/control_id.h"

namespace quarlen::gui {

// The objectName of a control's widget. The binder finds the control again from it.
QString objectNameOf(ControlId control);

// Widgets named after their control; captions come from the program's values.
QLabel* makeLabel(QWidget* parent, ControlId name, const QString& caption = QString());
QLineEdit* makeEdit(QWidget* parent, ControlId name);
QComboBox* makeCombo(QWidget* parent, ControlId name, bool editable = false);
QCheckBox* makeCheck(QWidget* parent, ControlId name, const QString& caption = QString());
QPushButton* makeButton(QWidget* parent, ControlId name, const QString& caption = QString());
// A narrow button beside a field (a file field's "..." and "X"); none when `name` is null.
QPushButton* makeSmallButton(QWidget* parent, const char* name);
// A plain-text editor for a carried section: fixed-pitch font, no wrapping, scroll bars.
QPlainTextEdit* makeMemo(QWidget* parent, ControlId name);
QTableView* makeGrid(QWidget* parent, ControlId name);

// The widget's caption carries a path or text read from a file: it is shown as it is, an
// "&" as an "&" (no keyboard mnemonic) and a "<" as a "<" (no rich text).
inline constexpr const char* kLiteralCaption = "quarlenLiteralCaption";
void ShowLiterally(QWidget* w);

// A page laid out as rows of label + field (+ extra widgets) in `columns` column groups,
// inside a scroll area that fills `tab`.
class FormPage {
  public:
    FormPage(QWidget* tab, int columns = 1);
    QWidget* body() const { return body_; }
    // Adds a row; rows fill the first column group, then the next one.
    void addRow(QWidget* label, QWidget* field, QWidget* extra1 = nullptr,
                QWidget* extra2 = nullptr);
    // Adds a widget spanning all columns, below the rows so far.
    void addWide(QWidget* w);
    // Rows per column group before the next group starts (0: split evenly by `expected`).
    void setRowsPerColumn(int rows) { rowsPerColumn_ = rows; }
    void finish();  // pushes the rows to the top

  private:
    QWidget* body_;
    QGridLayout* grid_;
    int columns_;
    int rowsPerColumn_ = 0;
    int count_ = 0;
    int wideRow_ = 1000;
};

}  // namespace quarlen::gui
