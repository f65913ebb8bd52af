// In the window: the language switch, a restore from the Backup group, and an addon added
// and played from the Addons tab.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QtTest>
#include <filesystem>
#include <thread>

#include "app/controls/app.h"
#include "app/controls/setup.h"
#include "platform/files.h"
#include "test_support.h"
#include "window_harness.h"

using namespace quarlen;
namespace fs = std::filesystem;

// Drives the real controls of the window and checks what comes out: captions, bytes on disk and a
// run log. Qt Test calls init before each test and cleanup after it, so each test owns a fresh
// harness with its own window, program and engine folder, and nothing carries over between them.
// The restore test can check its file directly after the click, while the two play tests poll
// mugen-run.log, because the launched program writes there in its own time.
class AddonsBackupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowHarness> h;

  private slots:
    void init() { h = std::make_unique<test::WindowHarness>(); }
    void cleanup() { h.reset(); }

    void languageSwitchChangesTheCaptions() {
        auto* lingua = h->find<QComboBox>(ctl::LanguageChoice);
        QCOMPARE(test::Plain(h->find<QPushButton>(ctl::SaveButton)->text()), QString("Sauver"));
        // Setting the index in code does not make Qt emit activated, which is kept for choices by
        // the user, so the signal is emitted by hand to stand for the player's pick.
        lingua->setCurrentIndex(1);
        emit lingua->activated(1);
        QCOMPARE(test::Plain(h->find<QPushButton>(ctl::SaveButton)->text()), QString("Save"));
        QCOMPARE(test::Plain(h->find<QPushButton>(ctl::RestoreSetupButton)->text()),
                 QString("Restore Mugen.cfg"));
        QCOMPARE(test::Plain(h->find<QPushButton>(ctl::AddonPlay)->text()), QString("Play Addon"));
        // This label is looked up directly and checked only if the window has it. The line break
        // is part of the expected caption.
        if (auto* include = h->window().findChild<QLabel*>("SelCharIncludeStage"))
            QCOMPARE(test::Plain(include->text()), QString("Include\nStage"));
        // Going back to index 0 shows that the switch works both ways and that the first captions
        // return.
        lingua->setCurrentIndex(0);
        emit lingua->activated(0);
        QCOMPARE(test::Plain(h->find<QPushButton>(ctl::SaveButton)->text()), QString("Sauver"));
        QCOMPARE(h->find<QLabel>(ctl::BackupRecreateNote)->text(),
                 QString::fromUtf8("Attention ! Un clic et les fichiers sont restaurés !"));
    }

    void backupGroupRestoresAFile() {
        h->showTab(ctl::ProgramOptionsTab, 10);
        auto* group = h->find<QGroupBox>(ctl::BackupGroup);
        // isVisible is true only when each parent is shown too, so the tab has to be opened first.
        QVERIFY(group && group->isVisible());
        QCOMPARE(group->title(), QString("Sauvegarde"));
        // Buttons top to bottom, each with its backup's name to its right.
        const char* order[][2] = {{"btBackupSetup", "Label47"},
                                  {"btBackupSelect", "Label48"},
                                  {"btBackupSystem", "Label49"},
                                  {"btBackupFight", "Label50"}};
        // Starts below 0 so that a first button at y = 0 still passes the strict comparison.
        int lastY = -1;
        for (const auto& [button, label] : order) {
            auto* b = group->findChild<QPushButton*>(button);
            auto* l = group->findChild<QLabel*>(label);
            QVERIFY(b && l);
            QVERIFY(b->y() > lastY);
            QVERIFY(l->x() > b->x());
            // Compares two booleans, so it checks both directions: Label47 must end with this path
            // and the other three must not. The std::string makes it a comparison of text instead
            // of pointers.
            QVERIFY(l->text().endsWith("/data/MUGEN.backupRZK") ==
                    (std::string(label) == "Label47"));
            lastY = b->y();
        }
        // After the loop lastY holds the y of btBackupFight, so Label51 must sit lower than the
        // last button.
        QVERIFY(group->findChild<QLabel*>("Label51")->y() > lastY);

        // The bytes are kept before the file is spoiled. The restore must bring back exactly
        // these, line ends included.
        std::string original = test::ReadBytes(h->engine() / "data/mugen.cfg");
        test::WriteBytes(h->engine() / "data/mugen.cfg", test::Crlf({"; broken"}));
        QTest::mouseClick(h->find<QPushButton>(ctl::RestoreSetupButton), Qt::LeftButton);
        QCOMPARE(test::ReadBytes(h->engine() / "data/mugen.cfg"), original);
    }

    void addonIsAddedAndPlayed() {
        h->showTab(ctl::Addons, 10);
        // The answer is queued before the click, since the click itself asks for the file. The
        // full path ends in \data\kof\system.def and the grid must then show KOF\SYSTEM.DEF:
        // relative to the data folder and in upper case.
        h->platform().fileAnswers.push_back(ProgramPath(h->engine().string()) +
                                            "\\data\\kof\\system.def");
        QTest::mouseClick(h->find<QPushButton>(ctl::AddonAdd), Qt::LeftButton);
        auto* list = h->find<QTableView>(ctl::AddonGrid);
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->model()->index(0, 0).data().toString(), QString("KOF\\SYSTEM.DEF"));

        // First of the two runs. No row is clicked beforehand, so Play has to work on the addon as
        // the add left it.
        QTest::mouseClick(h->find<QPushButton>(ctl::AddonPlay), Qt::LeftButton);
        QRect cell = list->visualRect(list->model()->index(0, 0));
        // A double click is a press, a release and a second press on the same cell.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());

        fs::path log = h->engine() / "mugen-run.log";
        std::string text;
        // Waits for two runs, so it looks for a second "argc=" starting one character past the
        // first. It gives up after 200 tries of 20 ms, about 4 seconds, and the checks below then
        // fail and print the log.
        for (int i = 0; i < 200; ++i) {
            text = test::ReadBytes(log);
            size_t first = text.find("argc=");
            if (first != std::string::npos && text.find("argc=", first + 1) != std::string::npos)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const std::string run = "argc=2\narg=-r\narg=KOF\\SYSTEM.DEF\n";
        size_t at = text.find(run);
        QVERIFY2(at != std::string::npos, text.c_str());
        // Searching from at + 1 skips the first match, so one run cannot satisfy both checks.
        QVERIFY2(text.find(run, at + 1) != std::string::npos, text.c_str());
    }

    // A double click on an addon that is not selected plays that addon at once.
    void doubleClickOnAnUnselectedAddonPlaysIt() {
        h->showTab(ctl::Addons, 10);
        // The rows are put straight into the program's values. Row 0 is selected, which leaves row
        // 1, the B addon, as the unselected target.
        h->program().values().editGrid(ctl::AddonGrid, [](Grid& g) {
            g.setRows({{"A\\SYSTEM.DEF"}, {"B\\SYSTEM.DEF"}});
            g.selected = 0;
        });
        auto* list = h->find<QTableView>(ctl::AddonGrid);
        QRect cell = list->visualRect(list->model()->index(1, 0));
        // visualRect is in viewport coordinates, but the event goes to the window's handle, so the
        // point is mapped to the window. Qt then finds the widget under it, as with a real mouse.
        QPoint at = list->viewport()->mapTo(&h->window(), cell.center());
        QTest::mouseDClick(h->window().windowHandle(), Qt::LeftButton, {}, at);

        fs::path log = h->engine() / "mugen-run.log";
        std::string text;
        for (int i = 0; i < 200 && text.find("argc=") == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            text = test::ReadBytes(log);
        }
        // Takes what follows the first "cwd=" and drops the rest of that line, as the folder
        // differs between machines. From "cwd=/x\nargc=2\n..." it leaves "argc=2\n...". The
        // comparison is exact, so a second run already in the log would fail it too.
        QCOMPARE(QString::fromStdString(text).section("cwd=", 1).section('\n', 1),
                 QString("argc=2\narg=-r\narg=B\\SYSTEM.DEF\n"));
    }
};

// Supplies a main with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(AddonsBackupTest)
#include "addons_backup_test.moc"
