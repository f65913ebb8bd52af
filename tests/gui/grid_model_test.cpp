// The grids' model under Qt's model checker, in the real window offscreen, driven through
// loads, cell edits, moves, inserts, deletes, sorts and undo on the roster, the stages and
// the addons. After each step every view shows its grid with its selection, and no model
// reports a new shape before it announced it.
#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/program.h"
#include "platform/files.h"
#include "test_support.h"
#include "window_harness.h"

using namespace quarlen;

namespace {

// Runs one list of steps against a live window and watches the model behind each of these three
// grids in three ways. Qt's tester checks the model's own rules, a ShapeWatch compares reported
// sizes with announced ones while a step runs, and Mismatch compares model and selection with the
// program's Grid once the step is over. The steps share one program and build on each other, so
// moving or removing one changes what the later undo and redo steps act on.
constexpr const char* kGrids[] = {"StringGrid1", "StringGrid2", "StringGrid3"};

// The rows and columns a model reports may change only inside a reset it announced: a view
// asking in between must get what it was last told.
class ShapeWatch : public QObject {
  public:
    // The first take() sets the baseline before any signal can arrive. A reset is checked as it
    // begins, when the model must still answer with the old size, and only its end sets a new
    // baseline.
    explicit ShapeWatch(QAbstractItemModel* model) : model_(model) {
        take();
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                [this] { check("as its reset begins"); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { take(); });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this] { check("with a change of cells"); });
        connect(model, &QAbstractItemModel::headerDataChanged, this,
                [this] { check("with a change of headers"); });
        // Inserted and removed rows are announced as well, so they renew the baseline. Column
        // signals are not connected: a column change outside a reset keeps the old baseline and
        // shows up as a fault at the next check.
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, signal, this, [this] { take(); });
    }
    // Collected here because QVERIFY inside a connected lambda would return from that lambda only.
    // The step loop reads the list, and its first entry ends the test.
    QStringList faults;

  private:
    void take() {
        rows_ = model_->rowCount();
        cols_ = model_->columnCount();
    }
    // With 3x3 announced and a fourth row reported too early, the fault reads "4x3 reported with a
    // change of cells, 3x3 announced".
    void check(const char* when) {
        if (model_->rowCount() == rows_ && model_->columnCount() == cols_) return;
        faults << QString("%1x%2 reported %3, %4x%5 announced")
                      .arg(model_->rowCount())
                      .arg(model_->columnCount())
                      .arg(when)
                      .arg(rows_)
                      .arg(cols_);
    }
    QAbstractItemModel* model_;
    int rows_ = 0, cols_ = 0;
};

// What a view shows of its grid that the grid does not hold, or an empty text.
QString Mismatch(QTableView* view, const Grid& g) {
    QAbstractItemModel* m = view->model();
    // Sizes are compared first, so the cell loop below stays in range for both model and grid.
    if (m->rowCount() != g.rowCount() || m->columnCount() != g.cols)
        return QString("%1x%2 shown for %3x%4")
            .arg(m->rowCount())
            .arg(m->columnCount())
            .arg(g.rowCount())
            .arg(g.cols);
    // The model is asked by row and then column, the Grid by column and then row: index(1, 0)
    // matches cell(0, 1).
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.cols; ++c)
            if (m->index(r, c).data().toString() != QString::fromStdString(g.cell(c, r)))
                return QString("cell %1,%2").arg(r).arg(c);
    // Without a current index row() gives -1, so the Grid must then hold -1 as its selected row.
    if (view->selectionModel()->currentIndex().row() != g.selected)
        return QString("row %1 selected for %2")
            .arg(view->selectionModel()->currentIndex().row())
            .arg(g.selected);
    return {};
}

}  // namespace

class GridModelTest : public QObject {
    Q_OBJECT

  private slots:
    void everyEditKeepsTheModelsSound() {
        // Declared first and so destroyed last: the testers and watches below hold pointers to
        // this window's models.
        test::WindowHarness h;
        Program& p = h.program();
        std::vector<QTableView*> views;
        std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
        std::vector<std::unique_ptr<ShapeWatch>> watches;
        for (const char* grid : kGrids) {
            auto* view = h.find<QTableView>(grid);
            QVERIFY(view && view->model());
            views.push_back(view);
            // In this mode a broken model rule is reported as a failure of the running test
            // instead of aborting the program.
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
            watches.push_back(std::make_unique<ShapeWatch>(view->model()));
        }
        const std::string addon = ProgramPath((h.engine() / "data" / "system.def").string());
        // Only builds a step; the click is fired when the loop below calls it.
        auto press = [&p](const char* button) {
            return [&p, button] { p.fire(ControlId(button), Event::Click); };
        };
        // The scripted answer is queued before the click that asks for a file. Both addon steps
        // give the same path, so the second one offers a file already added.
        auto addAddon = [&] {
            h.platform().fileAnswers.push_back(addon);
            p.fire(ctl::AddonAdd, Event::Click);
        };
        const std::vector<std::pair<const char*, std::function<void()>>> steps = {
            {"a load", [&p] { p.files().load(p, ctl::Select); }},
            {"random slot", press("AddRandom")},
            {"space", press("AddEspaco")},
            {"roster down", press("CharDown")},
            {"roster up", press("CharUp")},
            {"roster up at the top", press("CharUp")},
            {"roster sort", press("SortChar")},
            {"roster delete", press("DelChar")},
            {"a cell changed in place",
             [&p] {
                 // Changes the grid through the values, with no control fired, so the view has to
                 // follow an edit that no button made.
                 p.values().editGrid(ctl::RosterGrid, [](Grid& g) { g.setCell(0, 1, "Renamed"); });
             }},
            {"a row selected", [&p] { p.values().setSelectedRow(ctl::RosterGrid, 2); }},
            {"stage sort", press("SortStage")},
            {"stage down", press("StageDown")},
            {"stage delete", press("DelStage")},
            {"last stage deleted", press("DelStage")},
            {"empty stage list deleted", press("DelStage")},
            {"addon added", addAddon},
            {"second addon added", addAddon},
            {"addon deleted", press("Button2")},
            {"undo", press("btUndo")},
            {"undo again", press("btUndo")},
            {"undo of the stage deletes",
             [&p] {
                 // Cells and selection are compared only after the third undo, but the ShapeWatch
                 // hears the signals of each one.
                 for (int i = 0; i < 3; ++i) p.fire(ctl::UndoButton, Event::Click);
             }},
            {"redo", press("btRedo")},
            {"a load after the edits", [&p] { p.files().load(p, ctl::Select); }},
        };
        for (const auto& [what, step] : steps) {
            step();
            // Lets queued updates reach the views before they are compared.
            QApplication::processEvents();
            for (size_t i = 0; i < views.size(); ++i) {
                // All three grids are compared after each step, so a step on the roster that
                // disturbs another grid is caught too. A failure names step and grid, as in
                // "roster sort, StringGrid1: cell 0,3".
                QString wrong = Mismatch(views[i], p.values().grid(ControlId(kGrids[i])));
                QVERIFY2(wrong.isEmpty(),
                         qPrintable(QString("%1, %2: %3").arg(what, kGrids[i], wrong)));
                QVERIFY2(
                    watches[i]->faults.isEmpty(),
                    qPrintable(
                        QString("%1, %2: %3").arg(what, kGrids[i], watches[i]->faults.join("; "))));
            }
        }
    }
};

// Widgets need a QApplication, which this main creates before the test runs.
QTEST_MAIN(GridModelTest)
#include "grid_model_test.moc"
