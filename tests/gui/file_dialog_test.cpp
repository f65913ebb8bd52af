// The file dialog as a player meets it: Qt's own buttons in the language the window
// speaks, titled for the use at hand, opening in the folder that use asks for, else in the
// engine folder.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtTest>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "test_support.h"
#include "window_harness.h"

using namespace quarlen;

class FileDialogTest : public QObject {
    Q_OBJECT

    struct Shown {
        QString title, folder;
        QStringList buttons;
    };

    // Runs `open` and reads the file dialog it shows, then cancels it.
    Shown showing(const std::function<void()>& open) {
        Shown shown;
        QTimer::singleShot(100, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            shown.title = dialog->windowTitle();
            shown.folder = QDir(dialog->directory()).canonicalPath();
            for (auto* box : dialog->findChildren<QDialogButtonBox*>())
                for (QAbstractButton* b : box->buttons()) shown.buttons << test::Plain(b->text());
            dialog->reject();
        });
        open();
        return shown;
    }

  private slots:
    void speaksTheWindowsLanguageAndOpensWhereItShould() {
        test::WindowHarness h;
        const QString engine = QDir(QString::fromStdString(h.engine().string())).canonicalPath();
        struct Case {
            int set;
            const char* title;
            const char* open;
            const char* cancel;
        } cases[] = {
            {0, "Ajouter une scène", "Ouvrir", "Annuler"},
            {1, "Add Stage", "Open", "Cancel"},
            {2, "Adicionar cenário", "Abrir", "Cancelar"},
        };
        for (const Case& c : cases) {
            h.program().guard(
                [&] { h.program().values().setIndex(ctl::LanguageChoice, c.set, Origin::User); });
            Shown shown = showing([&] { h.program().fire(ctl::AddStage, Event::Click); });
            QCOMPARE(shown.title, QString::fromUtf8(c.title));
            QCOMPARE(shown.folder, engine + "/stages");
            QVERIFY2(shown.buttons.contains(QString::fromUtf8(c.open)),
                     qPrintable(shown.buttons.join(",")));
            QVERIFY2(shown.buttons.contains(QString::fromUtf8(c.cancel)),
                     qPrintable(shown.buttons.join(",")));
        }
        // A use with no folder of its own opens the engine folder, under its own title.
        Shown shown = showing([&] {
            h.platform().openFile(OpenDialogState{"Locate Mugen", "", "mugen.exe|mugen.exe", ""});
        });
        QCOMPARE(shown.title, QString("Locate Mugen"));
        QCOMPARE(shown.folder, engine);
    }
};

QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
