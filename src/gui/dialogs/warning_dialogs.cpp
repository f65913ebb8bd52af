// The warnings: a character outside the characters folder (TfDlgErroPasta), an incompatible
// character (TfDlgErroChar) and an incompatible stage with its repair (TfDlgErroStage).
#include <QDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/controls/roster.h"
#include "gui/dialogs/roster_dialogs.h"
#include "gui/form_builder.h"
#include "gui/page_context.h"

namespace quarlen::gui {

namespace {

// The font and palette are copied, changed and set back, so what is not touched here still comes
// from the label's own style. `darkRed` sets the warning's first line apart from the message under
// it.
QLabel* Line(QDialog* d, ControlId name, bool darkRed) {
    QLabel* l = makeLabel(d, name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    if (darkRed) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
        l->setPalette(pal);
    }
    return l;
}

// makeButton turns auto-default off, so both flags are set again here from `isDefault`.
// Keyboard::addWindow later turns auto-default on for the buttons of a dialog, which leaves the
// default flag as the lasting difference between them.
QPushButton* Button(QDialog* d, ControlId name, QStyle::StandardPixmap icon, bool isDefault) {
    QPushButton* b = makeButton(d, name);
    b->setIcon(d->style()->standardIcon(icon));
    b->setAutoDefault(isDefault);
    b->setDefault(isDefault);
    return b;
}

// Two centred lines above a row of buttons.
QDialog* Warning(QWidget* parent, ControlId line1, ControlId line2, QHBoxLayout*& buttons) {
    auto* d = new QDialog(parent);
    d->setModal(true);
    d->setMinimumWidth(380);
    auto* col = new QVBoxLayout(d);
    col->addWidget(Line(d, line1, true));
    col->addWidget(Line(d, line2, false));
    buttons = new QHBoxLayout();
    // Half of the centring: the caller adds its buttons and then a second stretch. Without that
    // one the buttons would sit at the right edge.
    buttons->addStretch(1);
    col->addLayout(buttons);
    return d;
}

// The single button is the default one, so Enter presses it.
QDialog* CancelOnly(QWidget* parent, ControlId line1, ControlId line2, ControlId cancel) {
    QHBoxLayout* buttons = nullptr;
    QDialog* d = Warning(parent, line1, line2, buttons);
    buttons->addWidget(Button(d, cancel, QStyle::SP_DialogCancelButton, true));
    buttons->addStretch(1);
    return d;
}

}  // namespace

void BuildWarningDialogs(PageContext& ctx) {
    ctx.registerDialog("TfDlgErroChar", CancelOnly(ctx.window, ctl::CharErrorWarning,
                                                   ctl::CharErrorMessage, ctl::CharErrorCancel));

    QHBoxLayout* buttons = nullptr;
    QDialog* stage = Warning(ctx.window, ctl::StageRepairWarning, ctl::StageRepairMessage, buttons);
    // The repair is the default here, not the cancel button, so Enter starts it.
    buttons->addWidget(Button(stage, ctl::StageRepairFix, QStyle::SP_BrowserReload, true));
    buttons->addWidget(Button(stage, ctl::StageRepairCancel, QStyle::SP_DialogCancelButton, false));
    buttons->addStretch(1);
    // Holds the repaired text; never shown.
    QPlainTextEdit* memo = makeMemo(stage, ctl::StageRepairText);
    memo->setReadOnly(true);
    // The memo is in no layout and would lie over the dialog's corner if shown. An explicit hide()
    // also keeps it hidden when the dialog itself is shown.
    memo->hide();
    ctx.registerDialog("TfDlgErroStage", stage);

    ctx.registerDialog("TfDlgErroPasta",
                       CancelOnly(ctx.window, ctl::FolderErrorWarning, ctl::FolderErrorMessage,
                                  ctl::FolderErrorCancel));
}

}  // namespace quarlen::gui
