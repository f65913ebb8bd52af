// The roster's dialogs in the real window, offscreen: a character and a stage of the demo
// installation are added through their dialogs, the unquoted stage is repaired, and the
// automatic search runs.
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "platform/files.h"
#include "roster/roster_insert.h"
#include "test_support.h"
#include "text/encoding.h"
#include "window_harness.h"

using namespace quarlen;
namespace fs = std::filesystem;

// Works the dialogs by nesting: a step list is queued first, then a button of the main window is
// clicked, and the queued steps press the dialog's own buttons from inside that click. The file a
// dialog would ask for is put into the platform's answers before the click. Once the click
// returns, the results are read from the program's grids and, for the stage, from the file on
// disk. The queued steps have to close the dialog, since the click waits for it.
class RosterDialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowHarness> h;

    std::string file(const std::string& rel) const {
        return ProgramPath((h->engine() / rel).string());
    }
    QDialog* dialog(const char* name) { return h->platform().dialog(name); }
    // Null means either that the dialog is missing or that it has no child with that name and of
    // type T, so the lookup checks the widget's class too.
    template <class T>
    T* in(const char* dialogName, const char* child) {
        QDialog* d = dialog(dialogName);
        return d ? d->findChild<T*>(child) : nullptr;
    }
    // Runs `steps` once the next modal dialog is showing.
    void whenShown(std::function<void()> steps) { QTimer::singleShot(0, this, std::move(steps)); }
    // For a button that opens a modal dialog this returns only when the dialog is closed. Steps
    // given to whenShown before it have run by then, which is why they can capture a test's locals
    // by reference.
    void click(const char* name) {
        QTest::mouseClick(h->window().findChild<QPushButton*>(name), Qt::LeftButton);
    }

  private slots:
    void init() { h = std::make_unique<test::WindowHarness>(); }
    // Qt Test calls this after a failed test as well, so the next test starts from a new window.
    void cleanup() { h.reset(); }

    // Titles follow the caption set in use.
    void dialogsExistWithTheirTitles() {
        for (const char* name : {"TfAddChar", "TfAltChar", "TfDlgErroChar", "TfDlgErroStage",
                                 "TfDlgErroPasta", "TfAutoSearch"}) {
            QDialog* d = dialog(name);
            // The name is the failure message, as the loop would otherwise not tell which dialog
            // was missing.
            QVERIFY2(d, name);
            QVERIFY(!d->windowTitle().isEmpty());
            QCOMPARE(
                d->windowTitle(),
                QString::fromStdString(Cp1252ToUtf8(h->program().values().text(ControlId(name)))));
        }
        QVERIFY(in<QComboBox>("TfAddChar", "EditComboNome")->isEditable());
        QVERIFY(in<QLineEdit>("TfAddChar", "EditStage")->isReadOnly());
        QVERIFY(in<QLineEdit>("TfAltChar", "EditNome"));
        // Compared with fixed text, unlike the titles above, which are compared with the program's
        // own values.
        QCOMPARE(test::Plain(in<QPushButton>("TfDlgErroStage", "BitBtn1")->text()),
                 QString("Corriger"));
    }

    void screenshotOfEveryDialog() {
        QString out = qEnvironmentVariable("QUARLEN_ARTIFACTS");
        // An empty variable counts as unset, and the pictures then go to the temporary folder.
        if (out.isEmpty())
            out = QString::fromStdString((fs::temp_directory_path() / "quarlen-screens").string());
        QDir().mkpath(out);
        for (const char* name : {"TfAddChar", "TfAltChar", "TfDlgErroChar", "TfDlgErroStage",
                                 "TfDlgErroPasta", "TfAutoSearch"}) {
            QDialog* d = dialog(name);
            // show() does not block as a modal run would. The short wait lets layout and painting
            // happen before the grab.
            d->show();
            QTest::qWait(10);
            QImage shot = d->grab().toImage();
            d->hide();
            QVERIFY(!shot.isNull());
            QVERIFY(shot.save(out + "/dialog-" + name + ".png"));
        }
    }

    void addCharacterThroughItsDialog() {
        h->platform().fileAnswers = {file("chars/ryo/ryo.def")};
        QStringList names;
        whenShown([&] {
            auto* box = in<QComboBox>("TfAddChar", "EditComboNome");
            for (int i = 0; i < box->count(); ++i) names << box->itemText(i);
            // The current text goes in after the items, so a box with two names gives three
            // entries: "Ryo", "Ryo Sakazaki", then the chosen "Ryo Sakazaki".
            names << box->currentText();
            QTest::mouseClick(in<QPushButton>("TfAddChar", "BitBtn1"), Qt::LeftButton);
        });
        click("AddChar");
        QCOMPARE(names, QStringList({"Ryo", "Ryo Sakazaki", "Ryo Sakazaki"}));
        const Grid& g = h->program().values().grid(ctl::RosterGrid);
        QCOMPARE(g.rowCount(), 4);
        // The picked file was a full path; the roster keeps it relative to chars, with a
        // backslash.
        QCOMPARE(QString::fromStdString(g.cell(roster::ColPath, 0)), QString("ryo\\ryo.def"));
    }

    void repairTheUnquotedStage() {
        h->platform().fileAnswers = {file("stages/street.def")};
        whenShown([&] {
            QTest::mouseClick(in<QPushButton>("TfDlgErroStage", "BitBtn1"), Qt::LeftButton);
        });
        click("AddStage");
        const Grid& g = h->program().values().grid(ctl::StageGrid);
        QCOMPARE(g.rowCount(), 3);
        QCOMPARE(QString::fromStdString(g.cell(roster::StageColName, 0)), QString("Night Street"));
        // The repair changes the stage file itself, so the bytes are checked, quotes and CRLF
        // included.
        QVERIFY(test::ReadBytes(h->engine() / "stages" / "street.def")
                    .find("NAME = \"Night Street\"\r\n") != std::string::npos);
    }

    void automaticSearch() {
        // -1 tells steps that did not run from a search that listed nothing, which would give 0.
        int listed = -1;
        whenShown([&] {
            // The list is read on the next lines, so the search has to be finished when this click
            // returns.
            QTest::mouseClick(in<QPushButton>("TfAutoSearch", "BitBtn4"), Qt::LeftButton);
            auto* list = in<QListWidget>("TfAutoSearch", "ListChars");
            listed = list->count();
            // kfm and zeta are in the roster already ("kfm" names kfm\kfm.def): only ryo is
            // new, and it stays marked.
            // Shown as on disk: the whole path with "/", each name in its own letter case.
            QCOMPARE(
                list->item(0)->text(),
                QString::fromStdString(test::Shown((h->engine() / "chars/ryo/ryo.def").string())));
            QCOMPARE(list->item(0)->checkState(), Qt::Checked);
            QTest::mouseClick(in<QPushButton>("TfAutoSearch", "BitBtn1"), Qt::LeftButton);
        });
        click("BitBtn31");
        QCOMPARE(listed, 1);
        const Grid& g = h->program().values().grid(ctl::RosterGrid);
        QCOMPARE(g.rowCount(), 4);
        QCOMPARE(QString::fromStdString(g.cell(roster::ColPath, 0)), QString("ryo\\ryo.def"));

        // "Personagem" is the adding by hand again: it shows its dialog.
        bool byHand = false;
        h->platform().fileAnswers = {file("chars/ryo/ryo.def")};
        whenShown([&] {
            // Noted while the dialog is open, because it is closed again when the click on
            // "AddChar" returns.
            byHand = dialog("TfAddChar")->isVisible();
            QTest::mouseClick(in<QPushButton>("TfAddChar", "BitBtn2"), Qt::LeftButton);
        });
        click("AddChar");
        QVERIFY(byHand);
        // BitBtn2 left the dialog without adding, so the roster still has the 4 rows from the
        // search.
        QCOMPARE(h->program().values().grid(ctl::RosterGrid).rowCount(), 4);
    }
};

QTEST_MAIN(RosterDialogsTest)
#include "roster_dialogs_test.moc"
