#pragma once
// How each kind of widget is tied to a control: what it shows of the value and which of its
// signals are the player's changes.
//   QLineEdit <-> text          QComboBox <-> item index (editable: text)
//   QCheckBox <-> check state   QLabel, QPushButton, QGroupBox, a window <-> caption
//   QPlainTextEdit <-> lines    QTableView <-> grid       QTabWidget <-> index of its page
//   a QTabWidget's page widgets <-> the tab's caption and visibility
//   a QLabel of a picture control <-> nothing (it draws itself)
#include <QObject>
#include <QWidget>
#include <functional>
#include <string>

#include "app/control_id.h"

namespace quarlen {
class Program;
struct Control;
}  // namespace quarlen

namespace quarlen::gui {

// What the adapters share with the binder that uses them.
class BindContext {
  public:
    BindContext(Program& program, QObject* owner) : program_(program), owner_(owner) {}

    Program& program() const { return program_; }
    // The context object of every connection an adapter makes.
    QObject* owner() const { return owner_; }

    // Whether the widgets' signals are not the player's now: the binder is showing a value,
    // or a player's typing is running its hooks.
    bool ignoring() const { return ignoring_ > 0; }
    // Ignores the widgets' signals for as long as it lives.
    class Ignore {
      public:
        explicit Ignore(BindContext& b) : b_(b) { ++b_.ignoring_; }
        ~Ignore() { --b_.ignoring_; }
        Ignore(const Ignore&) = delete;
        Ignore& operator=(const Ignore&) = delete;

      private:
        BindContext& b_;
    };

    // A player's change: its hooks run through Program::guard, so an error they raise ends
    // it and is shown once.
    void change(const std::function<void()>& action) const;
    // The same for typing and for moving a grid's selection, ignoring the widgets' signals
    // while the hooks run: what they make the widgets say is not the player's.
    void typing(const std::function<void()>& action);

  private:
    Program& program_;
    QObject* owner_;
    int ignoring_ = 0;
};

// One kind of widget. Stateless: the binder picks one for a widget when it binds it.
struct WidgetAdapter {
    // Ties the widget to the control: sets it up and connects the signals of the player's
    // changes.
    void (*bind)(BindContext& b, QWidget* w, ControlId control);
    // Shows the control's value on the widget.
    void (*show)(QWidget* w, const Control& c);
    // Whether the widget itself is enabled and shown with the control (a tab page follows
    // through its tab, a window by being opened).
    bool followsState;
};

// The adapter for a widget bound to a control, by the widget's class and place.
const WidgetAdapter& AdapterFor(QWidget* w, const Control& c);

}  // namespace quarlen::gui
