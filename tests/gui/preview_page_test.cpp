// The "Screen Preview" sub-tab in the window: opening it loads and draws the motif's
// layout, a template can be chosen from the list, the grid dragged with the mouse, and the
// layout applied and saved with the motif.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QtTest>

#include "app/program.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "platform/files.h"
#include "test_support.h"

using namespace quarlen;

class PreviewPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir;
    std::unique_ptr<test::ChangeDir> cwd;
    std::unique_ptr<gui::QtPlatform> platform;
    std::unique_ptr<Program> program;
    std::unique_ptr<gui::MainWindow> window;

    template <class T = QWidget>
    T* find(const std::string& name) {
        return window->findChild<T*>(QString::fromStdString(name));
    }
    QColor pixel(int x, int y) { return find("Image2")->grab().toImage().pixelColor(x, y); }
    void drag(QWidget* w, QPoint at, bool left) {
        QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton,
                      left ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    void openPreview() {
        find<QTabWidget>("PageControl1")->setCurrentWidget(find("System"));
        find<QTabWidget>("SysPageControl")->setCurrentWidget(find("SysSelect"));
        find<QTabWidget>("PageControl5")->setCurrentWidget(find("Preview"));
        QApplication::processEvents();
    }

  private slots:
    void init() {
        dir = std::make_unique<test::TempDir>();
        test::CopyTree(test::ExamplesDir() / "mugen", dir->path() / "mugen");
        test::WriteBytes(dir->path() / "rzk.cfg",
                         test::Crlf({ProgramPath((dir->path() / "mugen").string()) + "\\"}));
        cwd = std::make_unique<test::ChangeDir>(dir->path());
        platform = std::make_unique<gui::QtPlatform>();
        program = std::make_unique<Program>(*platform);
        window = std::make_unique<gui::MainWindow>(*program, *platform);
        window->show();
        window->start();
    }

    void cleanup() {
        window.reset();
        program.reset();
        platform.reset();
        cwd.reset();
        dir.reset();
    }

    void openingTheSubTabLoadsAndDraws() {
        QWidget* picture = find("Image2");
        QVERIFY(picture);
        QCOMPARE(picture->size(), QSize(320, 240));
        QCOMPARE(pixel(100, 175), QColor(0, 0, 0));  // not shown yet: nothing drawn
        openPreview();
        QCOMPARE(find<QLineEdit>("PrevIconPosX")->text(), QString("90"));
        QCOMPARE(pixel(100, 175), QColor(128, 128, 128));
        QCOMPARE(pixel(20, 20), QColor(0, 0, 255));
        QVERIFY(find<QLabel>("PrevDrawError")->text().isEmpty());
        QVERIFY(!find("Label40")->isVisible());
        for (int i = 1; i <= 17; ++i)
            QVERIFY2(find(("UpDown" + std::to_string(i)).c_str()), "up-down");

        // A bad number shows under the picture, not in a box.
        QTest::keyClick(find<QLineEdit>("PrevIconPosX"), Qt::Key_Backspace);
        QTest::keyClick(find<QLineEdit>("PrevIconPosX"), Qt::Key_Backspace);
        QCOMPARE(find<QLabel>("PrevDrawError")->text(), QString("'' is not a valid integer value"));
    }

    void templateDragApplyAndSave() {
        openPreview();
        auto* models = find<QPushButton>("btPrevModels");
        auto* list = find<QListWidget>("ListModels");
        QTest::mouseClick(models, Qt::LeftButton);
        QVERIFY(list->isVisible());
        QListWidgetItem* item = list->item(5);
        QCOMPARE(item->text(), QString("180 chars (icones pequenos)"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
        QVERIFY(!list->isVisible());
        QCOMPARE(find<QLineEdit>("PrevIconCols")->text(), QString("20"));
        QCOMPARE(find<QLineEdit>("PrevIconScaleX")->text(), QString("59"));
        QVERIFY(!find<QCheckBox>("AutoScale")->isChecked());

        // Drag the grid by a cell 8 pixels right and 20 down.
        QWidget* picture = find("Image2");
        drag(picture, {5, 95}, true);
        drag(picture, {13, 115}, true);
        drag(picture, {13, 115}, false);
        QCOMPARE(find<QLineEdit>("PrevIconPosX")->text(), QString("8"));
        QCOMPARE(find<QLineEdit>("PrevIconPosY")->text(), QString("110"));
        QCOMPARE(pixel(8, 110), QColor(255, 255, 255));

        // The arrows step a field.
        auto arrows = find("UpDown7")->findChildren<QToolButton*>();
        QCOMPARE(arrows.size(), 2);
        QTest::mouseClick(arrows[0], Qt::LeftButton);
        QCOMPARE(find<QLineEdit>("PrevIconEsp")->text(), QString("1"));

        QTest::mouseClick(find<QPushButton>("Button29"), Qt::LeftButton);
        QCOMPARE(find<QLineEdit>("SysSelEditPos")->text(), QString("8,110"));
        QTest::mouseClick(find<QPushButton>("btSave"), Qt::LeftButton);
        std::string file = test::ReadBytes(dir->path() / "mugen" / "data" / "system.def");
        QVERIFY(file.find("POS=8,110\r\n") != std::string::npos);
        QVERIFY(file.find("CELL.SPACING=1\r\n") != std::string::npos);
        QVERIFY(file.find("PORTRAIT.SCALE=.59,.59\r\n") != std::string::npos);
    }

    void autoScaleDisablesTheIconScale() {
        openPreview();
        find<QCheckBox>("AutoScale")->click();
        QVERIFY(!find("PrevIconScaleX")->isEnabled());
        QVERIFY(!find("UpDown17")->isEnabled());
        find<QCheckBox>("AutoScale")->click();
        QVERIFY(find("PrevIconScaleX")->isEnabled());
    }

    void screenshot() {
        const char* out = std::getenv("QUARLEN_SHOTS");
        if (!out) QSKIP("set QUARLEN_SHOTS to a folder to save the page");
        openPreview();
        QTest::mouseClick(find<QPushButton>("btPrevModels"), Qt::LeftButton);
        window->grab().save(QString("%1/Preview.png").arg(out));
    }
};

QTEST_MAIN(PreviewPageTest)
#include "preview_page_test.moc"
