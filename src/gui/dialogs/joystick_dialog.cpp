// TfJoystick: seven buttons and Timer1, which polls the joystick every millisecond while
// the dialog is shown. What a tick or a click does is the core's.
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include "app/program.h"
#include "gui/form_builder.h"
#include "gui/page_context.h"
#include "gui/pages/pages.h"
#include "setup/joystick_capture.h"

namespace quarlen::gui {

namespace {

class JoystickDialog : public QDialog {
  public:
    JoystickDialog(Program& program, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
          program_(program),
          timer_(new QTimer(this)) {
        // The controls below have fixed pixel positions and no layout, so a different size would
        // not rearrange them.
        setFixedSize(kJoyDialogWidth, kJoyDialogHeight);
        for (const JoyDialogButton& b : JoyDialogButtons()) {
            auto* button = makeButton(this, ControlId(b.name));
            button->setGeometry(b.x, b.y, b.width, b.height);
        }
        auto* missing = makeLabel(this, ctl::JoystickMissing);
        // Leaves 4 pixels free on each side and covers y 183 to 205.
        missing->setGeometry(4, 183, kJoyDialogWidth - 8, 22);
        missing->setAlignment(Qt::AlignCenter);
        missing->setWordWrap(true);
        timer_->setObjectName(objectNameOf(ctl::JoystickPoll));
        timer_->setInterval(kJoyTimerMs);
        connect(timer_, &QTimer::timeout, this, [this] {
            // The control's state is read at each tick, so disabling JoystickPoll in the values
            // silences the polling although the QTimer keeps running.
            if (program_.values().get(ctl::JoystickPoll).enabled)
                program_.fire(ctl::JoystickPoll, Event::Timer);
        });
    }

  protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        // Centres the dialog on every show, in the screen area left free by taskbars; with no
        // screen it stays where it is. frameGeometry counts the title bar in.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        timer_->start();
    }
    // Closing hides the dialog as well, so no tick reaches the core until the next show starts the
    // timer again.
    void hideEvent(QHideEvent* e) override {
        timer_->stop();
        QDialog::hideEvent(e);
    }

  private:
    Program& program_;
    QTimer* timer_;
};

}  // namespace

void BuildJoystickDialog(PageContext& ctx) {
    auto* dialog = new JoystickDialog(ctx.program, ctx.window);
    // Registered under the control's own name, and owned by the window.
    ctx.registerDialog(ctl::JoystickDialog.str(), dialog);
}

}  // namespace quarlen::gui
