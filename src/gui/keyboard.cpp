#include "gui/keyboard.h"

#include <QApplication>
#include <QDialog>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <optional>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/program.h"

namespace quarlen::gui {

namespace {

// A two-pixel ring in the highlight colour around the focused control. As a focus frame it
// follows the control when it moves, and screen readers pass over it.
class FocusRing : public QFocusFrame {
  public:
    explicit FocusRing(QWidget* parent) : QFocusFrame(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName("qt_focus_ring");
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QPen pen(palette().color(QPalette::Highlight), 2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

// The control name a widget of `window` is bound to: dialogs prefix their own name.
std::string controlOf(QWidget* w) {
    std::string own = w->objectName().toStdString();
    QWidget* top = w->window();
    if (qobject_cast<QDialog*>(top)) return top->objectName().toStdString() + "." + own;
    return own;
}

// The button that deletes a grid's selected rows, pressed by Delete in that grid.
std::optional<ControlId> deleteButtonOf(ControlId grid) {
    if (grid == ctl::RosterGrid) return ctl::DelChar;
    if (grid == ctl::StageGrid) return ctl::DelStage;
    if (grid == ctl::AddonGrid) return ctl::AddonDelete;
    return std::nullopt;
}

}  // namespace

Keyboard::Keyboard(Program& program, QWidget* window) : QObject(window), program_(program) {
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), window);
    connect(save, &QShortcut::activated, this,
            [this] { program_.fire(ctl::SaveButton, Event::Click); });
    auto* play = new QShortcut(QKeySequence(Qt::Key_F5), window);
    connect(play, &QShortcut::activated, this,
            [this] { program_.fire(ctl::PlayButton, Event::Click); });

    windows_.emplace_back(window);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
    setUpGrids(window);
}

void Keyboard::follow(QWidget* focused) {
    // Only the program's own windows: a file dialog or a message box, made and dropped
    // for one question, would take the ring down with it.
    bool ours = false;
    for (const QPointer<QWidget>& w : windows_)
        ours = ours || (focused && !focused->isWindow() && w && focused->window() == w);
    if (!ring_ && ours) ring_ = new FocusRing(windows_.front());
    if (!ring_) return;
    ring_->setWidget(ours ? focused : nullptr);
    ring_->setVisible(ours);
}

void Keyboard::addWindow(QWidget* window) {
    windows_.emplace_back(window);
    // Enter presses the button that has the focus, or the dialog's default one.
    for (QPushButton* b : window->findChildren<QPushButton*>()) b->setAutoDefault(true);
    setUpGrids(window);
}

void Keyboard::watchGrids(QWidget* root) {
    for (QTableView* grid : root->findChildren<QTableView*>()) {
        grid->setTabKeyNavigation(false);
        grid->removeEventFilter(this);
        grid->installEventFilter(this);
    }
}

void Keyboard::setUpGrids(QWidget* window) {
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (grid->window() != window) continue;
        grid->setTabKeyNavigation(false);
        grid->installEventFilter(this);
    }
}

bool Keyboard::eventFilter(QObject* watched, QEvent* event) {
    auto* grid = qobject_cast<QTableView*>(watched);
    if (grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool edit = key->key() == Qt::Key_F2 ||
                    ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                     key->modifiers() == Qt::NoModifier);
        if (edit) {
            QModelIndex at = grid->currentIndex();
            EventArgs a;
            a.row = at.isValid() ? at.row() : -1;
            a.col = at.isValid() ? at.column() : -1;
            program_.fire(program_.values().id(controlOf(grid)), Event::DblClick, a);
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            const std::optional<ControlId> button =
                deleteButtonOf(program_.values().id(controlOf(grid)));
            if (button && program_.values().has(*button) &&
                program_.values().get(*button).enabled) {
                program_.fire(*button, Event::Click);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quarlen::gui
