#pragma once
// Runs the roster check away from the window's thread: after each load of the roster file
// and when the player presses "Verificar". A newer request cancels the check that runs;
// the finished result marks the grids' rows and fills the report.
#include <QObject>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "roster/check.h"

class QWidget;

namespace quarlen {
class Program;
}

namespace quarlen::gui {

class CheckDialog;
class GridModel;

class CheckRunner : public QObject {
  public:
    // `window` holds the two grids; `makeDialog` gives the report, made when first shown.
    CheckRunner(Program& program, QWidget* window, std::function<CheckDialog*()> makeDialog);
    ~CheckRunner() override;

    // Starts a check of what the pages hold now; with `report` the report shows when done.
    void start(bool report);
    // Starts one once the running event is over (loads nest: the last one counts).
    void schedule();
    bool running() const { return !workers_.empty(); }
    // Gives the grids below `root` the rows' marks (for a page made after the check ran).
    void markRows(QWidget* root);

  private:
    void finished(unsigned generation, std::shared_ptr<const roster::CheckInput> input,
                  roster::CheckReport report);

    Program& program_;
    std::function<CheckDialog*()> makeDialog_;
    QPointer<CheckDialog> dialog_;
    unsigned generation_ = 0;
    bool scheduled_ = false;
    bool reportWanted_ = false;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::vector<QPointer<QThread>> workers_;
    std::vector<QPointer<GridModel>> models_;  // the two grids' models, for their marks
};

}  // namespace quarlen::gui
