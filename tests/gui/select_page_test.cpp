// The Select page in the real window, offscreen: the grids show the roster with their
// column widths, the buttons edit it and "Salvar" writes it.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <filesystem>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "formats/select_def.h"
#include "platform/files.h"
#include "test_support.h"
#include "text/document.h"
#include "window_harness.h"

using namespace quarlen;
namespace fs = std::filesystem;

// Presses the page's real buttons and follows an edit through three places: the view, the
// program's grid and the saved select.def. Selecting a row in the view sets the row that the
// buttons act on, so tests select first and click afterwards. The corpus test repeats this over a
// folder of rosters, loading each one afresh for each button and comparing the saved file with an
// expected result worked out from the original. The other tests use the demo roster that the
// harness installs.
class SelectPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowHarness> h;

  private slots:
    void init() { h = std::make_unique<test::WindowHarness>(); }
    void cleanup() { h.reset(); }

    void gridsShowTheFileWithTheirColumns() {
        auto* roster = h->find<QTableView>(ctl::RosterGrid);
        auto* stages = h->find<QTableView>(ctl::StageGrid);
        QVERIFY(roster && stages && roster->model() && stages->model());
        QCOMPARE(roster->model()->rowCount(), 3);
        QCOMPARE(roster->model()->index(1, 3).data().toString(), QString("zeta\\zeta.def"));
        // With room for them, the given widths, widened where the header would be cut.
        const QSize opening = h->window().size();
        // Wide enough for the columns to take their given widths; the wait lets the resize reach
        // the layout.
        h->window().resize(1800, 1000);
        QTest::qWait(20);
        const int widths[] = {114, 148, 18, 186, 144, 19};
        QHeaderView* header = roster->horizontalHeader();
        QVERIFY(header->isVisible());
        for (int c = 0; c < 6; ++c) {
            // At least, not exactly: a column may be wider where its header needs the room.
            QVERIFY(roster->columnWidth(c) >= widths[c]);
            QString caption = roster->model()->headerData(c, Qt::Horizontal).toString();
            // A caption may hold line breaks, and each of its lines has to fit on its own.
            // Measuring the whole text at once would ask for too much width.
            for (const QString& line : caption.split('\n'))
                QVERIFY2(header->fontMetrics().horizontalAdvance(line) < roster->columnWidth(c),
                         qPrintable(line));
        }
        // This column's header fits into 114, so the given width stays exactly as it is.
        QCOMPARE(roster->columnWidth(0), 114);
        QCOMPARE(stages->columnWidth(0), 250);
        QCOMPARE(stages->columnWidth(1), 250);
        QCOMPARE(roster->selectionBehavior(), QAbstractItemView::SelectRows);
        // A reload keeps the widths, and so does a narrower window once it is wide again.
        h->program().files().load(h->program(), ctl::Select);
        QCOMPARE(roster->columnWidth(3), 186);
        h->window().resize(opening);
        QTest::qWait(20);
        // At the opening size the columns are squeezed below their given widths. This proves that
        // the next check really tests a recovery.
        QVERIFY(roster->columnWidth(3) < 186);
        h->window().resize(1800, 1000);
        QTest::qWait(20);
        // The squeezed width was not taken over as the new given one, or the column would have
        // stayed narrow.
        QCOMPARE(roster->columnWidth(3), 186);
        QVERIFY(h->find<QLineEdit>(ctl::EditArcadeMax1));
        QCOMPARE(h->find<QLineEdit>(ctl::EditTeamMax1)->text(), QString("4"));
    }

    void buttonsEditTheRosterAndSaveWritesIt() {
        auto* pages = h->find<QTabWidget>(ctl::MainPages);
        // The page has to be in front, since the mouse clicks below go to widgets on it.
        pages->setCurrentWidget(h->find(ctl::Select));
        auto* roster = h->find<QTableView>(ctl::RosterGrid);
        roster->selectRow(1);
        // The selection in the view is passed on to the program's grid, which is where the buttons
        // find their row.
        QCOMPARE(h->program().values().grid(ctl::RosterGrid).selected, 1);
        QTest::mouseClick(h->find<QPushButton>(ctl::AddRandom), Qt::LeftButton);
        QCOMPARE(roster->model()->rowCount(), 4);
        // The new slot goes in at the selected row 1 and pushes Zeta down to row 2.
        QCOMPARE(roster->model()->index(1, 0).data().toString(), QString("RandomSelect"));
        QTest::mouseClick(h->find<QPushButton>(ctl::CharDown), Qt::LeftButton);
        // The slot and Zeta have changed places, and the selection went along with the moved row,
        // so a second press would move the same row further.
        QCOMPARE(roster->currentIndex().row(), 2);
        QTest::mouseClick(h->find<QPushButton>(ctl::SaveButton), Qt::LeftButton);
        std::string saved = test::ReadBytes(h->engine() / "data" / "select.def");
        // Two random slots follow Zeta: the one just moved to row 2 and the one the demo roster
        // had, now at row 3.
        QVERIFY(saved.find("zeta\\zeta.def,stages\\dojo.def;Zeta\r\nRandomSelect;RandomSelect\r\n"
                           "RandomSelect;RandomSelect\r\n") != std::string::npos);
    }

    // A double click on a row that is not selected opens the modify dialog at once: the
    // selection the press makes must not drop the press the double click belongs to.
    void doubleClickOnAnUnselectedRowModifiesIt() {
        h->find<QTabWidget>(ctl::MainPages)->setCurrentWidget(h->find(ctl::Select));
        auto* roster = h->find<QTableView>(ctl::RosterGrid);
        // Watches the model for as long as the test runs and reports broken model rules, such as
        // wrong row counts or signals, as test failures.
        QAbstractItemModelTester tester(roster->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The test depends on row 1 not being selected yet; otherwise the press would change no
        // selection.
        QCOMPARE(h->program().values().grid(ctl::RosterGrid).selected, 0);
        QString shown, name;
        QTimer::singleShot(0, this, [&] {
            // If no modal dialog is up, nothing is noted and the comparison of "shown" below fails
            // on an empty string.
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = d->objectName();
                if (auto* e = d->findChild<QLineEdit*>("EditNome")) name = e->text();
                // Ends the dialog's own event loop, without which the double click would not
                // return.
                d->reject();
            }
        });
        // Through the window, as the system delivers them: press, release, press, release,
        // the second press made a double click by its timing.
        QRect cell = roster->visualRect(roster->model()->index(1, 0));
        QWindow* window = h->window().windowHandle();
        // A widget has a window handle only once its native window exists.
        QVERIFY(window);
        // The event is sent to the top-level window, so the cell's centre is converted from the
        // viewport's coordinates to the window's.
        QPoint at = roster->viewport()->mapTo(&h->window(), cell.center());
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        QCOMPARE(shown, QString("TfAltChar"));
        QCOMPARE(name, QString("Zeta"));
        QCOMPARE(h->program().values().grid(ctl::RosterGrid).selected, 1);
    }

    // Every real roster, edited with the page's buttons: each comment line stays, and the
    // block above the first character stays above the first row.
    void realRostersKeepTheirCommentsThroughTheButtons() {
        auto corpus = test::CorpusDir();
        if (!corpus) QSKIP("no corpus");
        // Takes only lines that begin with ";" after trimming, not remarks behind an entry.
        // Latin-1 maps each byte to one character, so text in any code page compares byte for
        // byte. Sorting is for the one button that may move comments along with their rows.
        auto comments = [](const std::string& bytes, bool sorted) {
            QStringList out;
            for (const TextLine& line : ParseDocument(bytes).lines) {
                QString t = QString::fromLatin1(line.text.c_str()).trimmed();
                if (t.startsWith(';')) out << t;
            }
            if (sorted) out.sort();
            return out;
        };
        // Copies the texts into strings, so the result outlives the document. That matters below,
        // where the parsed save is a temporary.
        auto rowTexts = [](const formats::SelectDef& d) {
            std::vector<std::string> out;
            for (formats::RowId id : d.rows(formats::SelectList::Characters))
                out.emplace_back(d.rowText(id));
            return out;
        };
        // Each roster is copied over this file in the harness's installation, so the corpus itself
        // is only read.
        const fs::path file = h->engine() / "data" / "select.def";
        int seen = 0;
        for (const auto& e : fs::recursive_directory_iterator(*corpus)) {
            if (!e.is_regular_file() || e.path().filename() != "select.def") continue;
            ++seen;
            const std::string original = test::ReadBytes(e.path());
            const formats::SelectDef doc = formats::SelectDef::Parse(original);
            size_t above = 0;  // lines above the first character
            const auto& rows = doc.rows(formats::SelectList::Characters);
            // Compares addresses, not words: the first row is found as the same piece of the
            // document's text, so an equal line further up cannot be taken for it. With no
            // characters at all the count stays 0.
            while (!rows.empty() && above < doc.lineCount() &&
                   doc.lineText(above).data() != doc.rowText(rows[0]).data())
                ++above;
            for (const char* button : {"DelChar", "SortChar", "CharDown", "AddRandom"}) {
                // The original is written and loaded again for each button, so one button's edit
                // does not carry over to the next.
                test::WriteBytes(file, original);
                h->program().files().load(h->program(), ctl::Select);
                h->find<QTabWidget>(ctl::MainPages)->setCurrentWidget(h->find(ctl::Select));
                h->find<QTableView>(ctl::RosterGrid)->selectRow(0);
                QTest::mouseClick(h->find<QPushButton>(button), Qt::LeftButton);
                QTest::mouseClick(h->find<QPushButton>(ctl::SaveButton), Qt::LeftButton);
                const std::string saved = test::ReadBytes(file);
                const bool sorts = std::string(button) == "SortChar";
                // A reader sees exactly the edit: the same rows, byte for byte, with the first
                // gone, the first two swapped, one random slot more, or in another order.
                std::vector<std::string> want = rowTexts(doc),
                                         got = rowTexts(formats::SelectDef::Parse(saved));
                const std::string b = button;
                // An empty roster has nothing to delete, and a single row cannot move down. In
                // both cases the file is expected to keep its rows.
                if (b == "DelChar" && !want.empty()) want.erase(want.begin());
                if (b == "CharDown" && want.size() > 1) std::swap(want[0], want[1]);
                // A roster may have random slots of its own, so the new one can't be told by its
                // name. Each slot is taken out in turn until the rest equals the original: from
                // "randomselect, A, randomselect" against "A, randomselect", removing the first
                // one fits. If none fits, "got" stays one row too long and the check below fails.
                if (b == "AddRandom")
                    for (size_t i = 0; i < got.size(); ++i)
                        if (QString::fromStdString(got[i].substr(0, got[i].find(';')))
                                .trimmed()
                                .compare("randomselect", Qt::CaseInsensitive) == 0) {
                            std::vector<std::string> rest = got;
                            rest.erase(rest.begin() + static_cast<long>(i));
                            if (rest == want) {
                                got = rest;
                                break;
                            }
                        }
                // The order is not checked for sorting, only that no row is lost, added or
                // changed.
                if (sorts) {
                    std::sort(want.begin(), want.end());
                    std::sort(got.begin(), got.end());
                }
                QVERIFY2(got == want,
                         qPrintable(QString::fromStdString(e.path().string()) + " " + button));
                // Checked apart from the rows, because the row lists above do not contain comment
                // lines.
                QVERIFY2(comments(saved, sorts) == comments(original, sorts),
                         qPrintable(QString::fromStdString(e.path().string()) + " " + button));
                // The lines above the first character are as they were.
                const std::vector<TextLine> was = ParseDocument(original).lines,
                                            now = ParseDocument(saved).lines;
                // Runs for sorting too: whatever order the rows end up in, this block may not
                // move.
                for (size_t i = 0; i < above && i < was.size(); ++i)
                    QVERIFY2(i < now.size() && now[i].text == was[i].text,
                             qPrintable(QString::fromStdString(e.path().string()) + " " + button));
            }
        }
        // Without this, a corpus folder with no select.def in it would pass with nothing checked.
        QVERIFY(seen > 5);
    }

    void screenshotsOfTheTabs() {
        QString out = qEnvironmentVariable("QUARLEN_ARTIFACTS");
        if (out.isEmpty())
            out = QString::fromStdString((fs::temp_directory_path() / "quarlen-screens").string());
        QDir().mkpath(out);
        h->find<QTabWidget>(ctl::MainPages)->setCurrentWidget(h->find(ctl::Select));
        auto* tabs = h->find<QTabWidget>(ctl::SelectPages);
        QVERIFY(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            // Gives the newly shown tab time to lay out and paint before the window is grabbed.
            QTest::qWait(10);
            // save() returns false when the file can't be written, so an unusable output folder
            // fails the test.
            QVERIFY(
                h->window().grab().save(out + "/select-" + tabs->widget(i)->objectName() + ".png"));
        }
    }
};

QTEST_MAIN(SelectPageTest)
#include "select_page_test.moc"
