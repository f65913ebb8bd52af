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
#include <filesystem>

#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/motif.h"
#include "app/controls/roster.h"
#include "fight/fight_table.h"
#include "motif/system_table.h"
#include "platform/files.h"
#include "test_support.h"
#include "text/encoding.h"
#include "window_harness.h"

using namespace quarlen;
namespace fs = std::filesystem;

// Drives the real window through a harness rebuilt for each test, so edits and reloads in one test
// do not reach the next. Two tests walk the program's own field tables and hand each entry to one
// shared helper, which checks parentage, caption, position and reachability; a few fixed values,
// tab counts and captions are then compared directly. Another test clicks the browse button with a
// prepared answer and reads the result back from the widgets. The last one saves pictures, and
// only on request.
class MotifPagesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowHarness> h;

    // A label's caption in the caption set shown.
    std::string shown(const std::string& label) {
        // The expected caption is read from the program's values, not from the label, so comparing
        // it with the widget's text is a real check. It is converted from code page 1252 because
        // checkField builds its QString from UTF-8.
        return Cp1252ToUtf8(h->program().values().text(ControlId(label)));
    }

    // The field sits on its tab, with its label on the same row to its left, and can be
    // scrolled into view.
    void checkField(const std::string& tab, const std::string& control, const std::string& label,
                    const std::string& caption) {
        QWidget* page = h->find(tab);
        QWidget* field = h->find(control);
        auto* lab = h->find<QLabel>(label);
        // Comes before any use of the three pointers. A failed check returns from this helper
        // only, so the caller's loop still goes on to the next field.
        QVERIFY2(page && field && lab, control.c_str());
        QVERIFY2(page->isAncestorOf(field) && page->isAncestorOf(lab), control.c_str());
        QCOMPARE(lab->text(), QString::fromStdString(caption));
        // The tab has to be in front first, since widgets on a hidden tab page do not count as
        // visible.
        h->showTab(page);
        QVERIFY2(field->isVisible() && lab->isVisible(), control.c_str());
        // Both points are mapped to the window, as field and label may have different parents. f
        // is the middle of the field's left edge, l the label's top right corner, of which only x
        // is used.
        QPoint f = field->mapTo(&h->window(), QPoint(0, field->height() / 2));
        QPoint l = lab->mapTo(&h->window(), QPoint(lab->width(), 0));
        QVERIFY2(l.x() <= f.x(), control.c_str());
        // The field's middle must fall within the label's height, give or take 2 pixels: for a
        // label from y 100 to 116, 98 to 118 passes.
        QVERIFY2(f.y() >= lab->mapTo(&h->window(), QPoint(0, 0)).y() - 2 &&
                     f.y() <= lab->mapTo(&h->window(), QPoint(0, lab->height())).y() + 2,
                 control.c_str());
        // Only the nearest enclosing scroll area is scrolled; a field without one is checked where
        // it stands.
        for (QWidget* p = field->parentWidget(); p; p = p->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
                scroll->ensureWidgetVisible(field);
                QApplication::processEvents();
                break;
            }
        }
        // Mapped again because scrolling may have moved the field, leaving f out of date.
        QRect inWindow(field->mapTo(&h->window(), QPoint(0, 0)), field->size());
        QVERIFY2(h->window().rect().contains(inWindow), control.c_str());
    }

  private slots:
    void init() {
        h = std::make_unique<test::WindowHarness>();
        h->find<QTabWidget>(ctl::MainPages)->setCurrentWidget(h->find(ctl::System));
    }

    void cleanup() { h.reset(); }

    void everySystemFieldBesideItsLabel() {
        for (const SysSection& s : SystemSections()) {
            for (const SysKey& k : s.keys)
                checkField(k.tab, k.control, FieldLabelName(k.control),
                           shown(FieldLabelName(k.control)));
            if (s.carried()) {
                auto* memo = h->find<QPlainTextEdit>(s.memo);
                QVERIFY2(memo && h->find(s.tab)->isAncestorOf(memo), s.memo);
                QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
            }
        }
        QCOMPARE(h->find<QLineEdit>(ctl::SysSelEditColumns)->text(), QString("5"));
        QCOMPARE(h->find<QComboBox>(ctl::SysComboP2Blink)->currentText(),
                 QString::fromUtf8("Activé"));
        QVERIFY(h->find<QLineEdit>(ctl::SysEditSpr)->isReadOnly());
        QVERIFY(!h->find<QLineEdit>(ctl::SysEditWinText)->isReadOnly());
        QVERIFY(
            h->find<QPlainTextEdit>(ctl::MemoTitleBG)->toPlainText().startsWith("[TitleBGdef]\n"));
        auto* select = h->find<QTabWidget>(ctl::SelectScreenPages);
        QVERIFY(select);
        QCOMPARE(select->count(), 4);
        QCOMPARE(select->widget(3)->objectName(), QString("Preview"));
        QCOMPARE(test::Plain(select->tabText(3)), QString::fromUtf8("Aperçu de l'écran"));
    }

    void everyFightFieldBesideItsLabel() {
        // init() leaves the System page in front, so the Fight page is brought forward here.
        h->find<QTabWidget>(ctl::MainPages)->setCurrentWidget(h->find(ctl::Fight));
        for (const FightKey& k : FightKeys())
            checkField(ctl::FightFilesTab.str(), k.control, FightLabelName(k.control),
                       shown(FightLabelName(k.control)));
        auto* tabs = h->find<QTabWidget>(ctl::FightPages);
        QCOMPARE(tabs->count(), 12);
        QCOMPARE(test::Plain(tabs->tabText(11)), QString::fromUtf8("Icône de victoire"));
        QVERIFY(h->find<QPlainTextEdit>(ctl::MemoWin)->toPlainText().startsWith("[WinIcon]\n"));
    }

    void pickingAnotherFightFileReloadsTheFightPage() {
        fs::create_directories(h->engine() / "data" / "kof");
        test::WriteBytes(h->engine() / "data" / "kof" / "fight.def",
                         test::Crlf({"[Files]", "font1 = kof.fnt", "[Round]", "round.time = 1"}));
        // Queued before the click, which takes it as the file picked.
        h->platform().fileAnswers.push_back(h->program().state().MugenDir + "DATA\\kof\\fight.def");
        auto* button = h->find<QPushButton>(ctl::FightFileBrowse);
        h->showTab(ctl::Files);
        QTest::mouseClick(button, Qt::LeftButton);
        // The field shows the path below the data folder in capitals: DATA\kof\fight.def becomes
        // KOF\FIGHT.DEF.
        QCOMPARE(h->find<QLineEdit>(ctl::SysEditFight)->text(), QString("KOF\\FIGHT.DEF"));
        QCOMPARE(h->find<QLineEdit>(ctl::FgtEditFont1)->text(), QString("KOF.FNT"));
        QCOMPARE(h->find<QPlainTextEdit>(ctl::MemoRound)->toPlainText(),
                 QString("[Round]\nround.time = 1"));
        // The new file has no life bar section, so its editor must end up empty.
        QVERIFY(h->find<QPlainTextEdit>(ctl::MemoLifeBar)->toPlainText().isEmpty());

        QTest::mouseClick(h->find<QPushButton>(ctl::SystemFont1Clear), Qt::LeftButton);
        QVERIFY(h->find<QLineEdit>(ctl::SysEditFont1)->text().isEmpty());
    }

    void screenshots() {
        const char* out = std::getenv("QUARLEN_SHOTS");
        if (!out) QSKIP("set QUARLEN_SHOTS to a folder to save the pages");
        for (const char* tab : {"Files", "Music", "Title", "SysSelInfo", "SysPlayer", "SysSelBG",
                                "Versus", "Win", "TabSheet1", "FgtFiles", "FgtLifeBar"}) {
            // True for names that begin with "Fgt", so "FgtFiles" switches to the Fight page and
            // "Files" does not. Those names stand last in the list because nothing switches back
            // to System.
            if (std::string(tab).rfind("Fgt", 0) == 0)
                h->find<QTabWidget>(ctl::MainPages)->setCurrentWidget(h->find(ctl::Fight));
            h->showTab(tab);
            h->window().grab().save(QString("%1/%2.png").arg(out, tab));
        }
    }
};

QTEST_MAIN(MotifPagesTest)
#include "motif_pages_test.moc"
