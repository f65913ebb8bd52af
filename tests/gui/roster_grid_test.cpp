// A long roster in the real window, offscreen: a filter typed above it, rows picked with
// Ctrl, deleted and given back by Undo, rows dragged to the top, found characters dragged
// from the automatic search onto it, and the card beside the grid showing the selected
// character.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QtTest>
#include <memory>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/history.h"
#include "app/program.h"
#include "roster/auto_search.h"
#include "roster/roster_insert.h"
#include "test_support.h"
#include "window_harness.h"

using namespace quarlen;

// Edits a six-row roster through the view and compares two pictures of it: the rows the view
// shows, read from its model, and the rows the program stores, read from its values. The two
// differ while a filter is on. Setup writes the roster file before the window starts, so the tests
// rely on fixed row numbers. Drags are played by calling the models' drag and drop methods
// directly, and Undo is pressed as a button.
class RosterGridTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowHarness> h;
    // Belongs to the harness window: set anew in init() and not valid after cleanup().
    QTableView* grid = nullptr;

    // Reads the view's model, so a filter shortens the list and the order is the one on screen.
    QStringList names() const {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, 0).data().toString();
        return out;
    }
    // The row is counted among the rows shown: with the "TEAM" filter on, row 1 is Beta Team,
    // though it is stored at index 3.
    void ctrlClick(int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }
    void click(ControlId button) {
        QTest::mouseClick(h->find<QPushButton>(button), Qt::LeftButton);
    }

  private slots:
    void init() {
        // The window is held back here so that select.def can be replaced before start() reads it.
        // With the default options the demo roster would already be loaded.
        h = std::make_unique<test::WindowHarness>(test::WindowOptions{false});
        test::WriteBytes(
            h->engine() / "data" / "select.def",
            test::Crlf({"[Characters]", "kfm;Kung Fu Man", "; the team", "alpha;Alpha Team",
                        "zeta\\zeta.def;Zeta", "beta;Beta Team", "ryo;Ryo", "gamma;Gamma Team",
                        "[ExtraStages]", "[Options]", "ARCADE.MAXMATCHES=6,1,1,0,0,0,0,0,0,0"}));
        h->window().show();
        h->window().start();
        // Window shortcuts (Ctrl+F) answer only in the active window, as on a desktop.
        h->window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h->window()));
        h->showTab(ctl::Characters);
        grid = h->find<QTableView>(ctl::RosterGrid);
        QVERIFY(grid);
        // Seven lines stand under [Characters], but "; the team" is a comment and makes no row. A
        // failure in init() keeps Qt Test from running the test itself.
        QCOMPARE(grid->model()->rowCount(), 6);
    }
    void cleanup() { h.reset(); }

    void aFilteredCtrlSelectionIsDeletedAndUndoneInOneStep() {
        // Ctrl+F reaches the filter from the grid.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
        auto* filter = h->find<QLineEdit>(ctl::EditRosterFilter);
        // Focus may move only after further events, so the check is repeated until it holds or
        // times out.
        QTRY_VERIFY(filter->hasFocus());
        // Typed in capitals to show that the filter ignores letter case: it has to find "Alpha
        // Team".
        QTest::keyClicks(filter, "TEAM");
        QCOMPARE(names(), (QStringList{"Alpha Team", "Beta Team", "Gamma Team"}));
        QVERIFY(h->find<QLabel>(ctl::LabelRosterCount)->text().contains("3"));
        // Ctrl+click toggles a row, so a shown row that was selected beforehand would drop out and
        // leave fewer than 3.
        for (int row : {0, 1, 2}) ctrlClick(row);
        QCOMPARE(grid->selectionModel()->selectedRows().size(), 3);
        // Counted after the typing, so that the difference below measures the delete alone.
        const size_t steps = h->program().history().stepCount();
        click(ctl::DelChar);
        QCOMPARE(names(), QStringList{});
        // The view is empty because the filter is still on; the store keeps the three rows it hid:
        // Kung Fu Man, Zeta and Ryo.
        QCOMPARE(h->program().values().grid(ctl::RosterGrid).rowCount(), 3);
        QCOMPARE(h->program().history().stepCount(), steps + 1);
        click(ctl::UndoButton);
        QCOMPARE(names(), (QStringList{"Alpha Team", "Beta Team", "Gamma Team"}));
        filter->selectAll();
        QTest::keyClick(filter, Qt::Key_Backspace);
        // Only without the filter can the places be checked: the three rows are back between the
        // others, not appended at the end.
        QCOMPARE(names(), (QStringList{"Kung Fu Man", "Alpha Team", "Zeta", "Beta Team", "Ryo",
                                       "Gamma Team"}));
    }

    void twoRowsDraggedToTheTop() {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->visualRect(grid->model()->index(2, 1)).center());
        ctrlClick(4);
        auto* model = grid->model();
        // Holds one index for each selected cell, not one for each row, so the model has to reduce
        // them to two rows.
        QModelIndexList picked = grid->selectionModel()->selectedIndexes();
        QCOMPARE(grid->selectionModel()->selectedRows().size(), 2);
        // The caller owns the data that mimeData() returns.
        std::unique_ptr<QMimeData> data(model->mimeData(picked));
        QVERIFY(model->canDropMimeData(data.get(), Qt::MoveAction, 0, 0, {}));
        // Row 0 with an invalid parent means before the first row. Zeta (2) and Ryo (4) move there
        // in their old order, and the other four close up behind them.
        model->dropMimeData(data.get(), Qt::MoveAction, 0, 0, {});
        QCOMPARE(names(), (QStringList{"Zeta", "Ryo", "Kung Fu Man", "Alpha Team", "Beta Team",
                                       "Gamma Team"}));
        // The selection is still two rows after the move, so a further command can act on them.
        QCOMPARE(grid->selectionModel()->selectedRows().size(), 2);
        QVERIFY(h->program().history().canUndo());
        click(ctl::UndoButton);
        QCOMPARE(names().front(), QString("Kung Fu Man"));
    }

    void foundCharactersDraggedFromTheSearchIntoTheRoster() {
        // The list and the second roster view are looked up only after this call.
        h->window().buildEverything();
        roster::SearchCharacters(h->program(), false);  // what "Procurar Todos" does
        auto* list = h->find<QListWidget>("ListChars");
        auto* target = h->find<QTableView>("AutoSearchRoster");
        QVERIFY(list && target);
        QCOMPARE(list->count(), 3);  // kfm, ryo, zeta
        QCOMPARE(target->model()->rowCount(), 6);
        // ryo, dragged from the list, dropped on the roster's second row.
        list->clearSelection();
        // Only ryo is selected, so the dragged data carries one character out of the three found.
        list->item(1)->setSelected(true);
        QModelIndexList picked = list->selectionModel()->selectedIndexes();
        std::unique_ptr<QMimeData> data(list->model()->mimeData(picked));
        QVERIFY(target->model()->canDropMimeData(data.get(), Qt::CopyAction, 1, 0, {}));
        target->model()->dropMimeData(data.get(), Qt::CopyAction, 1, 0, {});
        // "ryo" is in the roster already, yet the drop adds it again: 6 rows become 7.
        QCOMPARE(target->model()->rowCount(), 7);
        // names() reads the grid of the Characters tab, not the view dropped on, so this also
        // shows that both present the same roster.
        QCOMPARE(names().at(1), QString("Ryo Sakazaki"));  // the display name, read last
        QCOMPARE(h->program().values().cell(ctl::RosterGrid, roster::ColPath, 1),
                 std::string("ryo\\ryo.def"));
    }

    void theCardShowsTheSelectedCharacter() {
        auto* card = h->find<QWidget>("CharacterCard");
        QVERIFY(card && card->isVisible());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->visualRect(grid->model()->index(0, 1)).center());
        // The card may fill in after the click has returned, so its labels are polled.
        QTRY_COMPARE(h->find<QLabel>("CharacterCard_name")->text(), QString("Kung Fu Man"));
        QTRY_COMPARE(h->find<QLabel>("CharacterCard_author")->text(), QString("Quarlen demo"));
        QVERIFY(h->find<QLabel>("CharacterCard_files")->text().contains("kfm.sff"));
        // A check that finds a problem on the selected row shows it on the card.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->visualRect(grid->model()->index(1, 1)).center());
        // "chars/alpha/alpha" is 17 characters long, so the comparison stops before the file's
        // extension.
        QTRY_COMPARE(h->find<QLabel>("CharacterCard_def")->text().left(17),
                     QString::fromStdString(test::Shown("chars/alpha/alpha")));
        click(ctl::RosterCheckButton);
        QTRY_VERIFY(h->find<QLabel>("CharacterCard_findings")->text().contains("alpha.def"));
        // The portraits switch is a view: it leaves the window saved.
        QVERIFY(!h->program().history().modified());
        QTest::mouseClick(h->find<QCheckBox>(ctl::CheckRosterPortraits), Qt::LeftButton);
        // One click turned the box off, so it was on at the start.
        QVERIFY(!h->program().values().checked(ctl::CheckRosterPortraits));
        QVERIFY(!h->program().history().modified());
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(RosterGridTest)
#include "roster_grid_test.moc"
