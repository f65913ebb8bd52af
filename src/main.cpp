// Quarlen MUGEN Configuration: configures an installation of the MUGEN engine.
#include <QApplication>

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
    return app.exec();
}
