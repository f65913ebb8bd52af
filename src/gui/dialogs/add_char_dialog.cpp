// TfAddChar ("Adicionar Character"): the entry being added; what its buttons do is the
// core's.
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "gui/dialogs/roster_dialogs.h"
#include "gui/form_builder.h"
#include "gui/page_context.h"
#include "roster/add_char.h"

namespace quarlen::gui {

namespace {

// The decorative picture: a small fighter's silhouette.
QPixmap Figure() {
    QPixmap pm(72, 96);
    // A new pixmap holds undefined pixels, so it is cleared before the first stroke; being
    // transparent, it lets the dialog's background show.
    pm.fill(Qt::transparent);
    QPainter g(&pm);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 90), 7, Qt::SolidLine, Qt::RoundCap));
    g.setBrush(QColor(60, 60, 90));
    // Radius 9 plus half of the 7 wide pen reaches from about y 1.5 to 26.5, so the head touches
    // the body, which starts at 26. The coordinates are fixed to the 72 by 96 canvas.
    g.drawEllipse(QPoint(36, 14), 9, 9);
    g.drawLine(36, 26, 36, 58);  // body
    g.drawLine(36, 34, 62, 26);  // punching arm
    g.drawLine(36, 36, 16, 46);
    g.drawLine(36, 58, 20, 90);  // legs
    g.drawLine(36, 58, 54, 88);
    return pm;
}

QPushButton* SmallButton(QWidget* parent, ControlId name) {
    QPushButton* b = makeButton(parent, name);
    b->setFixedWidth(28);
    return b;
}

}  // namespace

// Serves both character dialogs: `nameList` picks the set of control ids and makes the name a
// combo box instead of an edit field. Grid column 0 has the labels, 1 the fields, 2 and 3 the
// small buttons; the name and path rows have no buttons and stretch over columns 1 to 3.
void BuildCharDialogFields(QDialog* dialog, bool nameList) {
    const roster::CharDialogIds& ids =
        nameList ? roster::kAddCharDialog : roster::kModifyCharDialog;
    auto* outer = new QVBoxLayout(dialog);
    auto* top = new QHBoxLayout();
    outer->addLayout(top);

    QLabel* image = makeLabel(dialog, ids.picture);
    image->setPixmap(Figure());
    image->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    top->addWidget(image);

    auto* grid = new QGridLayout();
    top->addLayout(grid, 1);
    // The index is both the label and the grid row, so ids.labels must keep the order of the rows
    // below: name, stage, order, path, music. Row 5, the check box, has no label here.
    for (int r = 0; r < 5; ++r) grid->addWidget(makeLabel(dialog, ids.labels[r]), r, 0);
    if (nameList) {
        QComboBox* names = makeCombo(dialog, ids.name, true);
        // By default an editable combo box adds typed text to its list on Enter; this keeps the
        // list as it was filled.
        names->setInsertPolicy(QComboBox::NoInsert);
        grid->addWidget(names, 0, 1, 1, 3);
    } else {
        grid->addWidget(makeEdit(dialog, ids.name), 0, 1, 1, 3);
    }
    grid->addWidget(makeEdit(dialog, ids.stage), 1, 1);
    grid->addWidget(SmallButton(dialog, ids.stageBrowse), 1, 2);
    grid->addWidget(SmallButton(dialog, ids.stageClear), 1, 3);
    QLineEdit* order = makeEdit(dialog, ids.order);
    order->setMaximumWidth(60);
    grid->addWidget(order, 2, 1);
    grid->addWidget(makeEdit(dialog, ids.path), 3, 1, 1, 3);
    grid->addWidget(makeEdit(dialog, ids.music), 4, 1);
    grid->addWidget(SmallButton(dialog, ids.musicBrowse), 4, 2);
    grid->addWidget(SmallButton(dialog, ids.musicClear), 4, 3);
    grid->addWidget(makeCheck(dialog, ids.includeStage), 5, 1);
    grid->setColumnMinimumWidth(1, 260);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    QPushButton* ok = makeButton(dialog, ids.ok);
    ok->setIcon(dialog->style()->standardIcon(QStyle::SP_DialogOkButton));
    ok->setAutoDefault(true);
    // Enter in one of the fields presses OK.
    ok->setDefault(true);
    QPushButton* cancel = makeButton(dialog, ids.cancel);
    cancel->setIcon(dialog->style()->standardIcon(QStyle::SP_DialogCancelButton));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
}

namespace {

// The OK button has the focus whenever the dialog shows.
class CharDialog : public QDialog {
  public:
    CharDialog(QWidget* parent, bool nameList) : QDialog(parent) {
        setModal(true);
        BuildCharDialogFields(this, nameList);
    }

  protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        // Found by object name, so the OK id of both dialogs must map to "BitBtn1"; otherwise the
        // result is null and the focus is left alone. It is set on every show because a dialog
        // shown again would return to the widget focused last.
        if (auto* ok = findChild<QPushButton*>(QStringLiteral("BitBtn1"))) ok->setFocus();
    }
};

}  // namespace

// The parent owns the dialog. TfAltChar is made here too, with `nameList` false.
QDialog* MakeCharDialog(QWidget* parent, bool nameList) {
    return new CharDialog(parent, nameList);
}

void BuildAddCharDialog(PageContext& ctx) {
    ctx.registerDialog("TfAddChar", MakeCharDialog(ctx.window, true));
}

}  // namespace quarlen::gui
