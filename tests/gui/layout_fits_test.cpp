// The window at its smallest and at the size it opens at, in each language (run at scale 1
// and 2): the header's Save, Play, undo, redo and "?" are inside the window without
// scrolling, and every field of the Preview page is reached, the whole page showing at
// the opening size. QUARLEN_SHOTS=<folder> saves a picture of each case.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QtTest>

#include "app/controls/app.h"
#include "app/controls/motif.h"
#include "app/controls/roster.h"
#include "gui/path_button.h"
#include "test_support.h"
#include "window_harness.h"

using namespace quarlen;

namespace {

// The whole widget shows inside the window, nothing of it cut by a parent.
bool wholeInside(QWidget& window, QWidget* w) {
    if (!w || !w->isVisible()) return false;
    QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
    if (!window.rect().contains(r)) return false;
    for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
        if (!QRect(p->mapTo(&window, QPoint(0, 0)), p->size()).contains(r)) return false;
    return true;
}

bool isField(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractButton*>(w);
}

}  // namespace

class LayoutFitsTest : public QObject {
    Q_OBJECT

  private slots:
    void headerAndPreviewFit_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<bool>("smallest");
        for (int set : {0, 1, 2}) {
            QTest::addRow("set %d, smallest", set) << set << true;
            QTest::addRow("set %d, opening", set) << set << false;
        }
    }
    void headerAndPreviewFit() {
        QFETCH(int, set);
        QFETCH(bool, smallest);
        test::WindowHarness h;
        QWidget& window = h.window();
        h.program().guard(
            [&] { h.program().values().setIndex(ctl::LanguageChoice, set, Origin::User); });
        if (smallest) window.resize(window.minimumSize());
        QCOMPARE(window.minimumSize(), QSize(640, 400));
        h.showTab(ctl::Preview, 50);

        QStringList outside;
        for (ControlId c : {ctl::SaveButton, ctl::PlayButton, ctl::UndoButton, ctl::RedoButton})
            if (!wholeInside(window, h.find(c))) outside << QString::fromStdString(c.str());
        if (!wholeInside(window, h.find("btAbout"))) outside << "btAbout";
        if (!wholeInside(window, h.find(ctl::EngineFolderButton))) outside << "btMugenDir";

        QWidget* page = h.find(ctl::Preview);
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!isField(w) || !w->isVisibleTo(page) || w->objectName().startsWith("qt_")) continue;
            // Parts of a bigger control (a step field's arrows) go with it.
            if (w->objectName().isEmpty() || (w->parentWidget() && isField(w->parentWidget())))
                continue;
            if (smallest)
                for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
                    if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(w);
            QApplication::processEvents();
            if (!wholeInside(window, w))
                outside << w->parentWidget()->objectName() + "/" + w->objectName() + ":" +
                               w->metaObject()->className();
        }
        if (!smallest) {
            // The page shows whole: nothing of it scrolls.
            for (QAbstractScrollArea* area : window.findChildren<QScrollArea*>()) {
                if (!area->isVisible() || qobject_cast<QAbstractScrollArea*>(area->parentWidget()))
                    continue;
                if (area->horizontalScrollBar()->isVisible() ||
                    area->verticalScrollBar()->isVisible())
                    outside << area->objectName() + " scrolls";
            }
        }
        const QString shots = qEnvironmentVariable("QUARLEN_SHOTS");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            window.grab().save(QStringLiteral("%1/window-%2-%3-x%4.png")
                                   .arg(shots)
                                   .arg(set)
                                   .arg(smallest ? "smallest" : "opening")
                                   .arg(window.devicePixelRatio()));
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(", ")));
    }

    // At the opening size every column of the roster shows, the Include column last, without
    // scrolling sideways, in each set.
    void rosterColumnsFitAtTheOpeningSize() {
        test::WindowHarness h;
        h.showTab(ctl::Characters, 50);
        auto* grid = h.find<QTableView>(ctl::RosterGrid);
        QVERIFY(grid && grid->isVisible());
        for (int set : {0, 1, 2}) {
            h.program().guard(
                [&] { h.program().values().setIndex(ctl::LanguageChoice, set, Origin::User); });
            QTest::qWait(20);
            const int last = grid->model()->columnCount() - 1;
            const int right = grid->columnViewportPosition(last) + grid->columnWidth(last);
            QVERIFY2(
                grid->horizontalScrollBar()->maximum() == 0 && right <= grid->viewport()->width(),
                qPrintable(QString("set %1: the columns end at %2 in a view %3 wide")
                               .arg(set)
                               .arg(right)
                               .arg(grid->viewport()->width())));
        }
    }
};

QTEST_MAIN(LayoutFitsTest)
#include "layout_fits_test.moc"
