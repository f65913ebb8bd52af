// The Fight page, built from the fight.def table: the resource files with their "..." and
// "X" buttons, then one editor per display section.
#include <QTabWidget>
#include <QVBoxLayout>

#include "fight/fight_table.h"
#include "gui/form_builder.h"
#include "gui/page_context.h"
#include "gui/pages/pages.h"

namespace quarlen::gui {

void BuildFightPage(PageContext& ctx) {
    QWidget* page = ctx.tab("Fight");
    if (!page) return;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* tabs = new QTabWidget(page);
    tabs->setObjectName("FgtPageControl");
    layout->addWidget(tabs);

    // Each sub-page is made when it first shows.
    QWidget* files = ctx.addTab(tabs, ctl::FightFilesTab.str(), QStringLiteral("Files"));
    ctx.buildWhenShown(ctl::FightFilesTab.str(), [files] {
        FormPage form(files, 2);
        form.setRowsPerColumn(static_cast<int>((FightKeys().size() + 1) / 2));
        for (const FightKey& k : FightKeys()) {
            form.addRow(makeLabel(files, ControlId::kept(FightLabelName(k.control))),
                        makeEdit(files, ControlId(k.control)),
                        makeSmallButton(files, k.picker.button),
                        makeSmallButton(files, k.picker.clear));
        }
        form.finish();
    });

    for (const FightSection& s : FightSections()) {
        QWidget* tab = ctx.addTab(tabs, s.tab, QString::fromUtf8(s.caption));
        ctx.buildWhenShown(s.tab, [tab, memo = s.memo] {
            auto* box = new QVBoxLayout(tab);
            box->setContentsMargins(2, 2, 2, 2);
            box->addWidget(makeMemo(tab, ControlId(memo)));
        });
    }
}

}  // namespace quarlen::gui
