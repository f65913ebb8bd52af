// A player's typical run on the real main window: start on a copy of the demo
// installation, change a value on each page with the mouse and the keyboard, add a
// character through the file dialog and the add dialog, add an addon, save, play; then
// the files on disk and the demo engine's log are checked. A screenshot of each page is
// kept (QUARLEN_ARTIFACTS, or the temporary folder's quarlen-screens).
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <filesystem>
#include <functional>

#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/motif.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "platform/files.h"
#include "test_support.h"
#include "window_harness.h"

using namespace quarlen;
namespace fs = std::filesystem;

class TypicalRunTest : public QObject {
    Q_OBJECT

    // What to do with the next modal windows, in order; each answer returns true once it
    // has dealt with the window shown.
    std::deque<std::function<bool(QWidget*)>> answers;
    QWidget* answered = nullptr;  // the modal window the first answer was given to
    QString shots;
    QStringList errors;
    test::WindowHarness* h = nullptr;

    // Switches pages with the mouse on the tab bar, as a player does.
    void clickTab(QTabWidget* tabs, const char* page) {
        QWidget* w = tabs->findChild<QWidget*>(page);
        int i = tabs->indexOf(w);
        QVERIFY2(i >= 0, page);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        QCOMPARE(tabs->currentIndex(), i);
        QTest::qWait(20);
    }

    void shot(const QString& name) {
        QVERIFY(h->window().grab().toImage().save(shots + "/run-" + name + ".png"));
    }

    void type(QLineEdit* edit, const QString& text) {
        QVERIFY(edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    void click(QAbstractButton* b) {
        QVERIFY(b);
        QVERIFY(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Chooses a file in the open-file dialog that is showing.
    static std::function<bool(QWidget*)> pick(const fs::path& file) {
        return [file](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            if (!d) return false;
            // Typed into the dialog's file name field, as a player would.
            auto* name = d->findChild<QLineEdit*>("fileNameEdit");
            if (!name) return false;
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, QString::fromStdString(file.string()));
            QTest::keyClick(name, Qt::Key_Return);
            return true;
        };
    }

    static std::function<bool(QWidget*)> press(const char* dialog, const char* button) {
        return [dialog, button](QWidget* w) {
            if (w->objectName() != dialog) return false;
            auto* b = w->findChild<QAbstractButton*>(button);
            if (!b) return false;
            QTest::mouseClick(b, Qt::LeftButton);
            return true;
        };
    }

  private slots:
    void typicalRun() {
        // Shown below, once the modal windows are watched; it starts on that first showing.
        test::WindowHarness harness({.showAndStart = false});
        h = &harness;
        fs::path engine = harness.engine();
        shots = qEnvironmentVariable(
            "QUARLEN_ARTIFACTS",
            QString::fromStdString((fs::temp_directory_path() / "quarlen-screens").string()));
        QDir().mkpath(shots);

        Program& program = harness.program();
        gui::MainWindow& w = harness.window();
        QTimer modals;
        // An answer is applied again on every tick until its window has gone, so a window
        // that was not ready for it the first time still gets it.
        connect(&modals, &QTimer::timeout, this, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(m)) {  // an error box: note it, close it
                errors << box->text();
                box->done(0);
                return;
            }
            if (answered && m != answered) {
                answers.pop_front();
                answered = nullptr;
            }
            if (!m || answers.empty()) return;
            if (answers.front()(m)) answered = m;
        });
        QTimer::singleShot(90000, [] { qFatal("the typical run did not finish in 90 seconds"); });
        modals.start(30);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(!program.values().text(ctl::EngineFolderButton).empty() &&
                    program.values().text(ctl::EngineFolderButton) != "Local: ");
        auto* pages = h->find<QTabWidget>(ctl::MainPages);

        // Setup: the life edit of the options.
        clickTab(pages, "Setup");
        type(h->find<QLineEdit>(ctl::EditOptLife), "77");
        shot("Setup");

        // Select: add a character from the demo's characters folder.
        clickTab(pages, "Select");
        int rows = program.values().grid(ctl::RosterGrid).rowCount();
        answers.push_back(pick(engine / "chars" / "ryo" / "ryo.def"));
        answers.push_back(press("TfAddChar", "BitBtn1"));
        click(h->find<QPushButton>(ctl::AddChar));
        QTRY_COMPARE(program.values().grid(ctl::RosterGrid).rowCount(), rows + 1);
        shot("Select");

        // System: the rows of the select screen.
        clickTab(pages, "System");
        clickTab(h->find<QTabWidget>(ctl::SystemPages), "SysSelect");
        type(h->find<QLineEdit>(ctl::SysSelEditRows), "3");
        shot("System");

        // Fight: a line typed at the end of the life bar section.
        clickTab(pages, "Fight");
        auto* fightTabs = h->find<QWidget>(ctl::Fight)->findChild<QTabWidget*>();
        QVERIFY(fightTabs);
        clickTab(fightTabs, "FgtLifeBar");
        auto* memo = h->find<QPlainTextEdit>(ctl::MemoLifeBar);
        QVERIFY(memo);
        memo->moveCursor(QTextCursor::End);
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "; typed by the player");
        shot("Fight");

        // Addons: add the demo's own motif as an addon.
        clickTab(pages, "Addons");
        answers.push_back(pick(engine / "data" / "system.def"));
        click(h->find<QPushButton>(ctl::AddonAdd));
        QTRY_COMPARE(program.values().cell(ctl::AddonGrid, 0, 0), std::string("SYSTEM.DEF"));
        shot("Addons");
        clickTab(pages, "Opcoes");
        shot("Opcoes");

        // Save, then play.
        click(h->find<QPushButton>(ctl::SaveButton));
        click(h->find<QPushButton>(ctl::PlayButton));
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(engine / "mugen-run.log"), 5000);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));

        std::string cfg = test::ReadBytes(engine / "data" / "mugen.cfg");
        QVERIFY(cfg.find("\r\nLIFE=77\r\n") != std::string::npos);
        std::string select = test::ReadBytes(engine / "data" / "select.def");
        QVERIFY2(select.find("ryo\\ryo.def") != std::string::npos, select.c_str());
        std::string system = test::ReadBytes(engine / "data" / "system.def");
        QVERIFY(system.find("\r\nROWS=3\r\n") != std::string::npos);
        std::string fight = test::ReadBytes(engine / "data" / "fight.def");
        QVERIFY(fight.find("; typed by the player\r\n") != std::string::npos);
        std::string rzk = test::ReadBytes(harness.dir() / "rzk.cfg");
        QVERIFY(rzk.find("\r\nSYSTEM.DEF\r\n") != std::string::npos);
        QTRY_VERIFY(test::ReadBytes(engine / "mugen-run.log").find("argc=0") != std::string::npos);
        std::string log = test::ReadBytes(engine / "mugen-run.log");
        QVERIFY(log.find("cwd=" + engine.string() + "\n") != std::string::npos);
        qInfo() << "checked: mugen.cfg LIFE, select.def new character, system.def ROWS, fight.def "
                   "typed line, rzk.cfg addon, engine started in its folder without parameters";
        h = nullptr;
    }
};

QTEST_MAIN(TypicalRunTest)
#include "typical_run_test.moc"
