#pragma once
// TfCheck: the report of the roster check. One group per kind of problem, each listing its
// problems with the file and the row; a double click on a problem shows its page and
// selects its row. It stays open beside the window (not modal).
#include <QDialog>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;

namespace quarlen {
class Program;
}

namespace quarlen::gui {

struct PageContext;

class CheckDialog : public QDialog {
  public:
    CheckDialog(QWidget* parent, Program& program);
    ~CheckDialog() override;

    // A check is running: the lists wait for it.
    void showRunning();
    // Fills the lists from the program's last check.
    void showReport();
    // The list of one kind of problem (for tests and the keyboard).
    QListWidget* list(int kind) const;

  private:
    Program& program_;
    QLabel* running_;
    QLabel* none_;
    QLabel* summary_;
    std::vector<QGroupBox*> groups_;
    std::vector<QListWidget*> lists_;
    int listener_ = 0;
};

// Makes TfCheck and registers it.
CheckDialog* BuildCheckDialog(PageContext& ctx);

}  // namespace quarlen::gui
