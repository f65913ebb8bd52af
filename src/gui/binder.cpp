#include "gui/binder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "app/program.h"
#include "gui/form_builder.h"
#include "gui/grid_model.h"
#include "gui/path_button.h"
#include "gui/qt_text.h"

namespace quarlen::gui {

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

QStringList splitLines(const std::vector<std::string>& lines) {
    QStringList out;
    out.reserve(static_cast<int>(lines.size()));
    for (const auto& l : lines) out << toQ(l);
    return out;
}

}  // namespace

Binder::Binder(Program& program, QObject* parent) : QObject(parent), program_(program) {
    listener_ = program_.values().addListener([this](const std::string& name) {
        if (widgets_.count(name)) refresh(name);
    });
}

Binder::~Binder() {
    program_.values().removeListener(listener_);
}

void Binder::bindTree(QWidget* root, const std::string& prefix) {
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        std::string own = nameOf(w);
        if (own.empty()) continue;
        if (w != root && w->window() != root->window()) continue;  // a dialog binds itself
        // A dialog is named by itself ("TfAddChar"), its controls with the prefix.
        std::string control = (w == root && !prefix.empty()) ? own : prefix + own;
        if (!program_.values().has(control)) continue;
        bool bound = false;
        auto range = widgets_.equal_range(control);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == w) bound = true;
        if (!bound) bind(w, control);
    }
}

void Binder::bind(QWidget* w, const std::string& control) {
    widgets_.emplace(control, QPointer<QWidget>(w));
    FormValues& v = program_.values();
    Program& p = program_;
    const Control& c = v.get(control);

    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        connect(e, &QLineEdit::textEdited, this, [this, &p, &v, control](const QString& t) {
            ++updating_;
            p.guard([&] { v.setText(control, fromQ(t), Origin::User); });
            --updating_;
        });
        // The keys typed into a field are one edit until the field is left.
        connect(e, &QLineEdit::editingFinished, this, [&p] { p.history().breakMerge(); });
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        cb->clear();
        for (const auto& item : c.items) cb->addItem(toQ(item));
        if (cb->isEditable()) {
            connect(cb, &QComboBox::editTextChanged, this,
                    [this, &p, &v, control](const QString& t) {
                        if (updating_) return;
                        ++updating_;
                        p.guard([&] { v.setText(control, fromQ(t), Origin::User); });
                        --updating_;
                    });
        } else {
            connect(cb, &QComboBox::activated, this, [&p, control](int index) {
                p.guard([&] { p.values().setIndex(control, index, Origin::User); });
            });
        }
    } else if (auto* ch = qobject_cast<QCheckBox*>(w)) {
        connect(ch, &QCheckBox::clicked, this, [&p, control](bool on) {
            // A state change runs the click hook inside the values.
            p.guard([&] { p.values().setChecked(control, on, Origin::User); });
        });
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        connect(b, &QAbstractButton::clicked, this,
                [&p, control] { p.fire(control, Event::Click); });
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        connect(m, &QPlainTextEdit::textChanged, this, [this, m, &v, control] {
            if (updating_) return;
            ++updating_;
            std::vector<std::string> lines;
            const QStringList parts = m->toPlainText().split(QChar('\n'));
            lines.reserve(static_cast<size_t>(parts.size()));
            for (const QString& l : parts) lines.push_back(fromQ(l));
            program_.guard([&] { v.setLines(control, std::move(lines), Origin::User); });
            --updating_;
        });
    } else if (auto* tv = qobject_cast<QTableView*>(w)) {
        auto* model = new GridModel(v, control, tv);
        tv->setModel(model);
        tv->setSelectionBehavior(QAbstractItemView::SelectRows);
        tv->setSelectionMode(QAbstractItemView::SingleSelection);
        tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(tv->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, &v, control](const QModelIndex& cur) {
                    if (updating_ || !cur.isValid()) return;
                    ++updating_;
                    v.setSelectedRow(control, cur.row());
                    --updating_;
                });
        connect(tv, &QTableView::doubleClicked, this, [&p, control](const QModelIndex& i) {
            EventArgs a;
            a.row = i.row();
            a.col = i.column();
            p.fire(control, Event::DblClick, a);
        });
    } else if (auto* tw = qobject_cast<QTabWidget*>(w)) {
        connect(tw, &QTabWidget::currentChanged, this, [this, tw, &p, control](int index) {
            if (updating_ || index < 0) return;
            // The item of the page control is the page's name.
            const Control& pc = p.values().get(control);
            std::string page = nameOf(tw->widget(index));
            int item = index;
            for (size_t i = 0; i < pc.items.size(); ++i)
                if (pc.items[i] == page) item = static_cast<int>(i);
            p.guard([&] { p.values().setIndex(control, item, Origin::User); });
        });
    }
    refreshWidget(w, control);
}

void Binder::refresh(const std::string& control) {
    auto range = widgets_.equal_range(control);
    for (auto it = range.first; it != range.second;) {
        if (it->second.isNull()) {
            it = widgets_.erase(it);
            continue;
        }
        refreshWidget(it->second.data(), control);
        ++it;
    }
}

void Binder::refreshWidget(QWidget* w, const std::string& control) {
    const Control& c = program_.values().get(control);
    ++updating_;
    QSignalBlocker block(w);
    bool isPage = false;
    if (QTabWidget* tw = tabWidgetOf(w)) {
        int i = tw->indexOf(w);
        tw->setTabText(i, captionToQ(c.text));
        tw->setTabVisible(i, c.visible);
        isPage = true;
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        QString t = toQ(c.text);
        if (e->text() != t) e->setText(t);
        e->setReadOnly(c.readOnly);
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        bool same = cb->count() == static_cast<int>(c.items.size());
        for (int i = 0; same && i < cb->count(); ++i)
            same = cb->itemText(i) == toQ(c.items[static_cast<size_t>(i)]);
        if (!same) {
            cb->clear();
            for (const auto& item : c.items) cb->addItem(toQ(item));
        }
        if (cb->isEditable()) {
            QString t = toQ(c.text);
            if (cb->currentText() != t) cb->setEditText(t);
        } else {
            cb->setCurrentIndex(c.index);
        }
    } else if (auto* ch = qobject_cast<QCheckBox*>(w)) {
        ch->setChecked(c.checked);
        if (!c.text.empty()) ch->setText(captionToQ(c.text));
    } else if (auto* pb = qobject_cast<PathButton*>(w)) {
        pb->setCaption(captionToQ(c.text));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QString text = captionToQ(c.text);
        bool literal = b->property(kLiteralCaption).toBool();
        if (literal) text.replace(QChar('&'), QStringLiteral("&&"));
        // The same caption again (the button was only enabled or disabled) keeps the
        // mnemonic the window gave it.
        if (literal || QString(b->text()).remove(QChar('&')) != QString(text).remove(QChar('&')))
            b->setText(text);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (c.kind != Kind::Picture) l->setText(captionToQ(c.text));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(captionToQ(c.text));
    } else if (w->isWindow()) {
        w->setWindowTitle(captionToQ(c.text));
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        QString t = splitLines(c.lines).join(QChar('\n'));
        if (m->toPlainText() != t) m->setPlainText(t);
    } else if (auto* tv = qobject_cast<QTableView*>(w)) {
        if (auto* model = dynamic_cast<GridModel*>(tv->model())) {
            model->refresh();
            int row = c.grid.selected;
            if (row >= 0 && row < c.grid.rowCount()) {
                tv->selectRow(row);
                tv->scrollTo(model->index(row, 0));
            }
        }
    } else if (auto* tw = qobject_cast<QTabWidget*>(w)) {
        if (c.index >= 0 && c.index < static_cast<int>(c.items.size())) {
            for (int i = 0; i < tw->count(); ++i)
                if (nameOf(tw->widget(i)) == c.items[static_cast<size_t>(c.index)])
                    tw->setCurrentIndex(i);
        }
    }
    if (!isPage && !qobject_cast<QDialog*>(w) && !w->isWindow()) {
        w->setEnabled(c.enabled);
        if (!c.visible)
            w->setVisible(false);
        else if (w->isHidden() && w->property("quarlenHidden").toBool())
            w->setVisible(true);
        w->setProperty("quarlenHidden", !c.visible);
    }
    --updating_;
}

}  // namespace quarlen::gui
