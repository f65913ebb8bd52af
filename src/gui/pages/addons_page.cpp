// The Addons tab: the addon list, its two button panels and the hint labels.
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "app/addons.h"
#include "gui/form_builder.h"
#include "gui/page_context.h"
#include "gui/pages/pages.h"

namespace quarlen::gui {

namespace {

// Both panels draw on the one table AddonButtons(): each entry goes to the panel it names, in
// table order, and a panel that no entry names comes out as an empty frame.
QFrame* buttonPanel(QWidget* parent, const std::string& panel) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromStdString(panel));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(frame);
    for (const AddonButton& b : AddonButtons())
        if (panel == b.panel) row->addWidget(makeButton(frame, ControlId(b.button)));
    return frame;
}

}  // namespace

void BuildAddonsPage(PageContext& ctx) {
    QWidget* tab = ctx.tab("Addons");
    auto* row = new QHBoxLayout(tab);

    QTableView* list = makeGrid(tab, ctl::AddonGrid);
    list->horizontalHeader()->setVisible(false);
    // The last column takes up the spare width even while the header is hidden, so the list has no
    // blank strip at its right.
    list->horizontalHeader()->setStretchLastSection(true);
    row->addWidget(list, 3);

    auto* side = new QVBoxLayout();
    side->addWidget(buttonPanel(tab, "Panel2"));
    side->addWidget(buttonPanel(tab, "Panel3"));
    side->addSpacing(12);
    for (const std::string& name : AddonHintLabels()) {
        QLabel* hint = makeLabel(tab, ControlId(name));
        hint->setWordWrap(true);
        if (name == "Label14") {
            QFont f = hint->font();
            f.setBold(true);
            hint->setFont(f);
        }
        side->addWidget(hint);
    }
    // The stretch takes the spare height, which keeps the panels and hints together at the top
    // instead of spread down the column.
    side->addStretch(1);
    row->addLayout(side, 2);
}

}  // namespace quarlen::gui
