// Quarlen MUGEN Configuration: configures an installation of the MUGEN engine.
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <iostream>

#include "app/program.h"
#include "compose/check_command.h"
#include "compose/compose.h"
#include "gui/application.h"
#include "gui/command_line.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "gui/window_place.h"

int main(int argc, char** argv) {
    using namespace quarlen;
    // Help and version are answered before the toolkit looks for a display.
    const gui::CommandLine commandLine = gui::ParseCommandLine(gui::ArgumentsOf(argc, argv));
    if (commandLine.exitNow) return gui::Report(commandLine);
    // The check prints its report and ends, without a window or a display.
    if (!commandLine.checkFolder.isEmpty())
        return RunCheckCommand(commandLine.checkFolder.toLocal8Bit().toStdString(), std::cout,
                               std::cerr);

    QApplication app(argc, argv);
    gui::NameApplication();
    gui::QtPlatform platform;
    Program program(platform);
    ComposeProgram(program);
    gui::ApplyCommandLine(commandLine, program.state());
    gui::MainWindow window(program, platform);
    gui::RememberPlace(window);
    window.show();
    // For the start-up benchmark: leave as soon as the window is up and the start's work is
    // done, without tearing the window down (that is not part of starting).
    if (qEnvironmentVariableIsSet("QUARLEN_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, [] { std::_Exit(0); });
    return app.exec();
}
