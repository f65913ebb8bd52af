// The Fight page, built from the fight.def table: the resource files with their "..." and
// "X" buttons, then one editor per display section.
#include <QTabWidget>
#include <QVBoxLayout>

#include "fight/fight_table.h"
#include "gui/form_builder.h"
#include "gui/page_context.h"
#include "gui/pages/pages.h"

namespace quarlen::gui {

namespace {

QWidget* smallButton(QWidget* parent, const char* name) {
    if (!name) return nullptr;
    auto* b = makeButton(parent, name);
    b->setFixedWidth(28);
    return b;
}

QWidget* addTab(PageContext& ctx, QTabWidget* owner, const char* name, const char* caption) {
    auto* tab = new QWidget(owner);
    tab->setObjectName(name);
    owner->addTab(tab, QString::fromUtf8(caption));
    ctx.tabs[name] = tab;
    return tab;
}

}  // namespace

void BuildFightPage(PageContext& ctx) {
    QWidget* page = ctx.tab("Fight");
    if (!page) return;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* tabs = new QTabWidget(page);
    tabs->setObjectName("FgtPageControl");
    layout->addWidget(tabs);

    QWidget* files = addTab(ctx, tabs, kFightFilesTab, "Files");
    FormPage form(files, 2);
    form.setRowsPerColumn(static_cast<int>((FightKeys().size() + 1) / 2));
    for (const FightKey& k : FightKeys()) {
        form.addRow(makeLabel(files, FightLabelName(k.control)), makeEdit(files, k.control),
                    smallButton(files, k.picker.button), smallButton(files, k.picker.clear));
    }
    form.finish();

    for (const FightSection& s : FightSections()) {
        QWidget* tab = addTab(ctx, tabs, s.tab, s.caption);
        auto* box = new QVBoxLayout(tab);
        box->setContentsMargins(2, 2, 2, 2);
        box->addWidget(makeMemo(tab, s.memo));
    }
}

}  // namespace quarlen::gui
