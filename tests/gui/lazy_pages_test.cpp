// The window as the player meets it: each page and sub-page is made when it first shows.
// Edits made before a page was ever made, undo and redo across pages, the keys and the save
// all reach the files the same as when every page exists.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QtTest>
#include <filesystem>
#include <map>

#include "app/controls/app.h"
#include "app/controls/motif.h"
#include "app/controls/preview.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "test_support.h"
#include "window_harness.h"

using namespace quarlen;
namespace fs = std::filesystem;

class LazyPagesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowHarness> h;

    std::map<std::string, std::string> files() {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(h->engine()))
            if (e.is_regular_file()) out[e.path().string()] = test::ReadBytes(e.path());
        return out;
    }
    void keys(Qt::Key key, Qt::KeyboardModifiers mods) {
        QWidget* to = QApplication::focusWidget();
        QTest::keyClick(to ? to : &h->window(), key, mods);
        QApplication::processEvents();
    }
    // Shows a page, then a sub-page of it, as the player clicks their tabs.
    void visit(const char* page, const char* sub = nullptr) {
        h->showTab(page);
        if (sub) h->showTab(sub);
    }
    void type(QLineEdit* edit, const char* text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

  private slots:
    void init() {
        test::WindowOptions lazy;
        lazy.buildEverything = false;
        h = std::make_unique<test::WindowHarness>(lazy);
        h->window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h->window()));
    }
    void cleanup() { h.reset(); }

    void anEditOnALaterSubPageIsKeptThroughOtherPagesUndoAndSave() {
        const auto before = files();
        visit("Setup", "Sound");
        auto* vol = h->find<QLineEdit>(ctl::EditSndWavVol);
        QVERIFY(vol && vol->isVisible());
        const QString old = vol->text();
        type(vol, "77");
        // Pages shown for the first time after the edit.
        visit("Select", "Stages");
        visit("Select", "Order");
        visit("System", "Preview");
        visit("Fight");
        visit("Addons");
        visit("Setup", "Debug");
        visit("Setup", "Sound");
        QCOMPARE(vol->text(), QString("77"));
        visit("Fight");
        keys(Qt::Key_Z, Qt::ControlModifier);
        visit("Setup", "Sound");
        QCOMPARE(vol->text(), old);
        keys(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(vol->text(), QString("77"));
        keys(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!h->window().windowTitle().startsWith("*"));
        const auto after = files();
        for (const auto& [path, bytes] : before) {
            if (path.find("mugen.cfg") != std::string::npos) continue;
            QVERIFY2(after.at(path) == bytes, path.c_str());
        }
        std::string cfg = before.at((h->engine() / "data" / "mugen.cfg").string());
        size_t at = cfg.find("\r\nWAVVOLUME=", cfg.find("[SOUND]"));
        cfg.replace(at, 15, "\r\nWAVVOLUME=77");
        QCOMPARE(after.at((h->engine() / "data" / "mugen.cfg").string()), cfg);
    }

    // Showing a page for the first time, the preview drawing its pictures included, is no
    // edit: nothing to undo, nothing to save, no question at the close.
    void showingEveryPageIsNoEdit() {
        visit("System", "Preview");
        QTest::qWait(100);  // the pictures are read off the window's thread
        visit("Select", "Stages");
        visit("Select", "Order");
        visit("Fight", "FgtFiles");
        visit("Addons");
        visit("Opcoes");
        for (const char* sub : {"Options", "Rules", "Config", "Debug", "Video", "Sound", "Misc",
                                "Arcade", "Input", "Keys"})
            visit("Setup", sub);
        QApplication::processEvents();
        QVERIFY(!h->program().history().modified());
        QVERIFY(!h->find<QPushButton>(ctl::UndoButton)->isEnabled());
        QCOMPARE(h->window().windowTitle(), QString("Quarlen MUGEN Configuration"));
        QVERIFY(h->window().close());
        QVERIFY(h->platform().questions.empty());
    }

    // Delete in the roster or the stage grid deletes the selected row, the stage grid made
    // when its page first shows included; Ctrl+Z brings it back; the save drops that line.
    void deleteInAGridDeletesTheSelectedRow() {
        const fs::path file = h->engine() / "data" / "select.def";
        const std::string original = test::ReadBytes(file);
        struct Case {
            const char* page;
            ControlId grid;
            const char* line;  // the second row's line
        } cases[] = {{"Characters", ctl::RosterGrid, "zeta\\zeta.def,stages\\dojo.def;Zeta\r\n"},
                     {"Stages", ctl::StageGrid, "STAGES\\DOJO.DEF;Old Dojo\r\n"}};
        for (const Case& c : cases) {
            visit("Select", c.page);
            auto* grid = h->find<QTableView>(c.grid);
            QVERIFY(grid && grid->isVisible());
            const int rows = grid->model()->rowCount();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(1, 0)).center());
            keys(Qt::Key_Delete, Qt::NoModifier);
            QCOMPARE(grid->model()->rowCount(), rows - 1);
            keys(Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(grid->model()->rowCount(), rows);
            keys(Qt::Key_Y, Qt::ControlModifier);
            keys(Qt::Key_S, Qt::ControlModifier);
            std::string expected = original;
            expected.erase(expected.find(c.line), std::string(c.line).size());
            QCOMPARE(test::ReadBytes(file), expected);
            test::WriteBytes(file, original);
            h->program().files().load(h->program(), ctl::Select);
        }
    }

    void theCloseAsksForAnEditOnAPageMadeLate() {
        visit("Fight");
        visit("Setup", "Sound");
        const auto before = files();
        type(h->find<QLineEdit>(ctl::EditSndWavVol), "66");
        h->platform().answers = {2};  // Cancel
        QVERIFY(!h->window().close());
        QCOMPARE(h->platform().questions.size(), size_t{1});
        h->platform().answers = {1};  // Discard
        QVERIFY(h->window().close());
        QVERIFY(files() == before);
    }

    // The select screen is drawn the first time its page shows, from the values loaded
    // before the page existed, and follows a field typed on it.
    void thePreviewDrawsWhenFirstShown() {
        visit("System", "Preview");
        QWidget* picture = h->find(ctl::PreviewPicture);
        QVERIFY(picture && picture->isVisible());
        auto* real = h->find<QCheckBox>(ctl::PreviewRealPictures);
        if (real->isChecked()) real->click();  // the boxes, whose colours are known
        auto pixel = [&](int x, int y) { return picture->grab().toImage().pixelColor(x, y); };
        QCOMPARE(pixel(100, 175), QColor(128, 128, 128));
        QCOMPARE(h->find<QLineEdit>(ctl::PrevIconPosX)->text(), QString("90"));
        const QImage drawn = picture->grab().toImage();
        type(h->find<QLineEdit>(ctl::PrevIconPosX), "10");
        QVERIFY(picture->grab().toImage() != drawn);
    }
};

QTEST_MAIN(LazyPagesTest)
#include "lazy_pages_test.moc"
