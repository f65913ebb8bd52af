// The roster check in the real window, offscreen: it runs by itself after the roster loads,
// marks the broken row with an icon and the reason, and the report's double click selects
// that row on its page.
#include <QAccessible>
#include <QDialog>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QtTest>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "gui/dialogs/check_dialog.h"
#include "roster/check_program.h"
#include "roster/roster_insert.h"
#include "roster/select_page.h"
#include "test_support.h"
#include "window_harness.h"

using namespace quarlen;

class RosterCheckTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowHarness> h;

  private slots:
    void init() {
        h = std::make_unique<test::WindowHarness>(test::WindowOptions{false});
        // The demo roster with a fourth entry whose character is not there.
        test::WriteBytes(
            h->engine() / "data" / "select.def",
            test::Crlf({"[Characters]", "kfm,stages\\kfm.def,ORDER=1;Kung Fu Man",
                        "zeta\\zeta.def,stages\\dojo.def;Zeta", "RandomSelect;RandomSelect",
                        "ghost;Ghost", "", "[ExtraStages]", "STAGES\\KFM.DEF;Training Room", "",
                        "[Options]", "ARCADE.MAXMATCHES=6,1,1,0,0,0,0,0,0,0",
                        "TEAM.MAXMATCHES=4,1,1,0,0,0,0,0,0,0"}));
        h->window().show();
        h->window().start();
    }
    void cleanup() { h.reset(); }

    void theLoadedRosterIsCheckedAndItsBrokenRowMarked() {
        QTRY_VERIFY(roster::LastCheck(h->program()).done);
        auto* grid = h->find<QTableView>(ctl::RosterGrid);
        QAbstractItemModel* m = grid->model();
        QVERIFY(m->index(3, 0).data(Qt::DecorationRole).value<QIcon>().isNull() == false);
        const QString ghost = QString::fromStdString(test::Shown("chars/ghost/ghost.def"));
        QVERIFY(m->index(3, 0).data(Qt::ToolTipRole).toString().contains(ghost));
        QVERIFY(!m->index(3, 1).data(Qt::DecorationRole).isValid());  // the icon is on the name
        // kfm is fine: no mark, only its portrait.
        QCOMPARE(m->index(0, 0).data(Qt::ToolTipRole), m->index(0, 0).data());
        // The tool tip follows the chosen caption set, and a screen reader reads the same
        // warning as the description of each of the row's cells (none on a sound row).
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(table && table->tableInterface());
        auto described = [&](int row, int column) {
            QAccessibleInterface* cell = table->tableInterface()->cellAt(row, column);
            return cell ? cell->text(QAccessible::Description) : QString("(no cell)");
        };
        const struct {
            int set;
            const char* warning;
        } sets[] = {{1, "Character file not found"}, {0, "Fichier du personnage introuvable"}};
        for (const auto& [set, warning] : sets) {
            h->program().values().setIndex(ctl::LanguageChoice, set, Origin::User);
            const QString expected = m->index(3, 0).data(Qt::ToolTipRole).toString();
            QVERIFY2(expected.startsWith(QString::fromUtf8(warning)) && expected.endsWith(ghost),
                     qPrintable(expected));
            for (int column : {0, 3}) QCOMPARE(described(3, column), expected);
            QCOMPARE(described(0, 0), QString());
        }
    }

    void theReportsDoubleClickSelectsTheRow() {
        QTRY_VERIFY(roster::LastCheck(h->program()).done);
        h->program().values().setSelectedRow(ctl::RosterGrid, 0);
        h->find<QTabWidget>(ctl::MainPages)->setCurrentWidget(h->find(ctl::ProgramOptionsTab));
        auto* report = static_cast<gui::CheckDialog*>(h->platform().dialog("TfCheck"));
        QVERIFY(report && !report->isVisible());
        h->showTab(ctl::Select);
        QTest::mouseClick(h->find<QPushButton>(ctl::RosterCheckButton), Qt::LeftButton);
        QVERIFY(report->isVisible());
        QListWidget* missing = report->list(static_cast<int>(roster::CheckKind::CharMissing));
        QTRY_COMPARE(missing->count(), 1);
        QVERIFY(missing->isVisibleTo(report));
        QVERIFY(missing->item(0)->text().contains("ghost"));

        h->showTab(ctl::Stages);
        QRect at = missing->visualItemRect(missing->item(0));
        QTest::mouseClick(missing->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(missing->viewport(), Qt::LeftButton, {}, at.center());
        QCOMPARE(h->program().values().grid(ctl::RosterGrid).selected, 3);
        QCOMPARE(h->find<QTableView>(ctl::RosterGrid)->currentIndex().row(), 3);
        QCOMPARE(h->find<QTabWidget>(ctl::MainPages)->currentWidget(), h->find(ctl::Select));
        QCOMPARE(h->find<QTabWidget>(ctl::SelectPages)->currentWidget(), h->find(ctl::Characters));
    }
};

QTEST_MAIN(RosterCheckTest)
#include "roster_check_test.moc"
