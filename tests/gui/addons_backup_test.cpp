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
#include <deque>
#include <filesystem>
#include <thread>

#include "app/program.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "platform/files.h"
#include "test_support.h"

using namespace quarlen;
namespace fs = std::filesystem;

namespace {

// The Qt platform with the file dialog answered from a queue.
class ScriptedPlatform : public gui::QtPlatform {
  public:
    std::deque<std::optional<std::string>> answers;
    std::optional<std::string> openFile(const OpenDialogState&) override {
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

}  // namespace

class AddonsBackupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir;
    std::unique_ptr<test::ChangeDir> cwd;
    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<Program> program;
    std::unique_ptr<gui::MainWindow> window;

    template <class T = QWidget>
    T* find(const char* name) {
        return window->findChild<T*>(name);
    }
    fs::path engine() const { return dir->path() / "mugen"; }
    void showTab(const char* name) {
        find<QTabWidget>("PageControl1")->setCurrentWidget(find(name));
        QTest::qWait(10);
    }

  private slots:
    void init() {
        dir = std::make_unique<test::TempDir>();
        test::CopyTree(test::ExamplesDir() / "mugen", engine());
        test::WriteBytes(dir->path() / "rzk.cfg",
                         test::Crlf({ProgramPath(engine().string()) + "\\"}));
        cwd = std::make_unique<test::ChangeDir>(dir->path());
        platform = std::make_unique<ScriptedPlatform>();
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

    void languageSwitchChangesTheCaptions() {
        auto* lingua = find<QComboBox>("ComboLingua");
        QCOMPARE(find<QPushButton>("btSave")->text(), QString("Sauver"));
        lingua->setCurrentIndex(1);
        emit lingua->activated(1);
        QCOMPARE(find<QPushButton>("btSave")->text(), QString("Save"));
        QCOMPARE(find<QPushButton>("btBackupSetup")->text(), QString("Restore Mugen.cfg"));
        QCOMPARE(find<QPushButton>("Button3")->text(), QString("Play"));
        if (auto* include = find<QLabel>("SelCharIncludeStage"))
            QCOMPARE(include->text(), QString("Include\nStage"));
        lingua->setCurrentIndex(0);
        emit lingua->activated(0);
        QCOMPARE(find<QPushButton>("btSave")->text(), QString("Sauver"));
        QCOMPARE(find<QLabel>("Label51")->text(),
                 QString::fromUtf8("Attention! Un clic et les fichiers sont réstaurés!!! "));
    }

    void backupGroupRestoresAFile() {
        showTab("Opcoes");
        auto* group = find<QGroupBox>("GroupBox8");
        QVERIFY(group && group->isVisible());
        QCOMPARE(group->title(), QString("Backup"));
        // Buttons top to bottom, each with its backup's name to its right.
        const char* order[][2] = {{"btBackupSetup", "Label47"},
                                  {"btBackupSelect", "Label48"},
                                  {"btBackupSystem", "Label49"},
                                  {"btBackupFight", "Label50"}};
        int lastY = -1;
        for (const auto& [button, label] : order) {
            auto* b = group->findChild<QPushButton*>(button);
            auto* l = group->findChild<QLabel*>(label);
            QVERIFY(b && l);
            QVERIFY(b->y() > lastY);
            QVERIFY(l->x() > b->x());
            QVERIFY(l->text().endsWith("mugen.backuprzk") == (std::string(label) == "Label47"));
            lastY = b->y();
        }
        QVERIFY(group->findChild<QLabel*>("Label51")->y() > lastY);

        std::string original = test::ReadBytes(engine() / "data/mugen.cfg");
        test::WriteBytes(engine() / "data/mugen.cfg", test::Crlf({"; broken"}));
        QTest::mouseClick(find<QPushButton>("btBackupSetup"), Qt::LeftButton);
        QCOMPARE(test::ReadBytes(engine() / "data/mugen.cfg"), original);
    }

    void addonIsAddedAndPlayed() {
        showTab("Addons");
        platform->answers.push_back(ProgramPath(engine().string()) + "\\data\\kof\\system.def");
        QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);
        auto* list = find<QTableView>("StringGrid3");
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->model()->index(0, 0).data().toString(), QString("KOF\\SYSTEM.DEF"));

        QTest::mouseClick(find<QPushButton>("Button3"), Qt::LeftButton);
        QRect cell = list->visualRect(list->model()->index(0, 0));
        // A double click is a press, a release and a second press on the same cell.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());

        fs::path log = engine() / "mugen-run.log";
        std::string text;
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
        QVERIFY2(text.find(run, at + 1) != std::string::npos, text.c_str());
    }
};

QTEST_MAIN(AddonsBackupTest)
#include "addons_backup_test.moc"
