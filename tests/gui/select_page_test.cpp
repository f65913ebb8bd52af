// The Select page in the real window, offscreen: the grids show the roster with their
// column widths, the buttons edit it and "Salvar" writes it.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QtTest>
#include <filesystem>

#include "app/program.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "platform/files.h"
#include "test_support.h"

using namespace quarlen;
namespace fs = std::filesystem;

class SelectPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir;
    std::unique_ptr<test::ChangeDir> cwd;
    std::unique_ptr<gui::QtPlatform> platform;
    std::unique_ptr<Program> program;
    std::unique_ptr<gui::MainWindow> window;

    template <class T = QWidget>
    T* find(const char* name) {
        T* w = window->findChild<T*>(name);
        if (!w) qWarning("no widget %s", name);
        return w;
    }
    fs::path selectFile() const { return dir->path() / "mugen" / "data" / "select.def"; }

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

    void gridsShowTheFileWithTheirColumns() {
        auto* roster = find<QTableView>("StringGrid1");
        auto* stages = find<QTableView>("StringGrid2");
        QVERIFY(roster && stages && roster->model() && stages->model());
        QCOMPARE(roster->model()->rowCount(), 3);
        QCOMPARE(roster->model()->index(1, 3).data().toString(), QString("zeta\\zeta.def"));
        const int widths[] = {114, 148, 18, 186, 144, 19};
        for (int c = 0; c < 6; ++c) QCOMPARE(roster->columnWidth(c), widths[c]);
        QCOMPARE(stages->columnWidth(0), 250);
        QCOMPARE(stages->columnWidth(1), 250);
        QCOMPARE(roster->selectionBehavior(), QAbstractItemView::SelectRows);
        // A reload keeps the widths.
        program->call("CarregaSelect");
        QCOMPARE(roster->columnWidth(3), 186);
        QVERIFY(find<QLineEdit>("EditArcadeMax1"));
        QCOMPARE(find<QLineEdit>("EditTeamMax1")->text(), QString("4"));
    }

    void buttonsEditTheRosterAndSaveWritesIt() {
        auto* pages = find<QTabWidget>("PageControl1");
        pages->setCurrentWidget(find("Select"));
        auto* roster = find<QTableView>("StringGrid1");
        roster->selectRow(1);
        QCOMPARE(program->values().grid("StringGrid1").selected, 1);
        QTest::mouseClick(find<QPushButton>("AddRandom"), Qt::LeftButton);
        QCOMPARE(roster->model()->rowCount(), 4);
        QCOMPARE(roster->model()->index(1, 0).data().toString(), QString("RandomSelect"));
        QTest::mouseClick(find<QPushButton>("CharDown"), Qt::LeftButton);
        QCOMPARE(roster->currentIndex().row(), 2);
        QTest::mouseClick(find<QPushButton>("btSave"), Qt::LeftButton);
        std::string saved = test::ReadBytes(selectFile());
        QVERIFY(saved.find("zeta\\zeta.def,stages\\dojo.def;Zeta\r\nRandomSelect;RandomSelect\r\n"
                           "RandomSelect;RandomSelect\r\n") != std::string::npos);
    }

    void screenshotsOfTheTabs() {
        QString out = qEnvironmentVariable("QUARLEN_ARTIFACTS");
        if (out.isEmpty())
            out = QString::fromStdString((fs::temp_directory_path() / "quarlen-screens").string());
        QDir().mkpath(out);
        find<QTabWidget>("PageControl1")->setCurrentWidget(find("Select"));
        auto* tabs = find<QTabWidget>("SelPageControl");
        QVERIFY(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QTest::qWait(10);
            QVERIFY(window->grab().save(out + "/select-" + tabs->widget(i)->objectName() + ".png"));
        }
    }
};

QTEST_MAIN(SelectPageTest)
#include "select_page_test.moc"
