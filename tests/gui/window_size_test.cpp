// The window on any screen: it fits the screen it opens on, every page's last control and
// the save button can be reached (scrolling where needed), it grows with its grids and
// editors, and its place is kept for the next start. Run it on a small or scaled screen
// (QT_SCALE_FACTOR=2 on a 1920 x 1080 X screen) to see what a player there sees.
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QtTest>

#include "app/controls/app.h"
#include "app/controls/motif.h"
#include "app/controls/preview.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "gui/path_button.h"
#include "gui/window_place.h"
#include "test_support.h"
#include "window_harness.h"

using namespace quarlen;

namespace {

bool isControl(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
           qobject_cast<QPlainTextEdit*>(w);
}

// The pages a player can bring up that hold no page control of their own.
QList<QWidget*> leafPages(QWidget& window) {
    QList<QWidget*> pages;
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            if (tabs->isTabVisible(i) && page->findChildren<QTabWidget*>().isEmpty()) pages << page;
        }
    }
    return pages;
}

// Scrolls every area around the widget so that it is in sight, as a player would.
void scrollTo(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(w, 2, 2);
    QApplication::processEvents();
}

// The widget's middle is on screen inside the window and a click there reaches it.
bool reachable(QWidget& window, QWidget* w) {
    QPoint mid = w->mapTo(&window, w->rect().center());
    if (!window.rect().contains(mid)) return false;
    QWidget* hit = window.childAt(mid);
    return hit && (hit == w || w->isAncestorOf(hit));
}

}  // namespace

class WindowSizeTest : public QObject {
    Q_OBJECT

  private slots:
    void fitsTheScreenAndReachesEveryControl() {
        test::WindowHarness h;
        QWidget& window = h.window();
        QTest::qWait(50);
        const QRect screen = window.screen()->availableGeometry();
        qInfo() << "screen" << screen << "scale" << window.devicePixelRatio() << "window"
                << window.frameGeometry();
        const QSize opening = gui::MainWindow::kOpeningSize;
        if (screen.height() >= opening.height() + 40 && screen.width() >= opening.width() + 10)
            QCOMPARE(window.size(), opening);
        QVERIFY(screen.contains(window.geometry()));

        scrollTo(h.find(ctl::SaveButton));
        QVERIFY(reachable(window, h.find(ctl::SaveButton)));
        QVERIFY(reachable(window, h.find(ctl::EngineFolderButton)));

        QStringList unreachable;
        const QList<QWidget*> pages = leafPages(window);
        QVERIFY(pages.size() > 20);
        for (QWidget* page : pages) {
            h.showTab(page);
            QWidget* lowest = nullptr;
            int lowestY = -1;
            for (QWidget* w : page->findChildren<QWidget*>()) {
                if (!isControl(w) || !w->isVisibleTo(page) || !w->isEnabled()) continue;
                // Parts of a bigger control (a grid's scroll bars, a combo's edit) go with it.
                if (w->parentWidget() && isControl(w->parentWidget())) continue;
                int y = w->mapTo(page, QPoint(0, w->height())).y();
                if (y > lowestY) lowestY = y, lowest = w;
            }
            if (!lowest) continue;
            scrollTo(lowest);
            if (!reachable(window, lowest))
                unreachable << page->objectName() + ":" + lowest->objectName();
        }
        QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(", ")));
    }

    // Larger than the design, the grids and editors take the room.
    void growsWithTheWindow() {
        test::WindowHarness h;
        h.showTab(ctl::Characters);
        auto* grid = h.find<QTableView>(ctl::RosterGrid);
        QTest::qWait(20);
        QSize before = grid->size();

        h.window().resize(h.window().size() + QSize(150, 120));
        QTest::qWait(50);
        QVERIFY2(grid->width() > before.width() && grid->height() > before.height(),
                 qPrintable(QString("%1x%2").arg(grid->width()).arg(grid->height())));

        // The preview is drawn larger, whole pixels at a time, the fields moving beside it.
        h.showTab(ctl::Preview);
        QWidget* picture = h.find(ctl::PreviewPicture);
        QVERIFY(picture);
        QCOMPARE(picture->size(), QSize(320, 240));
        QWidget* fields = h.find(ctl::PreviewIconsGroup);
        const int fieldsX = fields->x();
        h.window().resize(1400, 900);
        QTest::qWait(50);
        QCOMPARE(picture->size(), QSize(640, 480));
        QCOMPARE(fields->x(), fieldsX + 320);
        QVERIFY(reachable(h.window(), fields));
        h.window().resize(h.window().minimumSize());
        QTest::qWait(50);
        QCOMPARE(picture->size(), QSize(320, 240));
    }

    // Started from a folder without rzk.cfg, or one that takes no file: the settings go to
    // the configuration folder, nothing is said, and the pages show the engine's files.
    void startsFromAnyWorkingFolder_data() {
        QTest::addColumn<int>("start");
        QTest::newRow("no rzk.cfg") << int(test::WindowOptions::Start::Bare);
        QTest::newRow("not writable") << int(test::WindowOptions::Start::Locked);
    }
    void startsFromAnyWorkingFolder() {
        QFETCH(int, start);
        test::WindowOptions options;
        options.start = static_cast<test::WindowOptions::Start>(start);
        test::WindowHarness h(options);
        QVERIFY(h.platform().fileAnswers.empty());  // it asked for mugen.exe once
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(test::ReadBytes(h.configSettings())
                     .substr(0, 2 + ProgramPath(h.engine().string()).size()),
                 ProgramPath(h.engine().string()) + "\\\r");
        QVERIFY(!std::filesystem::exists(h.dir() / "work/rzk.cfg"));
        QCOMPARE(h.find<QLineEdit>(ctl::EditOptLife)->text(), QString("100"));
        h.showTab(ctl::Characters);
        QVERIFY(h.find<QTableView>(ctl::RosterGrid)->model()->rowCount() > 1);
        QCOMPARE(h.find<gui::PathButton>(ctl::EngineFolderButton)->caption(),
                 "Local: " + QString::fromStdString(h.engine().string()) + "/");
    }

    void placeIsKeptForTheNextStart() {
        test::TempDir dir;
        const QString file = QString::fromStdString((dir.path() / "place/window.ini").string());
        QSize size;
        {
            test::WindowHarness h;
            h.window().resize(h.window().size() - QSize(20, 30));
            QTest::qWait(20);
            size = h.window().size();
            gui::SavePlace(h.window(), file);
        }
        test::WindowHarness again;
        gui::RestorePlace(again.window(), file);
        QCOMPARE(again.window().size(), size);
        // The place is kept beside the settings file in use.
        const std::filesystem::path settings = again.dir() / "rzk.cfg";
        QCOMPARE(gui::PlaceFile(ProgramPath(settings.string())),
                 QString::fromStdString((again.dir() / "window.ini").string()));
    }

    // A long folder shows its end; the whole folder is the tool tip; an "&" is no mnemonic.
    void engineFolderButtonShowsThePathLiterally() {
        test::WindowHarness h;
        auto* button = h.find<gui::PathButton>(ctl::EngineFolderButton);
        QVERIFY(button);
        const QString path =
            "/home/player/jogos/a very long folder name; & | that goes on and "
            "on and on/mugen/";
        button->setCaption("Local: " + path);
        QCOMPARE(button->toolTip(), path);
        QVERIFY(button->shownText().startsWith("Local: "));
        QVERIFY(button->shownText().endsWith("on and on/mugen/"));
        QVERIFY(button->shownText().size() < path.size());
        button->setCaption("Local: /games/; & |/");
        QCOMPARE(button->shownText(), QString("Local: /games/; & |/"));
        QCOMPARE(button->text(), QString("Local: /games/; && |/"));
        QVERIFY(QKeySequence::mnemonic(button->text()).isEmpty());
    }

    // Other captions that carry a path or a file's text: no mnemonic, no rich text.
    void fileTextCaptionsAreShownLiterally() {
        test::WindowHarness h;
        FormValues& v = h.program().values();
        v.setCaption(ctl::MotifPathLabel, "DATA\\<b>A&B</b>.DEF");
        auto* motif = h.find<QLabel>(ctl::MotifPathLabel);
        QCOMPARE(motif->textFormat(), Qt::PlainText);
        QCOMPARE(motif->text(), QString("DATA\\<b>A&B</b>.DEF"));
        QCOMPARE(h.find<QLabel>(ctl::SetupBackupName)->textFormat(), Qt::PlainText);
        v.setCaption(ctl::P1JOYA, "&5");
        auto* joy = h.find<QPushButton>(ctl::P1JOYA);
        QCOMPARE(joy->text(), QString("&&5"));
        QVERIFY(QKeySequence::mnemonic(joy->text()).isEmpty());
    }
};

QTEST_MAIN(WindowSizeTest)
#include "window_size_test.moc"
