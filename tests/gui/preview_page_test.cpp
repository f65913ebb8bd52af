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
#include <filesystem>

#include "app/controls/app.h"
#include "app/controls/motif.h"
#include "app/controls/preview.h"
#include "app/controls/roster.h"
#include "demo_sprites.h"
#include "platform/files.h"
#include "preview/preview.h"
#include "test_support.h"
#include "window_harness.h"

using namespace quarlen;

class PreviewPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowHarness> h;

    QColor pixel(int x, int y) {
        return h->find(ctl::PreviewPicture)->grab().toImage().pixelColor(x, y);
    }
    void drag(QWidget* w, QPoint at, bool left) {
        QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton,
                      left ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    void openPreview() {
        h->find<QTabWidget>(ctl::MainPages)->setCurrentWidget(h->find(ctl::System));
        h->find<QTabWidget>(ctl::SystemPages)->setCurrentWidget(h->find(ctl::SysSelect));
        h->find<QTabWidget>(ctl::SelectScreenPages)->setCurrentWidget(h->find(ctl::Preview));
        QApplication::processEvents();
    }

  private slots:
    void init() { h = std::make_unique<test::WindowHarness>(); }
    void cleanup() { h.reset(); }

    void openingTheSubTabLoadsAndDraws() {
        QWidget* picture = h->find(ctl::PreviewPicture);
        QVERIFY(picture);
        QCOMPARE(picture->size(), QSize(320, 240));
        QCOMPARE(pixel(100, 175), QColor(0, 0, 0));  // not shown yet: nothing drawn
        openPreview();
        QCOMPARE(h->find<QLineEdit>(ctl::PrevIconPosX)->text(), QString("90"));
        // The demo motif has its sprite file: real pictures first; cleared, the boxes.
        auto* real = h->find<QCheckBox>(ctl::PreviewRealPictures);
        QVERIFY(real->isChecked());
        real->click();
        QCOMPARE(pixel(100, 175), QColor(128, 128, 128));
        QCOMPARE(pixel(20, 20), QColor(0, 0, 255));
        QVERIFY(h->find<QLabel>(ctl::PreviewError)->text().isEmpty());
        QVERIFY(!h->find(ctl::PreviewActivation)->isVisible());
        for (int i = 1; i <= 17; ++i)
            QVERIFY2(h->find(("UpDown" + std::to_string(i)).c_str()), "up-down");

        // A bad number shows under the picture, not in a box.
        QTest::keyClick(h->find<QLineEdit>(ctl::PrevIconPosX), Qt::Key_Backspace);
        QTest::keyClick(h->find<QLineEdit>(ctl::PrevIconPosX), Qt::Key_Backspace);
        QCOMPARE(h->find<QLabel>(ctl::PreviewError)->text(),
                 QString("'' n'est pas un nombre entier"));
    }

    void templateDragApplyAndSave() {
        openPreview();
        h->find<QCheckBox>(ctl::PreviewRealPictures)->click();  // the boxes, told by their colour
        auto* models = h->find<QPushButton>(ctl::PreviewTemplatesButton);
        auto* list = h->find<QListWidget>(ctl::PreviewTemplates);
        QTest::mouseClick(models, Qt::LeftButton);
        QVERIFY(list->isVisible());
        QListWidgetItem* item = list->item(5);
        QCOMPARE(item->text(), QString::fromUtf8("180 persos (petites icônes)"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
        QVERIFY(!list->isVisible());
        QCOMPARE(h->find<QLineEdit>(ctl::PrevIconCols)->text(), QString("20"));
        QCOMPARE(h->find<QLineEdit>(ctl::PrevIconScaleX)->text(), QString("59"));
        QVERIFY(!h->find<QCheckBox>(ctl::AutoScale)->isChecked());

        // Drag the grid by a cell 8 pixels right and 20 down.
        QWidget* picture = h->find(ctl::PreviewPicture);
        drag(picture, {5, 95}, true);
        drag(picture, {13, 115}, true);
        drag(picture, {13, 115}, false);
        QCOMPARE(h->find<QLineEdit>(ctl::PrevIconPosX)->text(), QString("8"));
        QCOMPARE(h->find<QLineEdit>(ctl::PrevIconPosY)->text(), QString("110"));
        QCOMPARE(pixel(8, 110), QColor(255, 255, 255));

        // The arrows step a field.
        auto arrows = h->find(ctl::PrevIconSpacingArrows)->findChildren<QToolButton*>();
        QCOMPARE(arrows.size(), 2);
        QTest::mouseClick(arrows[0], Qt::LeftButton);
        QCOMPARE(h->find<QLineEdit>(ctl::PrevIconSpacing)->text(), QString("1"));

        QTest::mouseClick(h->find<QPushButton>(ctl::PreviewApply), Qt::LeftButton);
        QCOMPARE(h->find<QLineEdit>(ctl::SysSelEditPos)->text(), QString("8,110"));
        QTest::mouseClick(h->find<QPushButton>(ctl::SaveButton), Qt::LeftButton);
        std::string file = test::ReadBytes(h->engine() / "data" / "system.def");
        QVERIFY(file.find("POS=8,110\r\n") != std::string::npos);
        QVERIFY(file.find("CELL.SPACING=1\r\n") != std::string::npos);
        QVERIFY(file.find("PORTRAIT.SCALE=.59,.59\r\n") != std::string::npos);
    }

    // The demo's own pictures: Kung Fu Man in the first cell and as player 1, Zeta as player
    // 2 facing the other way, the motif's random icon and cell background.
    void realPicturesOfTheDemo() {
        openPreview();
        QVERIFY(h->find<QCheckBox>(ctl::PreviewRealPictures)->isChecked());
        QTRY_COMPARE(h->program().values().text(ctl::PreviewPicturesPending), std::string());
        QCOMPARE(pixel(92, 172), QColor(150, 40, 36));               // kfm's backdrop, in cell 1
        QCOMPARE(pixel(78, 73), QColor(232, 184, 136));              // kfm's face, player 1
        QCOMPARE(pixel(240, 73), QColor(210, 200, 236));             // zeta's face, player 2
        QCOMPARE(pixel(301 - 1 - 66, 13 + 54), QColor(20, 16, 16));  // an eye, mirrored
        QCOMPARE(pixel(90 + 2 * 29 + 1, 171), QColor(64, 86, 156));  // the random cell's frame
        QCOMPARE(pixel(90 + 4 * 29 + 2, 172), QColor(18, 22, 58));   // an empty cell
        QVERIFY(h->find<QLabel>(ctl::PreviewPictureNotes)->text().isEmpty());

        // A character without its sprite file is its box, and the reason is shown.
        std::filesystem::remove(h->engine() / "chars" / "kfm" / "kfm.sff");
        QTest::mouseClick(h->find<QPushButton>(ctl::PreviewLoad), Qt::LeftButton);
        QCOMPARE(pixel(92, 172), QColor(128, 128, 128));
        QCOMPARE(pixel(78, 73), QColor(0, 0, 255));
        QVERIFY2(h->find<QLabel>(ctl::PreviewPictureNotes)->text().contains("kfm.sff"),
                 qPrintable(h->find<QLabel>(ctl::PreviewPictureNotes)->text()));
    }

    // A character's sprite file of 34 MB, its small portrait a picture far larger than any
    // screen and its big one behind 34 MB of other sprites: the window draws the boxes and
    // keeps answering while the reader is at it, then shows the big portrait; the refused
    // picture is its box with the reason, and what is held stays small.
    void aLargeSpriteFileNeverHoldsTheWindow() {
        using namespace test::demo;
        Fighter kfm{{232, 184, 136}, {48, 32, 20},  {236, 236, 228},
                    {24, 24, 24},    {150, 40, 36}, false};
        std::vector<test::SpriteEntry> all;
        for (int k = 0; k < 34; ++k) {
            test::SpriteEntry filler{
                k, 0, 0, 0, 1000, 1000, std::vector<std::uint8_t>(1000000), std::nullopt};
            for (std::size_t i = 0; i < filler.pixels.size(); ++i)
                filler.pixels[i] = static_cast<std::uint8_t>(1 + (i * 7919 + k) % 191);
            all.push_back(std::move(filler));
        }
        all[0].palette = FighterColours(kfm);
        all.push_back(
            {9000, 0, 0, 0, 4096, 4096, std::vector<std::uint8_t>(4096 * 4096, 1), std::nullopt});
        test::SpriteEntry big = BigFace(kfm).sprite(9000, 1);
        big.palette = FighterColours(kfm);
        all.push_back(big);
        std::string bytes = test::SpriteFileBytes(all);
        QVERIFY(bytes.size() >= 34'000'000u);
        test::WriteBytes(h->engine() / "chars" / "kfm" / "kfm.sff", bytes);
        bytes.clear();

        SpriteCache& cache = Preview(h->program()).sprites;
        cache.holdReader(true);
        openPreview();
        FormValues& v = h->program().values();
        QCOMPARE(v.text(ctl::PreviewPicturesPending), std::string("1"));
        QCOMPARE(pixel(78, 73), QColor(0, 0, 255));  // player 1's box for now
        // The window answers: a typed field is taken and drawn while nothing is read.
        auto* esp = h->find<QLineEdit>(ctl::PrevIconSpacing);
        esp->selectAll();
        QTest::keyClicks(esp, "3");
        QApplication::processEvents();
        QCOMPARE(v.text(ctl::PrevIconSpacing), std::string("3"));
        QCOMPARE(v.text(ctl::PreviewPicturesPending), std::string("1"));

        cache.holdReader(false);
        QTRY_COMPARE_WITH_TIMEOUT(v.text(ctl::PreviewPicturesPending), std::string(), 30000);
        QCOMPARE(pixel(78, 73), QColor(232, 184, 136));  // kfm's face, player 1
        QString notes = h->find<QLabel>(ctl::PreviewPictureNotes)->text();
        QVERIFY2(notes.contains("4096 x 4096"), qPrintable(notes));
        QVERIFY(cache.heldBytes() <= cache.budget());
        QVERIFY2(cache.heldBytes() < 8u << 20, qPrintable(QString::number(cache.heldBytes())));
    }

    void autoScaleDisablesTheIconScale() {
        openPreview();
        h->find<QCheckBox>(ctl::AutoScale)->click();
        QVERIFY(!h->find(ctl::PrevIconScaleX)->isEnabled());
        QVERIFY(!h->find(ctl::PrevIconScaleYArrows)->isEnabled());
        h->find<QCheckBox>(ctl::AutoScale)->click();
        QVERIFY(h->find(ctl::PrevIconScaleX)->isEnabled());
    }

    void screenshot() {
        const char* out = std::getenv("QUARLEN_SHOTS");
        if (!out) QSKIP("set QUARLEN_SHOTS to a folder to save the page");
        openPreview();
        QTest::mouseClick(h->find<QPushButton>(ctl::PreviewTemplatesButton), Qt::LeftButton);
        h->window().grab().save(QString("%1/Preview.png").arg(out));
    }
};

QTEST_MAIN(PreviewPageTest)
#include "preview_page_test.moc"
