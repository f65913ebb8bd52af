// The real main window, offscreen: every control of the program's values is a widget of
// that objectName, clicks reach the program, and each page can be photographed.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QtTest>
#include <filesystem>

#include "app/program.h"
#include "platform/files.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "test_support.h"

using namespace quarlen;
namespace fs = std::filesystem;

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir;
    std::unique_ptr<test::ChangeDir> cwd;
    std::unique_ptr<gui::QtPlatform> platform;
    std::unique_ptr<Program> program;
    std::unique_ptr<gui::MainWindow> window;

    template <class T = QWidget>
    T* find(const char* name) {
        return window->findChild<T*>(name);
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

    void windowFrame() {
        QCOMPARE(window->size(), QSize(794, 549));
        QCOMPARE(window->windowTitle(), QString("Quarlen MUGEN Configuration"));
        auto* pages = find<QTabWidget>("PageControl1");
        QVERIFY(pages);
        QStringList names;
        for (int i = 0; i < pages->count(); ++i) names << pages->widget(i)->objectName();
        QCOMPARE(names, QStringList({"Geral", "Setup", "Select", "System", "Fight", "Addons", "Opcoes"}));
        QVERIFY(!pages->isTabVisible(0));
        QCOMPARE(pages->currentWidget()->objectName(), QString("Select"));
        QCOMPARE(find<QPushButton>("btSave")->text().isEmpty(), false);
        QVERIFY(find<QPushButton>("btMugenDir")->text().startsWith("Local: "));
        QCOMPARE(find<QComboBox>("ComboLingua")->count(), 2);
    }

    // Every control the program holds has its widget, named after it.
    void everyControlHasAWidget() {
        QStringList missing;
        for (const std::string& name : program->values().names()) {
            QString q = QString::fromStdString(name);
            int dot = q.indexOf('.');
            QObject* found = nullptr;
            if (dot < 0) {
                found = q == "TfMain" ? window.get() : window->findChild<QObject*>(q);
            } else {
                QDialog* d = platform->dialog(name.substr(0, static_cast<size_t>(dot)));
                found = d ? d->findChild<QObject*>(q.mid(dot + 1)) : nullptr;
            }
            if (!found && dot < 0 && platform->dialog(name)) found = platform->dialog(name);
            if (!found) missing << q;
        }
        if (!missing.isEmpty()) qWarning() << "controls without a widget:" << missing;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    void pageSwitchClickHidesAndShowsItsTab() {
        auto* pages = find<QTabWidget>("PageControl1");
        auto* check = find<QCheckBox>("CheckFight");
        int fight = pages->indexOf(find("Fight"));
        pages->setCurrentWidget(find("Opcoes"));
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
        QVERIFY(!program->values().checked("CheckFight"));
        QVERIFY(!pages->isTabVisible(fight));
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
        QVERIFY(pages->isTabVisible(fight));
    }

    void screenshotOfEveryPage() {
        QString out = qEnvironmentVariable("QUARLEN_ARTIFACTS", QDir::currentPath() + "/artifacts");
        const char* env = std::getenv("QUARLEN_ARTIFACTS");
        if (!env) out = QString::fromStdString((fs::temp_directory_path() / "quarlen-screens").string());
        QDir().mkpath(out);
        auto* pages = find<QTabWidget>("PageControl1");
        for (int i = 0; i < pages->count(); ++i) {
            if (!pages->isTabVisible(i)) continue;
            pages->setCurrentIndex(i);
            QTest::qWait(10);
            QImage shot = window->grab().toImage();
            QVERIFY(!shot.isNull());
            QVERIFY(shot.save(out + "/page-" + pages->widget(i)->objectName() + ".png"));
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
