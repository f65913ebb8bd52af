#pragma once
// The keyboard: Tab and Shift+Tab leave a grid (the arrows move inside it), Enter or F2
// on a grid does what its double click does, Delete on the roster, stage or addon grid
// does what the Delete button beside it does, Ctrl+S saves, F5 plays, every push button
// of a dialog answers Enter, and a ring marks the control that has the focus.
#include <QFocusFrame>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace quarlen {
class Program;
}

namespace quarlen::gui {

// Sets up the main window and, once it is built, each dialog with `addWindow`.
class Keyboard : public QObject {
  public:
    Keyboard(Program& program, QWidget* window);
    void addWindow(QWidget* window);
    // The grids below `root`, made after the window (a page built when it first shows).
    void watchGrids(QWidget* root);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setUpGrids(QWidget* window);
    void follow(QWidget* focused);

    Program& program_;
    std::vector<QPointer<QWidget>> windows_;
    QPointer<QFocusFrame> ring_;
};

}  // namespace quarlen::gui
