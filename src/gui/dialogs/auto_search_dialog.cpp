// TfAutoSearch ("Auto Search"): the checked list of found character files and six buttons.
// The list is a view over the core's "TfAutoSearch.ListChars" values; the search, the marks
// and the adding are the core's.
#include <QDataStream>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIODevice>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "app/controls/app.h"
#include "app/controls/roster.h"
#include "app/program.h"
#include "gui/access.h"
#include "gui/dialogs/roster_dialogs.h"
#include "gui/form_builder.h"
#include "gui/grid_model.h"
#include "gui/page_context.h"
#include "gui/qt_text.h"
#include "platform/files.h"
#include "platform/places.h"
#include "roster/auto_search.h"
#include "roster/roster_insert.h"
#include "roster/select_page.h"

namespace quarlen::gui {

namespace {

// The data under this type are row numbers of the found list, not paths, so they mean something
// only inside this program and while the list is unchanged. A type of its own also keeps the
// roster view from taking other drags, such as files.
const QString kFoundMime = QStringLiteral("application/x-quarlen-found-characters");
// The found file's path as the program keeps it; the item shows it as on disk.
constexpr int kPathRole = Qt::UserRole + 1;

// A check list that follows the values; a user's tick goes back into them.
class CheckList : public QListWidget {
  public:
    // Values and view feed each other: a notice for AutoSearchFound runs refresh(), and a tick or
    // a new current row is written back. updating_ is raised during either direction so that one
    // does not set off the other.
    CheckList(QWidget* parent, Program& program) : QListWidget(parent), program_(program) {
        setObjectName("ListChars");  // the binder keeps its enabled state
        setUniformItemSizes(true);
        listener_ = program_.values().addListener([this](ControlId name) {
            if (name == ctl::AutoSearchFound) refresh();
        });
        connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
            // setCheckState inside refresh() emits this signal as well; without the test, filling
            // the list would write every mark back into the grid.
            if (updating_) return;
            int row = this->row(item);
            bool on = item->checkState() == Qt::Checked;
            // If the edit sends a notice for the same grid, refresh() returns at once and does not
            // rebuild the list from inside the item's own signal.
            ++updating_;
            program_.values().editGrid(ctl::AutoSearchFound, [row, on](Grid& g) {
                // The row is tested against the grid being edited, which may have become shorter
                // than the list. A mark is the text "1", no mark an empty cell.
                if (row >= 0 && row < g.rowCount())
                    g.setCell(roster::ListColMark, row, on ? "1" : "");
            });
            --updating_;
        });
        connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
            // Row -1 means there is no current item, as after clear(); it is not stored as a
            // selection.
            if (updating_ || row < 0) return;
            ++updating_;
            program_.values().setSelectedRow(ctl::AutoSearchFound, row);
            --updating_;
        });
        // Dragged onto the roster beside the list, the items are added where they drop.
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
        setDefaultDropAction(Qt::CopyAction);
        refresh();
    }
    // The listener captures `this`, so it has to go before the list does. The Program must
    // therefore outlive the dialog.
    ~CheckList() override { program_.values().removeListener(listener_); }

  protected:
    QStringList mimeTypes() const override { return {kFoundMime}; }
    // Writes each item's row as a 32-bit number, so rows 2 and 5 make 8 bytes;
    // RosterDrop::dropMimeData reads them back with the same type. The caller takes over the
    // returned object.
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override {
        QByteArray rows;
        QDataStream out(&rows, QIODevice::WriteOnly);
        for (QListWidgetItem* it : items) out << static_cast<qint32>(row(it));
        auto* data = new QMimeData;
        data->setData(kFoundMime, rows);
        return data;
    }

  private:
    // Rebuilds the items only when the paths differ from those in the list. A change of marks
    // alone, as after marking all, keeps the items and sets just their ticks.
    void refresh() {
        if (updating_) return;
        ++updating_;
        std::vector<roster::FoundChar> items = roster::ListItems(program_.values());
        // The sizes are compared first, so the loop never indexes past `items`. It compares the
        // stored path, since the shown text may be spelled differently.
        bool same = count() == static_cast<int>(items.size());
        for (int i = 0; same && i < count(); ++i)
            same = item(i)->data(kPathRole).toString() == toQ(items[static_cast<size_t>(i)].path);
        if (!same) {
            clear();
            // Each file as it is on disk ("/" and its own letter case), each folder listed
            // once for the whole list.
            ResolutionScope folders;
            for (const roster::FoundChar& f : items) {
                auto* it = new QListWidgetItem(toQ(DisplayPath(f.path)), this);
                // Kept in the program's own form for the comparison above on the next refresh.
                it->setData(kPathRole, toQ(f.path));
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            }
        }
        for (int i = 0; i < count(); ++i)
            item(i)->setCheckState(items[static_cast<size_t>(i)].marked ? Qt::Checked
                                                                        : Qt::Unchecked);
        int current = program_.values().grid(ctl::AutoSearchFound).selected;
        // A stored selection beyond the end is ignored, while -1 passes and clears the current
        // row. As updating_ is still raised, the change is not written back.
        if (current < count()) setCurrentRow(current);
        --updating_;
    }

    Program& program_;
    int listener_ = 0;
    // A depth rather than a flag: above zero, notices and signals are ignored.
    int updating_ = 0;
};

// The roster as the dialog shows it beside the list: names only, and a drop of found items
// adds them at the drop row.
class RosterDrop : public GridModel {
  public:
    RosterDrop(Program& p, QObject* parent)
        : GridModel(p.values(), ctl::RosterGrid, parent), p_(p) {
        // Keeps this view in step with the roster, including rows added by a drop.
        listener_ = p_.values().addListener([this](ControlId c) {
            if (c == ctl::RosterGrid) refresh();
        });
    }
    ~RosterDrop() override { p_.values().removeListener(listener_); }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // Calls the Qt base class directly and so passes over flags GridModel may define. The drop
        // flag is also given for an invalid index, which lets the empty area below the rows take a
        // drop.
        return QAbstractTableModel::flags(index) | Qt::ItemIsDropEnabled;
    }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    QStringList mimeTypes() const override { return {kFoundMime}; }
    bool canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                         const QModelIndex&) const override {
        return data->hasFormat(kFoundMime);
    }
    // Between rows 2 and 3 the view passes row 3, so `at` is 3. On row 2 it passes row -1 with a
    // parent in row 2, so `at` is 2. Below the rows both are missing, and with 10 rows `at` is 10.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override {
        if (!canDropMimeData(data, action, row, column, parent)) return false;
        QDataStream in(data->data(kFoundMime));
        std::vector<int> items;
        while (!in.atEnd()) {
            qint32 r = 0;
            in >> r;
            items.push_back(r);
        }
        // On a row: above it; below the last row: at the end.
        const int at = row >= 0 ? row : parent.isValid() ? parent.row() : rowCount();
        p_.guard([&] { roster::AddDroppedAt(p_, std::move(items), at); });
        // The model inserts nothing itself, so it reports false to the view; new rows appear
        // through the listener once the roster's values change.
        return false;
    }

  private:
    Program& p_;
    int listener_ = 0;
};

// The view is the model's parent, so the model and its listener end together with the view.
QTableView* RosterDropView(QWidget* parent, Program& p) {
    auto* view = new QTableView(parent);
    view->setObjectName("AutoSearchRoster");
    auto* model = new RosterDrop(p, view);
    model->setHeaderControls({ControlId(roster::RosterColumns()[0].header)});
    view->setModel(model);
    // Only the first column is shown; the others remain in the model.
    for (int c = 1; c < view->model()->columnCount(); ++c) view->setColumnHidden(c, true);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(roster::kGridRowHeight);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAcceptDrops(true);
    view->setDragDropMode(QAbstractItemView::DropOnly);
    view->setDropIndicatorShown(true);
    // A table view overwrites by default, which makes a drop hit a cell. Switched off, a drop can
    // also fall between two rows.
    view->setDragDropOverwriteMode(false);
    setAccessPhrase(view, "name.roster");
    return view;
}

QPushButton* Button(QWidget* parent, ControlId name, QStyle::StandardPixmap icon) {
    QPushButton* b = makeButton(parent, name);
    b->setIcon(parent->style()->standardIcon(icon));
    return b;
}

}  // namespace

// The list and the roster share the width 2 to 1. They do not know each other: both follow the
// program's values, and the window owns the dialog with all its parts.
void BuildAutoSearchDialog(PageContext& ctx) {
    auto* d = new QDialog(ctx.window);
    d->setModal(true);
    d->resize(560, 420);
    auto* row = new QHBoxLayout(d);
    row->addWidget(new CheckList(d, ctx.program), 2);
    row->addWidget(RosterDropView(d, ctx.program), 1);

    auto* side = new QVBoxLayout();
    side->addWidget(Button(d, ctl::AutoSearchFindAll, QStyle::SP_FileDialogContentsView));
    side->addWidget(Button(d, ctl::AutoSearchFindNew, QStyle::SP_FileDialogNewFolder));
    side->addSpacing(12);
    side->addWidget(makeButton(d, ctl::AutoSearchMarkAll));
    side->addWidget(makeButton(d, ctl::AutoSearchUnmarkAll));
    side->addStretch(1);
    QPushButton* ok = Button(d, ctl::AutoSearchAddMarked, QStyle::SP_DialogOkButton);
    ok->setAutoDefault(true);
    // Enter adds the marked files instead of starting a search.
    ok->setDefault(true);
    side->addWidget(ok);
    side->addWidget(Button(d, ctl::AutoSearchCancel, QStyle::SP_DialogCancelButton));
    row->addLayout(side);
    ctx.registerDialog("TfAutoSearch", d);
}

}  // namespace quarlen::gui
