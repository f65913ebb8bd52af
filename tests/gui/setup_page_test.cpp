// The Setup page in the real window, offscreen: every key of mugen.cfg has its field under
// its label on its sub-page, a changed value is saved and read back, and the joystick
// dialog captures a click on one of its buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "app/controls/app.h"
#include "app/controls/setup.h"
#include "gui/qt_text.h"
#include "platform/files.h"
#include "setup/cfg_table.h"
#include "setup/joystick_capture.h"
#include "test_support.h"
#include "window_harness.h"

using namespace quarlen;
namespace fs = std::filesystem;

// Holds the harness that every test drives the window through. QtTest calls init before and
// cleanup after each test slot, so each test gets a newly built window and form values, even when
// a QVERIFY has returned early from the one before.
class SetupPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowHarness> h;

    fs::path cfg() const { return h->engine() / "data" / "mugen.cfg"; }
    std::string cfgText() const { return test::ReadBytes(cfg()); }

  private slots:
    void init() { h = std::make_unique<test::WindowHarness>(); }
    void cleanup() { h.reset(); }

    void everyFieldSitsUnderItsLabelOnItsSubPage() {
        auto* tabs = h->find<QTabWidget>(ctl::SetupPages);
        QVERIFY(tabs);
        QStringList names;
        for (int i = 0; i < tabs->count(); ++i) names << tabs->widget(i)->objectName();
        // The order is checked as well as the names, since index 9 below has to be the Keys page.
        QCOMPARE(names, QStringList({"Options", "Rules", "Config", "Debug", "Video", "Sound",
                                     "Misc", "Arcade", "Input", "Keys"}));
        QCOMPARE(test::Plain(tabs->tabText(9)), QString("Touches / Joystick"));
        for (const CfgRow& r : CfgRows()) {
            // Rows without a control have nothing to look up; a row with a control but no label
            // still has its field checked before the loop moves on.
            if (r.control.empty()) continue;
            QWidget* page = h->find(r.page);
            QVERIFY(page);
            // The search starts at the row's own page, so a field placed on another sub-page is
            // not found and the test fails.
            auto* field = page->findChild<QWidget*>(QString::fromStdString(r.control));
            QVERIFY2(field, r.control.c_str());
            if (r.labelName.empty()) continue;
            auto* label = page->findChild<QLabel*>(QString::fromStdString(r.labelName));
            QVERIFY2(label, r.labelName.c_str());
            // The expected text is the program's stored caption put through captionToQ, so this
            // checks that widget and value agree, not a particular wording.
            QCOMPARE(label->text(),
                     gui::captionToQ(h->program().values().text(ControlId(r.labelName))));
        }
        QCOMPARE(h->find<QLineEdit>(ctl::EditOptLife)->text(), QString("100"));
        QCOMPARE(h->find<QComboBox>(ctl::ComboVidRes)->currentText(), QString("640x480"));
        QVERIFY(h->find<QLineEdit>(ctl::EditOptMotif)->isReadOnly());
        QCOMPARE(test::Plain(h->find<QPushButton>(ctl::P1JOYSTART)->text()), QString("13"));
    }

    void changedValuesAreSavedAndReadBack() {
        auto* tabs = h->find<QTabWidget>(ctl::SetupPages);
        h->find<QTabWidget>(ctl::MainPages)->setCurrentWidget(h->find(ctl::Setup));
        tabs->setCurrentWidget(h->find(ctl::Options));
        auto* life = h->find<QLineEdit>(ctl::EditOptLife);
        life->clear();
        QTest::keyClicks(life, "250");
        QCOMPARE(h->program().values().text(ctl::EditOptLife), std::string("250"));

        tabs->setCurrentWidget(h->find(ctl::Video));
        auto* res = h->find<QComboBox>(ctl::ComboVidRes);
        // Setting the index from code does not send activated, hence the emit that follows. Entry
        // 3 has to put 800 in the width field and, once saved, 800 and 600 in the file.
        res->setCurrentIndex(3);
        emit res->activated(3);  // what a user's choice sends
        QCOMPARE(h->find<QLineEdit>(ctl::EditVidResW)->text(), QString("800"));

        QTest::mouseClick(h->find<QPushButton>(ctl::SaveButton), Qt::LeftButton);
        std::string saved = cfgText();
        // The line ends on both sides make this match a whole line: LIFE=2500 would not pass. The
        // next search also needs HEIGHT directly after WIDTH.
        QVERIFY(saved.find("\r\nLIFE=250\r\n") != std::string::npos);
        QVERIFY(saved.find("\r\nWIDTH=800\r\nHEIGHT=600\r\n") != std::string::npos);

        // The value is overwritten with 1 first, so that the 250 seen afterwards can only have
        // come from the file.
        h->program().values().setText(ctl::EditOptLife, "1");
        h->program().files().load(h->program(), ctl::Setup);
        QCOMPARE(life->text(), QString("250"));
    }

    void joystickDialogCapturesItsButton() {
        QDialog* dlg = h->platform().dialog(ctl::JoystickDialog.str());
        QVERIFY(dlg);
        QCOMPARE(dlg->size(), QSize(kJoyDialogWidth, kJoyDialogHeight));
        QCOMPARE(dlg->windowTitle(), QString("Joystick PC"));
        // Scheduled before the click that opens the dialog, because that click does not return
        // until the dialog is closed. The caption expected afterwards is 10, not the 6 in the
        // button's object name.
        QTimer::singleShot(30, dlg, [dlg] {
            QTest::mouseClick(dlg->findChild<QPushButton*>("Button6"), Qt::LeftButton);
        });
        QTest::mouseClick(h->find<QPushButton>(ctl::P2JOYC), Qt::LeftButton);
        QCOMPARE(test::Plain(h->find<QPushButton>(ctl::P2JOYC)->text()), QString("10"));
        QVERIFY(!dlg->isVisible());

        // Closed by its close box: the caption stays.
        QTimer::singleShot(30, dlg, [dlg] { dlg->reject(); });
        QTest::mouseClick(h->find<QPushButton>(ctl::P2JOYB), Qt::LeftButton);
        QCOMPARE(test::Plain(h->find<QPushButton>(ctl::P2JOYB)->text()), QString("6"));
    }

    // Compares no pictures: it fails only when an image cannot be saved.
    void screenshotOfEverySubPage() {
        const char* env = std::getenv("QUARLEN_ARTIFACTS");
        QString out =
            env ? QString(env)
                : QString::fromStdString((fs::temp_directory_path() / "quarlen-screens").string());
        QDir().mkpath(out);
        h->find<QTabWidget>(ctl::MainPages)->setCurrentWidget(h->find(ctl::Setup));
        auto* tabs = h->find<QTabWidget>(ctl::SetupPages);
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QTest::qWait(10);
            QImage shot = h->window().grab().toImage();
            // Named by object name because a caption may hold a slash: tab 9, "Touches /
            // Joystick", becomes setup-Keys.png.
            QVERIFY(shot.save(out + "/setup-" + tabs->widget(i)->objectName() + ".png"));
        }
    }
};

QTEST_MAIN(SetupPageTest)
#include "setup_page_test.moc"
