// The "Backup" group on the Autres tab: a restore button per engine file with the name of
// its backup to its right, and the hint below.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "app/controls/app.h"
#include "app/program.h"
#include "gui/form_builder.h"
#include "gui/page_context.h"
#include "gui/pages/pages.h"

namespace quarlen::gui {

void BuildBackupGroup(PageContext& ctx) {
    QWidget* tab = ctx.tab("Opcoes");
    auto* group = new QGroupBox(tab);
    group->setObjectName("GroupBox8");
    auto* grid = new QGridLayout(group);
    int r = 0;
    for (const EngineFile& file : ctx.program.files().all()) {
        QPushButton* button = makeButton(group, file.restoreButton);
        button->setMinimumWidth(150);
        grid->addWidget(button, r, 0);
        QLabel* name = makeLabel(group, file.backupLabel);
        ShowLiterally(name);  // the backup's path
        grid->addWidget(name, r, 1);
        ++r;
    }
    QLabel* hint = makeLabel(group, ctl::BackupRecreateNote);
    hint->setWordWrap(true);
    grid->addWidget(hint, r, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(r + 1, 1);

    // The tab's row already holds the page switches on the right; the group goes first.
    if (auto* row = qobject_cast<QHBoxLayout*>(tab->layout())) {
        row->insertWidget(0, group, 1);
        row->setAlignment(group, Qt::AlignTop);
    } else {
        (new QHBoxLayout(tab))->addWidget(group);
    }
}

}  // namespace quarlen::gui
