// The baseline of the start-up benchmark: a bare Qt window of the program's size, built and
// shown the way the program shows its own, and left once it is first painted when asked.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace {

class LeaveWhenPainted : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(794, 549);
    LeaveWhenPainted leave;
    if (qEnvironmentVariableIsSet("QUARLEN_QUIT_WHEN_SHOWN")) app.installEventFilter(&leave);
    window.show();
    return app.exec();
}
