// The real main window, offscreen: every control of the program's values is a widget of
// that objectName, clicks reach the program, and each page can be photographed.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <map>

#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "gui/window_place.h"
#include "platform/files.h"
#include "test_support.h"
#include "window_harness.h"

using namespace quarlen;
namespace fs = std::filesystem;

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowHarness> h;

  private slots:
    void init() { h = std::make_unique<test::WindowHarness>(); }
    void cleanup() { h.reset(); }

    void windowFrame() {
        QCOMPARE(h->window().size(),
                 gui::FittingSize(h->window().screen(), gui::MainWindow::kOpeningSize,
                                  gui::MainWindow::kSmallestSize));
        QCOMPARE(h->window().windowTitle(), QString("Quarlen MUGEN Configuration"));
        auto* pages = h->find<QTabWidget>(ctl::MainPages);
        QVERIFY(pages);
        QStringList names;
        for (int i = 0; i < pages->count(); ++i) names << pages->widget(i)->objectName();
        QCOMPARE(names,
                 QStringList({"Geral", "Setup", "Select", "System", "Fight", "Addons", "Opcoes"}));
        QVERIFY(!pages->isTabVisible(0));
        QCOMPARE(pages->currentWidget()->objectName(), QString("Select"));
        QCOMPARE(h->find<QPushButton>(ctl::SaveButton)->text().isEmpty(), false);
        QVERIFY(h->find<QPushButton>(ctl::EngineFolderButton)->text().startsWith("Local: "));
        QCOMPARE(h->find<QComboBox>(ctl::LanguageChoice)->count(), 3);
    }

    // Every control the program holds has its widget, named after it.
    void everyControlHasAWidget() {
        QStringList missing;
        for (const std::string& name : h->program().values().names()) {
            QString q = QString::fromStdString(name);
            int dot = q.indexOf('.');
            QObject* found = nullptr;
            if (dot < 0) {
                found = q == "TfMain" ? &h->window() : h->window().findChild<QObject*>(q);
            } else {
                QDialog* d = h->platform().dialog(name.substr(0, static_cast<size_t>(dot)));
                found = d ? d->findChild<QObject*>(q.mid(dot + 1)) : nullptr;
            }
            if (!found && dot < 0 && h->platform().dialog(name)) found = h->platform().dialog(name);
            if (!found) missing << q;
        }
        if (!missing.isEmpty()) qWarning() << "controls without a widget:" << missing;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // The program opens having made only the page it shows; another page is made, bound to
    // the values already loaded, when it first shows, and the dialogs when first asked for.
    void pagesAndDialogsAreMadeWhenTheyFirstShow() {
        h.reset();
        h = std::make_unique<test::WindowHarness>(test::WindowOptions{true, false});
        auto* pages = h->find<QTabWidget>(ctl::MainPages);
        QCOMPARE(pages->currentWidget()->objectName(), QString("Select"));
        QVERIFY(h->window().findChild<QTableView*>("StringGrid1"));
        QVERIFY(!h->window().findChild<QLineEdit*>("EditOptLife"));
        const std::string life = h->program().values().text(ctl::EditOptLife);
        QVERIFY(!life.empty());
        pages->setCurrentWidget(h->find(ctl::Setup));
        auto* edit = h->window().findChild<QLineEdit*>("EditOptLife");
        QVERIFY(edit);
        QCOMPARE(edit->text(), QString::fromStdString(life));
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(h->program().values().text(ctl::EditOptLife), life.substr(0, life.size() - 1));
        QDialog* add = h->platform().dialog("TfAddChar");
        QVERIFY(add && add->findChild<QLineEdit*>("EditStage"));
    }

    // The Select page opens on its characters; its stage list and its match counts are made
    // when their tabs first show, whether the program or the player brings them forward,
    // whole, scrolling as every page does, with what was loaded and edited before.
    void subPagesAreMadeWhenTheyFirstShow() {
        h.reset();
        h = std::make_unique<test::WindowHarness>(test::WindowOptions{true, false});
        FormValues& v = h->program().values();
        QVERIFY(!h->window().findChild<QTableView*>("StringGrid2"));
        QVERIFY(!h->window().findChild<QLineEdit*>("EditArcadeMax1"));
        v.setText(ctl::EditArcadeMax1, "7");  // an edit made before the page exists

        v.setIndex(ctl::SelectPages, 1);
        QCoreApplication::processEvents();  // before the next painting
        auto* stages = h->window().findChild<QTableView*>("StringGrid2");
        QVERIFY(stages && stages->isVisible());
        QCOMPARE(stages->model()->rowCount(), v.grid(ctl::StageGrid).rowCount());
        QVERIFY(stages->model()->rowCount() > 0);
        QVERIFY(h->window().findChild<QWidget*>("StagesScroll"));

        auto* tabs = h->find<QTabWidget>(ctl::SelectPages);
        tabs->setCurrentIndex(2);
        QCoreApplication::processEvents();
        auto* count = h->window().findChild<QLineEdit*>("EditArcadeMax1");
        QVERIFY(count && count->isVisible());
        QCOMPARE(count->text(), QString("7"));
        QTest::keyClick(count, Qt::Key_End);
        QTest::keyClicks(count, "2");
        QCOMPARE(v.text(ctl::EditArcadeMax1), std::string("72"));
        QCOMPARE(v.index(ctl::SelectPages), 2);

        // A sub-page already in front when its page is first made is made with it.
        v.setIndex(ctl::SetupPages, 1);
        h->find<QTabWidget>(ctl::MainPages)->setCurrentWidget(h->find(ctl::Setup));
        QCoreApplication::processEvents();
        auto* rules = h->window().findChild<QWidget*>("Rules");
        QVERIFY(rules && rules->isVisible());
        QVERIFY(rules->findChild<QScrollArea*>());
        QVERIFY(h->window().findChild<QWidget*>("Options")->children().isEmpty());
    }

    // After each file read at the start, the window paints what the file changed, at once
    // and without running the event loop; what did not change is not painted again.
    void eachFileReadPaintsWhatItChangedAtOnce() {
        QVERIFY(QTest::qWaitForWindowExposed(&h->window()));
        QCoreApplication::processEvents();  // the first painting done
        struct Painted : QObject {
            std::map<QObject*, int> count;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Paint) ++count[o];
                return false;
            }
        } painted;
        QWidget* status = h->find(ctl::StatusLine);
        QWidget* about = h->window().findChild<QWidget*>("btAbout");
        status->installEventFilter(&painted);
        about->installEventFilter(&painted);
        bool ran = false;
        QTimer::singleShot(0, &h->window(), [&ran] { ran = true; });
        h->program().values().setCaption(ctl::StatusLine, "mugen.cfg");
        h->platform().showPagesSoFar();
        QCOMPARE(painted.count[status], 1);
        QCOMPARE(painted.count[about], 0);
        QVERIFY(!ran);
    }

    void pageSwitchClickHidesAndShowsItsTab() {
        auto* pages = h->find<QTabWidget>(ctl::MainPages);
        auto* check = h->find<QCheckBox>(ctl::CheckFight);
        int fight = pages->indexOf(h->find(ctl::Fight));
        pages->setCurrentWidget(h->find(ctl::ProgramOptionsTab));
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
        QVERIFY(!h->program().values().checked(ctl::CheckFight));
        QVERIFY(!pages->isTabVisible(fight));
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
        QVERIFY(pages->isTabVisible(fight));
    }

    void screenshotOfEveryPage() {
        QString out = qEnvironmentVariable("QUARLEN_ARTIFACTS", QDir::currentPath() + "/artifacts");
        const char* env = std::getenv("QUARLEN_ARTIFACTS");
        if (!env)
            out = QString::fromStdString((fs::temp_directory_path() / "quarlen-screens").string());
        QDir().mkpath(out);
        auto* pages = h->find<QTabWidget>(ctl::MainPages);
        for (int i = 0; i < pages->count(); ++i) {
            if (!pages->isTabVisible(i)) continue;
            pages->setCurrentIndex(i);
            QTest::qWait(10);
            QImage shot = h->window().grab().toImage();
            QVERIFY(!shot.isNull());
            QVERIFY(shot.save(out + "/page-" + pages->widget(i)->objectName() + ".png"));
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
