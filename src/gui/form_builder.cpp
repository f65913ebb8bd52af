/*
 * Creates the named widgets that pages and dialogs are made of, and lays form rows out in a
 * scrolling grid. The make functions give each widget its control's short name, from which the
 * binding finds the control again, and leave it owned by the parent passed in. FormPage then moves
 * such widgets into its own body and places them by a running row count. Set the rows per column
 * before adding rows, and call finish() last.
 */
#include "gui/form_builder.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quarlen::gui {

namespace {
// Returns the pointer with its own type, so a widget can be created, named and returned in one
// expression.
template <class T>
T* named(T* w, ControlId name) {
    w->setObjectName(objectNameOf(name));
    return w;
}
}  // namespace

// Cuts at the last dot: in "TfAddChar.EditStage" the dot is at 9, so 10 characters go. A name
// without a dot is kept whole. Two dialogs may thus hold widgets of the same name, and the binding
// puts the dialog's prefix back.
QString objectNameOf(ControlId control) {
    // A dialog's widgets are named without the dialog ("TfAddChar.EditStage": "EditStage").
    std::string_view name = control.name();
    size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name.remove_prefix(dot + 1);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QLabel* makeLabel(QWidget* parent, ControlId name, const QString& caption) {
    return named(new QLabel(caption, parent), name);
}

QLineEdit* makeEdit(QWidget* parent, ControlId name) {
    return named(new QLineEdit(parent), name);
}

QComboBox* makeCombo(QWidget* parent, ControlId name, bool editable) {
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(editable);
    return c;
}

QCheckBox* makeCheck(QWidget* parent, ControlId name, const QString& caption) {
    return named(new QCheckBox(caption, parent), name);
}

QPushButton* makeButton(QWidget* parent, ControlId name, const QString& caption) {
    auto* b = named(new QPushButton(caption, parent), name);
    // Push buttons in a QDialog are auto-default from the start, and Enter in a field could press
    // one that nobody chose.
    b->setAutoDefault(false);
    return b;
}

QPushButton* makeSmallButton(QWidget* parent, const char* name) {
    // addRow() takes the null as an empty cell, so callers need no check of their own.
    if (!name) return nullptr;
    auto* b = makeButton(parent, ControlId(name));
    b->setFixedWidth(28);
    return b;
}

QPlainTextEdit* makeMemo(QWidget* parent, ControlId name) {
    auto* m = named(new QPlainTextEdit(parent), name);
    m->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

QTableView* makeGrid(QWidget* parent, ControlId name) {
    auto* t = named(new QTableView(parent), name);
    t->verticalHeader()->setVisible(false);
    t->verticalHeader()->setDefaultSectionSize(16);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setWordWrap(false);
    return t;
}

void ShowLiterally(QWidget* w) {
    w->setProperty(kLiteralCaption, true);
    // Left on its automatic format, a QLabel would render text that looks like tags as rich text.
    if (auto* l = qobject_cast<QLabel*>(w)) l->setTextFormat(Qt::PlainText);
}

// At least one column group is kept, because addRow() uses columns_ - 1 as the last group. A
// vertical layout already on the tab is reused, and the scroll area goes below what it holds.
FormPage::FormPage(QWidget* tab, int columns) : columns_(columns < 1 ? 1 : columns) {
    auto* outer = tab->layout() ? qobject_cast<QVBoxLayout*>(tab->layout()) : nullptr;
    if (!outer) {
        outer = new QVBoxLayout(tab);
        outer->setContentsMargins(2, 2, 2, 2);
    }
    auto* scroll = new QScrollArea(tab);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    body_ = new QWidget(scroll);
    grid_ = new QGridLayout(body_);
    grid_->setVerticalSpacing(3);
    grid_->setHorizontalSpacing(6);
    scroll->setWidget(body_);
    outer->addWidget(scroll);
}

void FormPage::addRow(QWidget* label, QWidget* field, QWidget* extra1, QWidget* extra2) {
    int perColumn = rowsPerColumn_ > 0 ? rowsPerColumn_ : 1 << 20;
    int group = count_ / perColumn;
    if (group >= columns_) group = columns_ - 1;
    // The last group takes all the rows left over, so its rows count on from its start. With 2
    // groups of 3, the row with count 7 is held in group 1 and lands on row 7 - 3 = 4; 7 % 3 = 1
    // would put it on top of count 4.
    int row = group == columns_ - 1 ? count_ - group * perColumn : count_ % perColumn;
    // Five grid columns per group: the label, the field and two extras use the first four.
    int col = group * 5;
    if (label) {
        label->setParent(body_);
        grid_->addWidget(label, row, col);
    }
    if (field) {
        field->setParent(body_);
        grid_->addWidget(field, row, col + 1);
    }
    if (extra1) {
        extra1->setParent(body_);
        grid_->addWidget(extra1, row, col + 2);
    }
    if (extra2) {
        extra2->setParent(body_);
        grid_->addWidget(extra2, row, col + 3);
    }
    ++count_;
}

// Wide rows are numbered from 1000, so they come below the form rows even when those are added
// afterwards.
void FormPage::addWide(QWidget* w) {
    w->setParent(body_);
    grid_->addWidget(w, wideRow_++, 0, 1, columns_ * 5);
}

void FormPage::finish() {
    // The stretch goes on an empty row past the last wide one and takes up the spare height. Wide
    // widgets added later could land on that row and be stretched themselves.
    grid_->setRowStretch(wideRow_ + 1, 1);
}

}  // namespace quarlen::gui
