// The baseline of the start-up benchmark: a bare Qt window of the program's size, built and
// shown the way the program shows its own, and left as soon as it is shown when asked.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(794, 549);
    window.show();
    if (qEnvironmentVariableIsSet("QUARLEN_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, [] { std::_Exit(0); });
    return app.exec();
}
