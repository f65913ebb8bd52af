// The command line: what it prints and when the program ends without a window, and the
// settings file and engine folder it hands to the program.
#include "gui/command_line.h"

#include <QtTest>

#include "app/program.h"
#include "platform/files.h"
#include "test_support.h"

using namespace quarlen;

// Feeds argument lists to ParseCommandLine and checks the CommandLine that comes back. Either
// exitNow is set, with an exit code and a text to show, or the run goes on with the folders and
// settings it read. The data table covers the first outcome through one shared test body, and
// separate slots cover the second. One slot goes a step further and passes the parsed result to
// ApplyCommandLine, which fills a ProgramState.
class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    void answersWithoutAWindow_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");  // a text the output holds
        QTest::newRow("version") << QStringList{"--version"} << 0 << "quarlen-mugen-config ";
        QTest::newRow("-v") << QStringList{"-v"} << 0 << "quarlen-mugen-config ";
        QTest::newRow("help") << QStringList{"--help"} << 0
                              << "Usage: quarlen-mugen-config [options] [engine-folder]";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "--settings <FILE>";
        QTest::newRow("unknown") << QStringList{"--frobnicate"} << 2 << "frobnicate";
        QTest::newRow("two folders") << QStringList{"a", "b"} << 2 << "a b";
        QTest::newRow("settings without file") << QStringList{"--settings"} << 2 << "settings";
        QTest::newRow("check without folder") << QStringList{"--check"} << 2 << "check";
        QTest::newRow("check and a folder") << QStringList{"--check", "a", "b"} << 2 << "b";
    }
    void answersWithoutAWindow() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        gui::CommandLine cl = gui::ParseCommandLine(QStringList{"quarlen-mugen-config"} + args);
        QVERIFY(cl.exitNow);
        QCOMPARE(cl.exitCode, exitCode);
        // Code 0 must answer in output and code 2 in errorOutput, so "--frobnicate" fails here if
        // its message lands in output.
        QString shown = exitCode == 0 ? cl.output : cl.errorOutput;
        QVERIFY2(shown.contains(output), qPrintable(shown));
    }

    void versionIsThreeNumbers() {
        QVERIFY(QRegularExpression("^quarlen-mugen-config \\d+\\.\\d+\\.\\d+$")
                    .match(gui::VersionText())
                    .hasMatch());
    }

    // The toolkit's own options are not the program's mistakes; what follows them is ours.
    void toolkitOptionsAreLeftToTheToolkit() {
        // "-platform" takes the next argument as its value, "--style=fusion" carries its own and
        // "-reverse" has none. Were "offscreen" left behind, it would count as a second folder and
        // set exitNow.
        gui::CommandLine cl = gui::ParseCommandLine(
            {"prog", "-platform", "offscreen", "--style=fusion", "-reverse", "/games/mugen"});
        QVERIFY(!cl.exitNow);
        QCOMPARE(cl.engineFolder, QString("/games/mugen"));
        // After "--" nothing is an option any more, so "-style" must stay in the list.
        QCOMPARE(gui::WithoutToolkitOptions({"prog", "--", "-style"}),
                 QStringList({"prog", "--", "-style"}));
    }

    void checkNamesItsFolder() {
        gui::CommandLine cl = gui::ParseCommandLine({"prog", "--check", "/games/mugen"});
        QVERIFY(!cl.exitNow);
        QCOMPARE(cl.checkFolder, QString("/games/mugen"));
        QVERIFY(cl.engineFolder.isEmpty());
    }

    void settingsAndEngineFolderReachTheProgram() {
        test::TempDir dir;
        // The working folder has to change before ApplyCommandLine runs, because the expected
        // paths start from it.
        test::ChangeDir cwd(dir.path());
        gui::CommandLine cl = gui::ParseCommandLine({"prog", "--settings", "my.cfg", "jogé/mugen"});
        QVERIFY(!cl.exitNow);
        ProgramState state;
        gui::ApplyCommandLine(cl, state);
        // Relative names are taken from the working folder, in the program's path form.
        QCOMPARE(state.SettingsOption, ProgramPath(dir.path().string()) + "\\my.cfg");
        // The "é" arrives as the single byte E9, and a folder ends in a backslash where the
        // settings file does not.
        QCOMPARE(state.EngineFolderOption, ProgramPath(dir.path().string()) + "\\jog\xE9\\mugen\\");
    }
};

// Parsing needs no widgets, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
