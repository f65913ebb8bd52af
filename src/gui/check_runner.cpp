/*
 * Runs the roster check on worker threads and brings the result back to the window's thread.
 * start() takes a snapshot of the input, cancels the check before it and launches a worker; the
 * worker queues finished(), which stores the report, refreshes the grids' row marks and updates
 * the dialog. The generation number and the cancel flag together ensure that only the newest check
 * is stored.
 */
#include "gui/check_runner.h"

#include <QStyle>
#include <QTableView>
#include <QTimer>

#include "app/program.h"
#include "gui/dialogs/check_dialog.h"
#include "gui/form_builder.h"
#include "gui/grid_model.h"
#include "gui/qt_text.h"
#include "roster/check_program.h"
#include "roster/roster_insert.h"

namespace quarlen::gui {

CheckRunner::CheckRunner(Program& program, QWidget* window,
                         std::function<CheckDialog*()> makeDialog)
    : QObject(window), program_(program), makeDialog_(std::move(makeDialog)) {
    program_.ext<roster::CheckRunning>() = {[this] { start(true); }, [this] { schedule(); }};
    markRows(window);
}

CheckRunner::~CheckRunner() {
    // The workers capture this, so the newest is told to stop and all are waited for before the
    // object goes; older ones had their flags set when they were replaced.
    if (cancel_) *cancel_ = true;
    for (const QPointer<QThread>& t : workers_)
        if (t) t->wait();
    // Without a window the button and the loads check at once again.
    program_.ext<roster::CheckRunning>() = {};
}

void CheckRunner::markRows(QWidget* window) {
    for (ControlId grid : {ctl::RosterGrid, ctl::StageGrid}) {
        auto* view = window->findChild<QTableView*>(objectNameOf(grid));
        auto* model = view ? dynamic_cast<GridModel*>(view->model()) : nullptr;
        if (!model) continue;
        QIcon error = view->style()->standardIcon(QStyle::SP_MessageBoxWarning);
        QIcon note = view->style()->standardIcon(QStyle::SP_MessageBoxInformation);
        models_.emplace_back(model);
        // The marks are looked up whenever the view asks for them, so finished() only has to
        // refresh the looks after storing a new report.
        model->addRowLook([this, grid, error, note](int row, int column, int role) -> QVariant {
            // The icon stands on the name; the warning is every cell's tool tip and description,
            // so a screen reader says it wherever the row is read.
            if (role == Qt::DecorationRole && column != 0) return {};
            roster::RowMark mark = roster::RowProblems(program_, grid, row);
            if (mark.text.empty()) return {};
            if (role == Qt::DecorationRole) return mark.error ? error : note;
            return toQ(mark.text);
        });
    }
}

void CheckRunner::schedule() {
    // Requests made before the event loop runs again collapse into one check.
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        start(false);
    });
}

void CheckRunner::start(bool report) {
    if (cancel_) *cancel_ = true;  // the older check's result would be stale
    // The wish for a report survives a restart: if a silent check replaces one the user asked for,
    // the silent one's result is still reported.
    reportWanted_ = reportWanted_ || report;
    unsigned generation = ++generation_;
    // The input is taken here, on the calling thread, so the worker reads a constant copy and does
    // not touch program_.
    auto input = std::make_shared<const roster::CheckInput>(roster::TakeCheckInput(program_));
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    cancel_ = cancel;
    if (reportWanted_ && !dialog_ && makeDialog_) dialog_ = makeDialog_();
    if (dialog_ && reportWanted_) {
        dialog_->showRunning();
        dialog_->show();
        dialog_->raise();
    }
    QThread* worker = QThread::create([this, generation, input, cancel] {
        roster::CheckReport result = roster::RunCheck(*input, cancel.get());
        QMetaObject::invokeMethod(
            this,
            [this, generation, input, result = std::move(result)]() mutable {
                finished(generation, input, std::move(result));
            },
            Qt::QueuedConnection);
    });
    // Connected before start(), so that even a very short run is removed from the list and
    // deleted.
    connect(worker, &QThread::finished, this, [this, worker] {
        std::erase_if(workers_, [worker](const QPointer<QThread>& t) { return !t || t == worker; });
        worker->deleteLater();
    });
    workers_.emplace_back(worker);
    worker->start(QThread::LowPriority);
}

void CheckRunner::finished(unsigned generation, std::shared_ptr<const roster::CheckInput> input,
                           roster::CheckReport report) {
    // A check may complete before it sees its cancel flag. If check 2 starts while the result of
    // check 1 is still queued, 1 no longer equals generation_ and the result is dropped.
    if (generation != generation_ || report.cancelled) return;
    roster::StoreCheck(program_, std::move(input), std::move(report));
    for (const QPointer<GridModel>& m : models_)
        if (m) m->refreshLooks();
    if (!dialog_) return;
    // A silent check updates a dialog that is already open but does not bring up a closed one.
    if (reportWanted_ || dialog_->isVisible()) dialog_->showReport();
    reportWanted_ = false;
}

}  // namespace quarlen::gui
