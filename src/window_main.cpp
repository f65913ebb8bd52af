// Quarlen MUGEN Configuration: configures an installation of the MUGEN engine.
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <iostream>

#include "app/program.h"
#include "app/settings_file.h"
#include "compose/check_command.h"
#include "compose/compose.h"
#include "gui/application.h"
#include "gui/command_line.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "gui/window_place.h"

namespace {

// For the start-up benchmark, which leaves without tearing the window down (that is not part
// of starting): once the window has first been painted (any widget of it, the window being
// covered by its page area).
class LeaveWhenPainted : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    using namespace quarlen;
    // Help and version are answered before the toolkit looks for a display.
    const gui::CommandLine commandLine = gui::ParseCommandLine(gui::ArgumentsOf(argc, argv));
    if (commandLine.exitNow) return gui::Report(commandLine);
    // The check prints its report and ends, without a window or a display.
    if (!commandLine.checkFolder.isEmpty())
        return RunCheckCommand(commandLine.checkFolder.toStdString(), std::cout, std::cerr);

    QApplication app(argc, argv);
    gui::NameApplication();
    gui::QtPlatform platform;
    Program program(platform);
    ComposeProgram(program);
    gui::ApplyCommandLine(commandLine, program.state());
    gui::MainWindow window(program, platform);
    // Beside the settings file the start will use.
    gui::RememberPlace(window, gui::PlaceFile(ChooseSettingsPath(program.state())));
    // For the start-up benchmark: QUARLEN_QUIT_WHEN_SHOWN=1 leaves once the window is first
    // painted, "loaded" once the start's work (the files read onto the pages) is done too.
    LeaveWhenPainted leave;
    const QByteArray quit = qgetenv("QUARLEN_QUIT_WHEN_SHOWN");
    if (quit == "loaded")
        window.whenStarted([] { std::_Exit(0); });
    else if (!quit.isEmpty())
        app.installEventFilter(&leave);
    window.show();
    return app.exec();
}
