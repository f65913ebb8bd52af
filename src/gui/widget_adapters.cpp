#include "gui/widget_adapters.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

#include "app/grid_filter.h"
#include "app/program.h"
#include "gui/form_builder.h"
#include "gui/grid_model.h"
#include "gui/path_button.h"
#include "gui/qt_text.h"

namespace quarlen::gui {

void BindContext::change(const std::function<void()>& action) const {
    program_.guard(action);
}

void BindContext::typing(const std::function<void()>& action) {
    Ignore ignore(*this);
    program_.guard(action);
}

namespace {

std::string nameOf(const QObject* o) {
    return o->objectName().toStdString();
}

// The QTabWidget that holds `page` as one of its tabs, if any.
QTabWidget* tabWidgetOf(QWidget* page) {
    for (QWidget* p = page->parentWidget(); p; p = p->parentWidget()) {
        if (auto* tw = qobject_cast<QTabWidget*>(p)) return tw->indexOf(page) >= 0 ? tw : nullptr;
    }
    return nullptr;
}

void bindNothing(BindContext&, QWidget*, ControlId) {}
void showNothing(QWidget*, const Control&) {}

// A line edit: the text, each key typed going into the values.
void bindEdit(BindContext& b, QWidget* w, ControlId control) {
    auto* e = static_cast<QLineEdit*>(w);
    Program& p = b.program();
    QObject::connect(e, &QLineEdit::textEdited, b.owner(), [&b, &p, control](const QString& t) {
        b.typing([&] { p.values().setText(control, fromQ(t), Origin::User); });
    });
    // The keys typed into a field are one edit until the field is left.
    QObject::connect(e, &QLineEdit::editingFinished, b.owner(), [&p] { p.history().breakMerge(); });
}

void showEdit(QWidget* w, const Control& c) {
    auto* e = static_cast<QLineEdit*>(w);
    QString t = toQ(c.text);
    if (e->text() != t) e->setText(t);
    e->setReadOnly(c.readOnly);
}

// A drop-down list gets the control's items when it is bound, and again whenever they change.
void fillItems(QComboBox* cb, const Control& c) {
    cb->clear();
    for (const auto& item : c.items) cb->addItem(toQ(item));
}

void showItems(QComboBox* cb, const Control& c) {
    bool same = cb->count() == static_cast<int>(c.items.size());
    for (int i = 0; same && i < cb->count(); ++i)
        same = cb->itemText(i) == toQ(c.items[static_cast<size_t>(i)]);
    if (!same) fillItems(cb, c);
}

// A drop-down list: the index of the item picked.
void bindCombo(BindContext& b, QWidget* w, ControlId control) {
    auto* cb = static_cast<QComboBox*>(w);
    Program& p = b.program();
    fillItems(cb, p.values().get(control));
    QObject::connect(cb, &QComboBox::activated, b.owner(), [&b, &p, control](int index) {
        b.change([&] { p.values().setIndex(control, index, Origin::User); });
    });
}

void showCombo(QWidget* w, const Control& c) {
    auto* cb = static_cast<QComboBox*>(w);
    showItems(cb, c);
    cb->setCurrentIndex(c.index);
}

// An editable drop-down list: the text, picked or typed.
void bindEditableCombo(BindContext& b, QWidget* w, ControlId control) {
    auto* cb = static_cast<QComboBox*>(w);
    Program& p = b.program();
    fillItems(cb, p.values().get(control));
    QObject::connect(cb, &QComboBox::editTextChanged, b.owner(),
                     [&b, &p, control](const QString& t) {
                         if (b.ignoring()) return;
                         b.typing([&] { p.values().setText(control, fromQ(t), Origin::User); });
                     });
}

void showEditableCombo(QWidget* w, const Control& c) {
    auto* cb = static_cast<QComboBox*>(w);
    showItems(cb, c);
    QString t = toQ(c.text);
    if (cb->currentText() != t) cb->setEditText(t);
}

// A check box: the check state, and the caption when the control has one.
void bindCheck(BindContext& b, QWidget* w, ControlId control) {
    Program& p = b.program();
    QObject::connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, b.owner(),
                     [&b, &p, control](bool on) {
                         // A state change runs the click hook inside the values.
                         b.change([&] { p.values().setChecked(control, on, Origin::User); });
                     });
}

void showCheck(QWidget* w, const Control& c) {
    auto* ch = static_cast<QCheckBox*>(w);
    ch->setChecked(c.checked);
    if (!c.text.empty()) ch->setText(captionToQ(c.text));
}

// A button: the caption; a click is the control's Click event.
void bindButton(BindContext& b, QWidget* w, ControlId control) {
    Program& p = b.program();
    QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, b.owner(),
                     [&p, control] { p.fire(control, Event::Click); });
}

void showButton(QWidget* w, const Control& c) {
    auto* b = static_cast<QAbstractButton*>(w);
    QString text = captionToQ(c.text);
    bool literal = b->property(kLiteralCaption).toBool();
    if (literal) text.replace(QChar('&'), QStringLiteral("&&"));
    // The same caption again (the button was only enabled or disabled) keeps the mnemonic
    // the window gave it.
    if (literal || QString(b->text()).remove(QChar('&')) != QString(text).remove(QChar('&')))
        b->setText(text);
}

void showPathButton(QWidget* w, const Control& c) {
    static_cast<PathButton*>(w)->setCaption(captionToQ(c.text));
}

void showLabel(QWidget* w, const Control& c) {
    static_cast<QLabel*>(w)->setText(captionToQ(c.text));
}

void showGroupBox(QWidget* w, const Control& c) {
    static_cast<QGroupBox*>(w)->setTitle(captionToQ(c.text));
}

void showWindow(QWidget* w, const Control& c) {
    w->setWindowTitle(captionToQ(c.text));
}

// A memo: the lines, each change of the text going into the values.
void bindMemo(BindContext& b, QWidget* w, ControlId control) {
    auto* m = static_cast<QPlainTextEdit*>(w);
    Program& p = b.program();
    QObject::connect(m, &QPlainTextEdit::textChanged, b.owner(), [&b, &p, m, control] {
        if (b.ignoring()) return;
        std::vector<std::string> lines;
        const QStringList parts = m->toPlainText().split(QChar('\n'));
        lines.reserve(static_cast<size_t>(parts.size()));
        for (const QString& l : parts) lines.push_back(fromQ(l));
        b.typing([&] { p.values().setLines(control, std::move(lines), Origin::User); });
    });
}

void showMemo(QWidget* w, const Control& c) {
    auto* m = static_cast<QPlainTextEdit*>(w);
    QStringList lines;
    lines.reserve(static_cast<int>(c.lines.size()));
    for (const auto& l : c.lines) lines << toQ(l);
    QString t = lines.join(QChar('\n'));
    if (m->toPlainText() != t) m->setPlainText(t);
}

// A grid: the rows and the selected rows (Shift and Ctrl select several; the current row is
// where the keyboard stands); a double click is the control's DblClick event. A grid with a
// filter shows the rows its filter keeps, and rows dragged within it are moved there.
void bindGrid(BindContext& b, QWidget* w, ControlId control) {
    auto* tv = static_cast<QTableView*>(w);
    Program& p = b.program();
    auto* model = new GridModel(p.values(), control, tv);
    if (ShownRevision(p, control) != 0) {
        model->setRowFilter(
            {[&p, control] { return ShownRevision(p, control); },
             [&p, control]() -> const std::vector<int>& { return ShownRows(p, control); }});
    }
    model->setDropRows([&p, control, model](std::vector<int> rows, int beforeModelRow) {
        int before = model->gridRow(beforeModelRow);
        if (before < 0) before = p.values().grid(control).rowCount();
        p.guard([&] { DropRows(p, control, std::move(rows), before); });
    });
    tv->setModel(model);
    tv->setSelectionBehavior(QAbstractItemView::SelectRows);
    tv->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->setDragEnabled(true);
    tv->setAcceptDrops(true);
    tv->setDragDropMode(QAbstractItemView::DragDrop);
    tv->setDefaultDropAction(Qt::MoveAction);
    tv->setDropIndicatorShown(true);
    tv->setDragDropOverwriteMode(false);
    auto picked = [&b, &p, control, tv, model] {
        if (b.ignoring()) return;
        QItemSelectionModel* sm = tv->selectionModel();
        std::vector<int> rows;
        for (const QModelIndex& i : sm->selectedRows()) rows.push_back(model->gridRow(i.row()));
        int current = model->gridRow(sm->currentIndex().row());
        if (current < 0) current = rows.empty() ? p.values().grid(control).selected : rows.front();
        b.typing([&] { p.values().setSelection(control, std::move(rows), current); });
    };
    // Told once the view's selection is whole: its current row moves first, and answering
    // that would undo a Ctrl click under way.
    QObject::connect(tv->selectionModel(), &QItemSelectionModel::selectionChanged, b.owner(),
                     picked);
    QObject::connect(tv, &QTableView::doubleClicked, b.owner(),
                     [&p, control, model](const QModelIndex& i) {
                         EventArgs a;
                         a.row = model->gridRow(i.row());
                         a.col = i.column();
                         p.fire(control, Event::DblClick, a);
                     });
}

void showGrid(QWidget* w, const Control& c) {
    auto* tv = static_cast<QTableView*>(w);
    auto* model = dynamic_cast<GridModel*>(tv->model());
    if (!model) return;
    model->refresh();
    // The selection as the program holds it, in runs of rows for a long one.
    QItemSelection selection;
    const int lastCol = model->columnCount() - 1;
    int runStart = -1, runEnd = -1;
    auto flush = [&] {
        if (runStart >= 0)
            selection.select(model->index(runStart, 0), model->index(runEnd, lastCol));
    };
    for (int r : c.grid.selectedRows()) {
        const int m = model->modelRow(r);
        if (m < 0) continue;
        if (m == runEnd + 1 && runStart >= 0) {
            runEnd = m;
            continue;
        }
        flush();
        runStart = runEnd = m;
    }
    flush();
    QItemSelectionModel* sm = tv->selectionModel();
    const int current = model->modelRow(c.grid.selected);
    if (current >= 0 && sm->currentIndex().row() != current)
        sm->setCurrentIndex(model->index(current, 0), QItemSelectionModel::NoUpdate);
    if (sm->selection() != selection)
        sm->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (current >= 0) tv->scrollTo(model->index(current, 0));
}

// A page control: the index of the page in front, by the page's name among the items.
void bindTabs(BindContext& b, QWidget* w, ControlId control) {
    auto* tw = static_cast<QTabWidget*>(w);
    Program& p = b.program();
    QObject::connect(tw, &QTabWidget::currentChanged, b.owner(), [&b, &p, tw, control](int index) {
        if (b.ignoring() || index < 0) return;
        const Control& pc = p.values().get(control);
        std::string page = nameOf(tw->widget(index));
        int item = index;
        for (size_t i = 0; i < pc.items.size(); ++i)
            if (pc.items[i] == page) item = static_cast<int>(i);
        b.change([&] { p.values().setIndex(control, item, Origin::User); });
    });
}

void showTabs(QWidget* w, const Control& c) {
    auto* tw = static_cast<QTabWidget*>(w);
    if (c.index < 0 || c.index >= static_cast<int>(c.items.size())) return;
    for (int i = 0; i < tw->count(); ++i)
        if (nameOf(tw->widget(i)) == c.items[static_cast<size_t>(c.index)]) tw->setCurrentIndex(i);
}

// A page of a page control: its tab's caption and whether the tab shows.
void showPage(QWidget* w, const Control& c) {
    QTabWidget* tw = tabWidgetOf(w);
    if (!tw) return;
    int i = tw->indexOf(w);
    tw->setTabText(i, captionToQ(c.text));
    tw->setTabVisible(i, c.visible);
}

constexpr WidgetAdapter kPage{bindNothing, showPage, false};
constexpr WidgetAdapter kEdit{bindEdit, showEdit, true};
constexpr WidgetAdapter kCombo{bindCombo, showCombo, true};
constexpr WidgetAdapter kEditableCombo{bindEditableCombo, showEditableCombo, true};
constexpr WidgetAdapter kCheck{bindCheck, showCheck, true};
constexpr WidgetAdapter kPathButton{bindButton, showPathButton, true};
constexpr WidgetAdapter kButton{bindButton, showButton, true};
constexpr WidgetAdapter kLabel{bindNothing, showLabel, true};
constexpr WidgetAdapter kPicture{bindNothing, showNothing, true};
constexpr WidgetAdapter kGroupBox{bindNothing, showGroupBox, true};
constexpr WidgetAdapter kWindow{bindNothing, showWindow, false};
constexpr WidgetAdapter kMemo{bindMemo, showMemo, true};
constexpr WidgetAdapter kGrid{bindGrid, showGrid, true};
constexpr WidgetAdapter kTabs{bindTabs, showTabs, true};
constexpr WidgetAdapter kOther{bindNothing, showNothing, true};

}  // namespace

const WidgetAdapter& AdapterFor(QWidget* w, const Control& c) {
    // A subclass before its base: a check box and a path button are buttons too.
    if (tabWidgetOf(w)) return kPage;
    if (qobject_cast<QLineEdit*>(w)) return kEdit;
    if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->isEditable() ? kEditableCombo : kCombo;
    if (qobject_cast<QCheckBox*>(w)) return kCheck;
    if (qobject_cast<PathButton*>(w)) return kPathButton;
    if (qobject_cast<QAbstractButton*>(w)) return kButton;
    if (qobject_cast<QLabel*>(w)) return c.kind == Kind::Picture ? kPicture : kLabel;
    if (qobject_cast<QGroupBox*>(w)) return kGroupBox;
    if (w->isWindow() || qobject_cast<QDialog*>(w)) return kWindow;
    if (qobject_cast<QPlainTextEdit*>(w)) return kMemo;
    if (qobject_cast<QTableView*>(w)) return kGrid;
    if (qobject_cast<QTabWidget*>(w)) return kTabs;
    return kOther;
}

}  // namespace quarlen::gui
