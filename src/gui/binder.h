#pragma once
// Connects widgets to the program's values by objectName: the widget shows the value, a
// user's change goes into the values (which run the hooks), clicks become events.
//   QLineEdit <-> text          QComboBox <-> item index (editable: text)
//   QCheckBox <-> check state   QLabel, QPushButton, QGroupBox, QDialog <-> caption
//   QPlainTextEdit <-> lines    QTableView <-> grid       QTabWidget <-> index of its page
//   a QTabWidget's page widgets <-> the tab's caption and visibility
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

namespace quarlen {
class Program;
}

namespace quarlen::gui {

class Binder : public QObject {
  public:
    Binder(Program& program, QObject* parent);
    ~Binder() override;

    // Binds `root` and every widget below it whose objectName (with `prefix`) names a
    // control. Widgets already bound are left alone.
    void bindTree(QWidget* root, const std::string& prefix = "");
    // Binds one widget to a control.
    void bind(QWidget* widget, const std::string& control);

    // Shows the current value of a control on its widgets.
    void refresh(const std::string& control);

  private:
    void refreshWidget(QWidget* w, const std::string& control);

    Program& program_;
    std::multimap<std::string, QPointer<QWidget>> widgets_;
    int listener_ = 0;
    int updating_ = 0;
};

}  // namespace quarlen::gui
