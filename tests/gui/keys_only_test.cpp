// A player who uses only the keyboard: Alt and a page's underlined letter move through the
// pages, Tab reaches the roster and leaves it again, the arrows pick a row, Alt and the
// "Random" button's letter add a random slot there, and Ctrl+S saves it. The keys go to
// whatever has the focus, as they would from a keyboard. Also run in the real X window.
#include <QAbstractButton>
#include <QApplication>
#include <QFocusFrame>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QtTest>
#include <algorithm>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "test_support.h"
#include "window_harness.h"

using namespace quarlen;

namespace {

// The letter a caption underlines.
Qt::Key Underlined(const QString& caption) {
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<Qt::Key>(caption[i + 1].toUpper().unicode());
    }
    return Qt::Key_unknown;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

class KeysOnlyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowHarness> h;

    // Presses a key where the focus is.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at ? at : &h->window(), key, mods);
        QTest::qWait(5);
    }

  private slots:
    void init() {
        h = std::make_unique<test::WindowHarness>();
        h->window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h->window()));
    }
    void cleanup() { h.reset(); }

    void pagesRandomSlotAndSaveByKeysOnly() {
        auto* pages = h->find<QTabWidget>(ctl::MainPages);
        QVERIFY(pages);
        // Every page by its letter, the Select page last.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < pages->count(); ++i) {
                if (!pages->isTabVisible(i)) continue;
                if ((pass == 0) == (pages->widget(i)->objectName() == "Select")) continue;
                Qt::Key letter = Underlined(pages->tabText(i));
                QVERIFY2(letter != Qt::Key_unknown, qPrintable(pages->tabText(i)));
                press(letter, Qt::AltModifier);
                QCOMPARE(pages->currentIndex(), i);
            }
        }
        QCOMPARE(pages->currentWidget()->objectName(), QString("Select"));
        auto* inner = h->find<QTabWidget>(ctl::SelectPages);
        press(Underlined(inner->tabText(0)), Qt::AltModifier);
        QCOMPARE(inner->currentWidget()->objectName(), QString("Characters"));

        // Tab until the roster has the focus; the focus shows a ring around it.
        auto* roster = h->find<QTableView>(ctl::RosterGrid);
        for (int i = 0; i < 80 && QApplication::focusWidget() != roster; ++i) press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), roster);
        auto* ring = h->window().findChild<QFocusFrame*>();
        QVERIFY(ring && ring->isVisible() && ring->widget() == roster);

        press(Qt::Key_Home);
        press(Qt::Key_Down);
        QCOMPARE(h->program().values().grid(ctl::RosterGrid).selected, 1);
        const int rows = roster->model()->rowCount();

        // Tab leaves the grid; the arrows moved inside it.
        press(Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != roster);

        auto* random = h->find<QPushButton>(ctl::AddRandom);
        press(Underlined(random->text()), Qt::AltModifier);
        // A mnemonic presses its button the way a click does, shown for a moment first.
        QTRY_COMPARE(roster->model()->rowCount(), rows + 1);
        QCOMPARE(roster->model()->index(1, 0).data().toString(), QString("RandomSelect"));

        std::string before = test::ReadBytes(h->engine() / "data" / "select.def");
        press(Qt::Key_S, Qt::ControlModifier);
        std::string after = test::ReadBytes(h->engine() / "data" / "select.def");
        QCOMPARE(Count(after, "RandomSelect;RandomSelect"),
                 Count(before, "RandomSelect;RandomSelect") + 1);
    }
};

QTEST_MAIN(KeysOnlyTest)
#include "keys_only_test.moc"
