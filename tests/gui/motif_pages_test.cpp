// The System and Fight pages in the window: every field of the two tables stands beside its
// label on its tab, the editors show the carried sections, and picking another fight file
// with "..." reloads the Fight page.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QtTest>
#include <deque>
#include <filesystem>

#include "app/program.h"
#include "fight/fight_table.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "motif/system_table.h"
#include "platform/files.h"
#include "test_support.h"

using namespace quarlen;
namespace fs = std::filesystem;

namespace {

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

class MotifPagesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir;
    std::unique_ptr<test::ChangeDir> cwd;
    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<Program> program;
    std::unique_ptr<gui::MainWindow> window;

    template <class T = QWidget>
    T* find(const std::string& name) {
        return window->findChild<T*>(QString::fromStdString(name));
    }

    // Shows a tab page by walking up its page controls.
    void showTab(QWidget* w) {
        for (QWidget* p = w; p; p = p->parentWidget()) {
            QWidget* parent = p->parentWidget();
            QWidget* grand = parent ? parent->parentWidget() : nullptr;
            if (auto* tw = qobject_cast<QTabWidget*>(grand); tw && tw->indexOf(p) >= 0)
                tw->setCurrentWidget(p);
        }
        QApplication::processEvents();
    }

    // The field sits on its tab, with its label on the same row to its left, and can be
    // scrolled into view.
    void checkField(const std::string& tab, const std::string& control, const std::string& label,
                    const std::string& caption) {
        QWidget* page = find(tab);
        QWidget* field = find(control);
        auto* lab = find<QLabel>(label);
        QVERIFY2(page && field && lab, control.c_str());
        QVERIFY2(page->isAncestorOf(field) && page->isAncestorOf(lab), control.c_str());
        QCOMPARE(lab->text(), QString::fromStdString(caption));
        showTab(page);
        QVERIFY2(field->isVisible() && lab->isVisible(), control.c_str());
        QPoint f = field->mapTo(window.get(), QPoint(0, field->height() / 2));
        QPoint l = lab->mapTo(window.get(), QPoint(lab->width(), 0));
        QVERIFY2(l.x() <= f.x(), control.c_str());
        QVERIFY2(f.y() >= lab->mapTo(window.get(), QPoint(0, 0)).y() - 2 &&
                     f.y() <= lab->mapTo(window.get(), QPoint(0, lab->height())).y() + 2,
                 control.c_str());
        for (QWidget* p = field->parentWidget(); p; p = p->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
                scroll->ensureWidgetVisible(field);
                QApplication::processEvents();
                break;
            }
        }
        QRect inWindow(field->mapTo(window.get(), QPoint(0, 0)), field->size());
        QVERIFY2(window->rect().contains(inWindow), control.c_str());
    }

  private slots:
    void init() {
        dir = std::make_unique<test::TempDir>();
        test::CopyTree(test::ExamplesDir() / "mugen", dir->path() / "mugen");
        test::WriteBytes(dir->path() / "rzk.cfg",
                         test::Crlf({ProgramPath((dir->path() / "mugen").string()) + "\\"}));
        cwd = std::make_unique<test::ChangeDir>(dir->path());
        platform = std::make_unique<ScriptedPlatform>();
        program = std::make_unique<Program>(*platform);
        window = std::make_unique<gui::MainWindow>(*program, *platform);
        window->show();
        window->start();
        find<QTabWidget>("PageControl1")->setCurrentWidget(find("System"));
    }

    void cleanup() {
        window.reset();
        program.reset();
        platform.reset();
        cwd.reset();
        dir.reset();
    }

    void everySystemFieldBesideItsLabel() {
        for (const SysSection& s : SystemSections()) {
            for (const SysKey& k : s.keys)
                checkField(k.tab, k.control, FieldLabelName(k.control), k.label);
            if (s.carried()) {
                auto* memo = find<QPlainTextEdit>(s.memo);
                QVERIFY2(memo && find(s.tab)->isAncestorOf(memo), s.memo);
                QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
            }
        }
        QCOMPARE(find<QLineEdit>("SysSelEditColumns")->text(), QString("5"));
        QCOMPARE(find<QComboBox>("SysComboP2Blink")->currentText(), QString("ON"));
        QVERIFY(find<QLineEdit>("SysEditSpr")->isReadOnly());
        QVERIFY(!find<QLineEdit>("SysEditWinText")->isReadOnly());
        QVERIFY(find<QPlainTextEdit>("MemoTitleBG")->toPlainText().startsWith("[TitleBGdef]\n"));
        auto* select = find<QTabWidget>("PageControl5");
        QVERIFY(select);
        QCOMPARE(select->count(), 4);
        QCOMPARE(select->widget(3)->objectName(), QString("Preview"));
        QCOMPARE(select->tabText(3), QString("Screen Preview"));
    }

    void everyFightFieldBesideItsLabel() {
        find<QTabWidget>("PageControl1")->setCurrentWidget(find("Fight"));
        for (const FightKey& k : FightKeys())
            checkField(kFightFilesTab, k.control, FightLabelName(k.control), k.label);
        auto* tabs = find<QTabWidget>("FgtPageControl");
        QCOMPARE(tabs->count(), 12);
        QCOMPARE(tabs->tabText(11), QString("Win Icon"));
        QVERIFY(find<QPlainTextEdit>("MemoWin")->toPlainText().startsWith("[WinIcon]\n"));
    }

    void pickingAnotherFightFileReloadsTheFightPage() {
        fs::create_directories(dir->path() / "mugen" / "data" / "kof");
        test::WriteBytes(dir->path() / "mugen" / "data" / "kof" / "fight.def",
                         test::Crlf({"[Files]", "font1 = kof.fnt", "[Round]", "round.time = 1"}));
        platform->answers.push_back(program->state().MugenDir + "DATA\\kof\\fight.def");
        auto* button = find<QPushButton>("BitBtn3");
        showTab(find("Files"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(find<QLineEdit>("SysEditFight")->text(), QString("KOF\\FIGHT.DEF"));
        QCOMPARE(find<QLineEdit>("FgtEditFont1")->text(), QString("KOF.FNT"));
        QCOMPARE(find<QPlainTextEdit>("MemoRound")->toPlainText(),
                 QString("[Round]\nround.time = 1"));
        QVERIFY(find<QPlainTextEdit>("MemoLifeBar")->toPlainText().isEmpty());

        QTest::mouseClick(find<QPushButton>("Button5"), Qt::LeftButton);
        QVERIFY(find<QLineEdit>("SysEditFont1")->text().isEmpty());
    }

    void screenshots() {
        const char* out = std::getenv("QUARLEN_SHOTS");
        if (!out) QSKIP("set QUARLEN_SHOTS to a folder to save the pages");
        for (const char* tab : {"Files", "Music", "Title", "SysSelInfo", "SysPlayer", "SysSelBG",
                                "Versus", "Win", "TabSheet1", "FgtFiles", "FgtLifeBar"}) {
            if (std::string(tab).rfind("Fgt", 0) == 0)
                find<QTabWidget>("PageControl1")->setCurrentWidget(find("Fight"));
            showTab(find(tab));
            window->grab().save(QString("%1/%2.png").arg(out, tab));
        }
    }
};

QTEST_MAIN(MotifPagesTest)
#include "motif_pages_test.moc"
