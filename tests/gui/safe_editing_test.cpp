// Safe editing in the real window (offscreen, and in the X window by the test command):
// the title marks unsaved edits, the keys undo and redo a roster delete and typed keys,
// and a close with an unsaved edit asks and on cancel keeps the window and writes nothing.
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QtTest>
#include <filesystem>
#include <map>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "test_support.h"
#include "window_harness.h"

using namespace quarlen;
namespace fs = std::filesystem;

class SafeEditingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowHarness> h;

    std::map<std::string, std::string> files() {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(h->dir()))
            if (e.is_regular_file()) out[e.path().string()] = test::ReadBytes(e.path());
        return out;
    }
    void click(const char* button) {
        auto* b = h->find<QPushButton>(button);
        QVERIFY(b && b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QStringList rosterNames() {
        auto* roster = h->find<QTableView>(ctl::RosterGrid);
        QStringList out;
        for (int r = 0; r < roster->model()->rowCount(); ++r)
            out << roster->model()->index(r, 0).data().toString();
        return out;
    }
    void keys(QWidget* to, Qt::Key key, Qt::KeyboardModifiers mods) {
        QTest::keyClick(to, key, mods);
        QApplication::processEvents();
    }

  private slots:
    void init() {
        h = std::make_unique<test::WindowHarness>();
        // The keys go to the window that has the focus, as they do for the player.
        h->window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h->window()));
    }
    void cleanup() { h.reset(); }

    void titleMarksUnsavedEditsUntilASave() {
        QCOMPARE(h->window().windowTitle(), QString("Quarlen MUGEN Configuration"));
        click("AddRandom");
        QCOMPARE(h->window().windowTitle(), QString("*Quarlen MUGEN Configuration"));
        QVERIFY(h->find<QPushButton>(ctl::UndoButton)->isEnabled());
        click("btSave");
        QCOMPARE(h->window().windowTitle(), QString("Quarlen MUGEN Configuration"));
        QVERIFY(!h->find(ctl::StatusLine)->property("text").toString().isEmpty());
    }

    void ctrlZBringsADeletedRowBackAndCtrlYDeletesItAgain() {
        auto* roster = h->find<QTableView>(ctl::RosterGrid);
        const QStringList before = rosterNames();
        QTest::mouseClick(roster->viewport(), Qt::LeftButton, {},
                          roster->visualRect(roster->model()->index(1, 0)).center());
        click("DelChar");
        QCOMPARE(rosterNames().size(), before.size() - 1);

        roster->setFocus();
        keys(roster, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rosterNames(), before);
        QCOMPARE(h->window().windowTitle(), QString("Quarlen MUGEN Configuration"));
        keys(roster, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(rosterNames().size(), before.size() - 1);
        keys(roster, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // nothing to redo
        keys(roster, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rosterNames(), before);
    }

    // Keys typed into a field are one step, and Ctrl+Z in the field is the program's undo.
    void ctrlZInAFieldUndoesTheTypedValue() {
        h->showTab(ctl::Order);
        auto* edit = h->find<QLineEdit>(ctl::EditArcadeMax1);
        QVERIFY(edit);
        const QString old = edit->text();
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, "42");
        QCOMPARE(edit->text(), QString("42"));
        QCOMPARE(h->program().history().stepCount(), size_t{1});
        keys(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->text(), old);
        QCOMPARE(QString::fromStdString(h->program().values().text(ctl::EditArcadeMax1)), old);
        QVERIFY(!h->program().history().modified());
    }

    void closeWithAnUnsavedEditAsksAndCancelKeepsTheWindow() {
        click("AddRandom");
        const auto before = files();
        h->platform().answers = {2};  // Cancel
        QVERIFY(!h->window().close());
        QVERIFY(h->window().isVisible());
        QCOMPARE(h->platform().questions.size(), size_t{1});
        QCOMPARE(h->platform().questions[0].answers.size(), size_t{3});
        QVERIFY(files() == before);

        h->platform().answers = {1};  // Discard
        QVERIFY(h->window().close());
        QVERIFY(files() == before);
    }

    // mugen.cfg with a bad number: Life edited, Ctrl+S, close: the program asks, since the
    // save had to leave mugen.cfg and the edit is still unsaved.
    void aPageWhoseFileDidNotLoadWholeKeepsItsEditsUnsaved() {
        test::WindowOptions options;
        options.showAndStart = false;
        h.reset();  // its working folder goes back first
        h = std::make_unique<test::WindowHarness>(options);
        const fs::path cfg = h->engine() / "data" / "mugen.cfg";
        std::string bad = test::ReadBytes(cfg);
        bad.replace(bad.find("WAVCHANNELS=12"), 14, "WAVCHANNELS=12a");
        test::WriteBytes(cfg, bad);
        h->platform().recordErrors = true;
        h->window().show();
        h->window().start();
        h->window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h->window()));
        QCOMPARE(h->platform().errors.size(), size_t{1});

        h->showTab(ctl::Setup);
        auto* life = h->find<QLineEdit>(ctl::EditOptLife);
        QVERIFY(life);
        QTest::mouseClick(life, Qt::LeftButton);
        life->selectAll();
        QTest::keyClicks(life, "55");
        keys(life, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(h->platform().errors.size(), size_t{2});
        QVERIFY2(h->platform().errors[1].find("mugen.cfg") != std::string::npos,
                 h->platform().errors[1].c_str());
        QCOMPARE(test::ReadBytes(cfg), bad);
        QVERIFY(h->window().windowTitle().startsWith("*"));

        h->platform().answers = {2};  // Cancel
        QVERIFY(!h->window().close());
        QCOMPARE(h->platform().questions.size(), size_t{1});
        h->platform().answers = {1};  // Discard
        QVERIFY(h->window().close());
        QCOMPARE(test::ReadBytes(cfg), bad);
    }
};

QTEST_MAIN(SafeEditingTest)
#include "safe_editing_test.moc"
