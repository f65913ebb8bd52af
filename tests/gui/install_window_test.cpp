// Installing from an archive in the real window, offscreen: an archive dropped on the window
// is shown and confirmed, unpacked off the window thread, its row appears, "Salvar" writes
// one new roster line and undo takes the row away again; "Install..." on the stage list
// does the same for a stage.
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <QtTest>
#include <filesystem>

#include "app/controls/app.h"
#include "app/controls/install.h"
#include "app/controls/roster.h"
#include "archive_maker.h"
#include "platform/files.h"
#include "test_support.h"
#include "window_harness.h"

using namespace quarlen;
namespace fs = std::filesystem;

namespace {

// Makes small archives on disk, hands them to the window by a drop or by a button with a scripted
// file answer, and reads the result from the grid's model and the engine folder. The install goes
// on after the event or click has returned, so the tests first wait for the question or the new
// row with QTRY_COMPARE. The plain checks that follow rely on that wait and must stay behind it.
int LineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

QString Cell(QTableView* grid, int row, int col) {
    return grid->model()->index(row, col).data().toString();
}

}  // namespace

class InstallWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowHarness> h;

  private slots:
    // QtTest calls init before and cleanup after each test, so no test sees a window another one
    // has changed.
    void init() { h = std::make_unique<test::WindowHarness>(); }
    void cleanup() { h.reset(); }

    void droppedArchiveIsConfirmedAddedSavedAndUndone() {
        const fs::path zip = h->dir() / "newbie.zip";
        // The character lies one folder deeper than it should end up: "Downloads/" has to be
        // dropped for it to land in chars/Newbie/.
        test::MakeArchive(zip, test::ArchiveFormat::Zip,
                          test::Character("Downloads/Newbie/", "newbie", "New Fighter"));
        auto* roster = h->find<QTableView>(ctl::RosterGrid);
        QVERIFY(roster);
        const int rows = roster->model()->rowCount();
        const std::string before = test::ReadBytes(h->engine() / "data/select.def");

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(zip.string()))});
        // Both events only point at data, which must outlive them. sendEvent delivers at once, so
        // isAccepted can be read on the next line.
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&h->window(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&h->window(), &drop);
        QVERIFY(drop.isAccepted());

        // The question names what goes where; the scripted answer is "Install".
        QTRY_COMPARE(h->platform().questions.size(), size_t(1));
        // Read only after the wait above, since the list may still be empty right after the drop.
        const std::string asked = h->platform().questions[0].text;
        QVERIFY2(asked.find("New Fighter") != std::string::npos, asked.c_str());
        QVERIFY2(asked.find(test::Shown("chars/Newbie/")) != std::string::npos, asked.c_str());
        QTRY_COMPARE(roster->model()->rowCount(), rows + 1);
        // The new character goes in at the top, row 0, and its path is written with a backslash.
        QCOMPARE(Cell(roster, 0, 3), QString("Newbie\\newbie.def"));
        // Checked without waiting: once the row shows, the files must already be unpacked.
        QVERIFY(fs::is_regular_file(h->engine() / "chars/Newbie/newbie.sff"));

        QTest::mouseClick(h->find<QPushButton>(ctl::SaveButton), Qt::LeftButton);
        const std::string after = test::ReadBytes(h->engine() / "data/select.def");
        // Line ends are counted, so a CRLF pair counts once and one added roster line raises the
        // count by exactly one.
        QCOMPARE(LineCount(after), LineCount(before) + 1);
        QVERIFY(after.find("Newbie\\newbie.def") != std::string::npos);

        QTest::mouseClick(h->find<QPushButton>(ctl::UndoButton), Qt::LeftButton);
        QCOMPARE(roster->model()->rowCount(), rows);
        // Undo takes back the row only; the unpacked files stay in the engine folder.
        QVERIFY(fs::is_regular_file(h->engine() / "chars/Newbie/newbie.def"));
    }

    void installButtonAddsAStage() {
        const fs::path archive = h->dir() / "arena.7z";
        // The outer "Arena/" folder is dropped but "bg/" below it is kept, so the sprite file ends
        // up as stages/bg/arena.sff.
        test::MakeArchive(
            archive, test::ArchiveFormat::SevenZip,
            {test::F("Arena/arena.def", "[Info]\r\nname = \"Arena\"\r\n[StageInfo]\r\n"),
             test::F("Arena/bg/arena.sff", "bg")});
        auto* stages = h->find<QTableView>(ctl::StageGrid);
        QVERIFY(stages);
        const int rows = stages->model()->rowCount();
        // The answer must be waiting before the click, because the button asks for a file.
        h->platform().fileAnswers.push_back(ProgramPath(archive.string()));
        h->showTab(ctl::InstallStageArchive);
        QTest::mouseClick(h->find<QPushButton>(ctl::InstallStageArchive), Qt::LeftButton);
        QTRY_COMPARE(stages->model()->rowCount(), rows + 1);
        // The row gives the path in upper case, while the file checked below keeps the archive's
        // lower case.
        QCOMPARE(Cell(stages, 0, 1), QString("STAGES\\ARENA.DEF"));
        QVERIFY(fs::is_regular_file(h->engine() / "stages/bg/arena.sff"));
    }
};

QTEST_MAIN(InstallWindowTest)
#include "install_window_test.moc"
