// TfAutoSearch ("Auto Search"): the checked list of found character files and six buttons.
// The list is a view over the core's "TfAutoSearch.ListChars" values; the search, the marks
// and the adding are the core's.
#include <QDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/program.h"
#include "gui/dialogs/roster_dialogs.h"
#include "gui/form_builder.h"
#include "gui/page_context.h"
#include "gui/qt_text.h"
#include "roster/auto_search.h"

namespace quarlen::gui {

namespace {

// A check list that follows the values; a user's tick goes back into them.
class CheckList : public QListWidget {
  public:
    CheckList(QWidget* parent, Program& program) : QListWidget(parent), program_(program) {
        setObjectName("ListChars");  // the binder keeps its enabled state
        setUniformItemSizes(true);
        listener_ = program_.values().addListener([this](ControlId name) {
            if (name == roster::kListChars) refresh();
        });
        connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
            if (updating_) return;
            int row = this->row(item);
            bool on = item->checkState() == Qt::Checked;
            ++updating_;
            program_.values().editGrid(roster::kListChars, [row, on](Grid& g) {
                if (row >= 0 && row < g.rowCount())
                    g.setCell(roster::ListColMark, row, on ? "1" : "");
            });
            --updating_;
        });
        connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
            if (updating_ || row < 0) return;
            ++updating_;
            program_.values().setSelectedRow(roster::kListChars, row);
            --updating_;
        });
        refresh();
    }
    ~CheckList() override { program_.values().removeListener(listener_); }

  private:
    void refresh() {
        if (updating_) return;
        ++updating_;
        std::vector<roster::FoundChar> items = roster::ListItems(program_.values());
        bool same = count() == static_cast<int>(items.size());
        for (int i = 0; same && i < count(); ++i)
            same = item(i)->text() == toQ(items[static_cast<size_t>(i)].path);
        if (!same) {
            clear();
            for (const roster::FoundChar& f : items) {
                auto* it = new QListWidgetItem(toQ(f.path), this);
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            }
        }
        for (int i = 0; i < count(); ++i)
            item(i)->setCheckState(items[static_cast<size_t>(i)].marked ? Qt::Checked
                                                                        : Qt::Unchecked);
        int current = program_.values().grid(roster::kListChars).selected;
        if (current < count()) setCurrentRow(current);
        --updating_;
    }

    Program& program_;
    int listener_ = 0;
    int updating_ = 0;
};

QPushButton* Button(QWidget* parent, ControlId name, QStyle::StandardPixmap icon) {
    QPushButton* b = makeButton(parent, name);
    b->setIcon(parent->style()->standardIcon(icon));
    return b;
}

}  // namespace

void BuildAutoSearchDialog(PageContext& ctx) {
    auto* d = new QDialog(ctx.window);
    d->setModal(true);
    d->resize(560, 420);
    auto* row = new QHBoxLayout(d);
    row->addWidget(new CheckList(d, ctx.program), 1);

    auto* side = new QVBoxLayout();
    side->addWidget(Button(d, ctl::TfAutoSearch_BitBtn3, QStyle::SP_FileDialogContentsView));
    side->addWidget(Button(d, ctl::TfAutoSearch_BitBtn4, QStyle::SP_FileDialogNewFolder));
    side->addSpacing(12);
    side->addWidget(makeButton(d, ctl::TfAutoSearch_Button2));
    side->addWidget(makeButton(d, ctl::TfAutoSearch_Button1));
    side->addStretch(1);
    QPushButton* ok = Button(d, ctl::TfAutoSearch_BitBtn1, QStyle::SP_DialogOkButton);
    ok->setAutoDefault(true);
    ok->setDefault(true);
    side->addWidget(ok);
    side->addWidget(Button(d, ctl::TfAutoSearch_BitBtn2, QStyle::SP_DialogCancelButton));
    row->addLayout(side);
    ctx.registerDialog("TfAutoSearch", d);
}

}  // namespace quarlen::gui
