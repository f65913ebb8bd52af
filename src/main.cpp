// Quarlen MUGEN Configuration: configures an installation of the MUGEN engine.
#include <QApplication>
#include <QTimer>

#include "app/program.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarlen Mugen Config "));
    quarlen::gui::QtPlatform platform;
    quarlen::Program program(platform);
    quarlen::gui::MainWindow window(program, platform);
    window.show();
    // For the start-up benchmark: leave as soon as the window is up, the work of the start
    // done.
    if (qEnvironmentVariableIsSet("QUARLEN_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
