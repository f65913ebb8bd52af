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

#include "gui/dialogs/roster_dialogs.h"
#include "gui/form_builder.h"
#include "gui/page_context.h"

namespace quarlen::gui {

namespace {

QLabel* Line(QDialog* d, const char* name, bool darkRed) {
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

QPushButton* Button(QDialog* d, const char* name, QStyle::StandardPixmap icon, bool isDefault) {
    QPushButton* b = makeButton(d, name);
    b->setIcon(d->style()->standardIcon(icon));
    b->setAutoDefault(isDefault);
    b->setDefault(isDefault);
    return b;
}

// Two centred lines above a row of buttons.
QDialog* Warning(QWidget* parent, QHBoxLayout*& buttons) {
    auto* d = new QDialog(parent);
    d->setModal(true);
    d->setMinimumWidth(380);
    auto* col = new QVBoxLayout(d);
    col->addWidget(Line(d, "Label1", true));
    col->addWidget(Line(d, "Label2", false));
    buttons = new QHBoxLayout();
    buttons->addStretch(1);
    col->addLayout(buttons);
    return d;
}

QDialog* CancelOnly(QWidget* parent) {
    QHBoxLayout* buttons = nullptr;
    QDialog* d = Warning(parent, buttons);
    buttons->addWidget(Button(d, "BitBtn1", QStyle::SP_DialogCancelButton, true));
    buttons->addStretch(1);
    return d;
}

}  // namespace

void BuildWarningDialogs(PageContext& ctx) {
    ctx.registerDialog("TfDlgErroChar", CancelOnly(ctx.window));

    QHBoxLayout* buttons = nullptr;
    QDialog* stage = Warning(ctx.window, buttons);
    buttons->addWidget(Button(stage, "BitBtn1", QStyle::SP_BrowserReload, true));
    buttons->addWidget(Button(stage, "BitBtn2", QStyle::SP_DialogCancelButton, false));
    buttons->addStretch(1);
    // Holds the repaired text; never shown.
    QPlainTextEdit* memo = makeMemo(stage, "Memo1");
    memo->setReadOnly(true);
    memo->hide();
    ctx.registerDialog("TfDlgErroStage", stage);

    ctx.registerDialog("TfDlgErroPasta", CancelOnly(ctx.window));
}

}  // namespace quarlen::gui
