// The Select page: the roster grid with its editing buttons, the stage grid with its own,
// and the twenty match counts. Columns, buttons and edits come from the roster's tables.
#include "roster/select_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/controls/roster.h"
#include "app/program.h"
#include "gui/access.h"
#include "gui/arrow_icon.h"
#include "gui/form_builder.h"
#include "gui/grid_model.h"
#include "gui/page_context.h"
#include "gui/pages/pages.h"
#include "gui/pages/roster_card.h"
#include "roster/roster_insert.h"

namespace quarlen::gui {

namespace {

// A grid view with its own column headers, captioned by the header label controls. The
// columns start at their given widths, widened to show their header, can be resized, and
// keep their widths after every reload of the model (which is bound later, by the binder).
// Where the view is narrower than its columns they all narrow in proportion, none below
// its header, so the last column shows without scrolling sideways.
// Rows have one fixed height, so the view never measures its contents and stays fast with
// large rosters.
class FixedColumnsView : public QTableView {
  public:
    FixedColumnsView(QWidget* parent, const std::vector<roster::GridColumn>& columns)
        : QTableView(parent) {
        for (const roster::GridColumn& c : columns) {
            widths_.push_back(c.width);
            floors_.push_back(c.width);
            headers_.emplace_back(c.header);
        }
        horizontalHeader()->setMinimumSectionSize(1);
        horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int column, int, int width) {
                    if (!applying_ && column < static_cast<int>(widths_.size()))
                        widths_[static_cast<size_t>(column)] = width;
                });
        verticalHeader()->setVisible(false);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setDefaultSectionSize(roster::kGridRowHeight);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setWordWrap(false);
    }

  protected:
    void resizeEvent(QResizeEvent* e) override {
        QTableView::resizeEvent(e);
        applyWidths();
    }
    void showEvent(QShowEvent* e) override {
        QTableView::showEvent(e);
        applyWidths();
    }

  public:
    void setModel(QAbstractItemModel* model) override {
        QTableView::setModel(model);
        if (!model) return;
        if (auto* grid = dynamic_cast<GridModel*>(model)) grid->setHeaderControls(headers_);
        connect(model, &QAbstractItemModel::modelReset, this, &FixedColumnsView::applyWidths);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &FixedColumnsView::fitHeaders);
        fitHeaders();
    }

  private:
    // A header caption wider than its column widens the column, so it is never cut.
    void fitHeaders() {
        const QFontMetrics fm = horizontalHeader()->fontMetrics();
        for (size_t c = 0; c < widths_.size(); ++c) {
            QString caption = model()->headerData(static_cast<int>(c), Qt::Horizontal).toString();
            int needed = 0;
            for (const QString& line : caption.split('\n'))
                needed = std::max(needed, fm.horizontalAdvance(line));
            if (needed > 0) widths_[c] = std::max(widths_[c], needed + 12);
            floors_[c] = needed > 0 ? std::min(widths_[c], needed + 12) : widths_[c];
        }
        applyWidths();
    }

    void applyWidths() {
        std::vector<int> shown = widths_;
        const int room = viewport()->width();
        int total = 0, floor = 0;
        for (size_t c = 0; c < shown.size(); ++c) {
            total += shown[c];
            floor += std::min(floors_[c], shown[c]);
        }
        // A view not shown yet has no width of its own: it fits when it shows.
        if (isVisible() && room > 0 && total > room) {
            for (size_t c = 0; c < shown.size(); ++c) {
                const int least = std::min(floors_[c], widths_[c]);
                shown[c] =
                    floor >= room
                        ? least
                        : least + static_cast<int>(static_cast<long long>(widths_[c] - least) *
                                                   (room - floor) / (total - floor));
            }
        }
        applying_ = true;
        for (int c = 0; c < static_cast<int>(shown.size()); ++c)
            setColumnWidth(c, shown[static_cast<size_t>(c)]);
        applying_ = false;
    }
    std::vector<int> widths_;
    std::vector<int> floors_;  // the least each column narrows to: its header's width
    std::vector<ControlId> headers_;
    bool applying_ = false;
};

// The controls that find rows in one list.
struct FilterControls {
    ControlId label, field, onlyMarked, count;
    const ControlId* view = nullptr;  // a switch of what the list shows, if any
};

// "Filter [text] [x] Only marked   12 of 3000 rows" above a list; Ctrl+F goes to the field
// while the list's tab shows.
QVBoxLayout* filterBar(QWidget* tab, const FilterControls& c) {
    auto* bar = new QVBoxLayout();
    bar->setSpacing(2);
    auto* text = new QHBoxLayout();
    QLabel* label = makeLabel(tab, c.label);
    QLineEdit* field = makeEdit(tab, c.field);
    field->setClearButtonEnabled(true);
    field->setMinimumWidth(120);
    label->setBuddy(field);
    text->addWidget(label);
    text->addWidget(field, 1);
    bar->addLayout(text);
    auto* switches = new QHBoxLayout();
    switches->addWidget(makeCheck(tab, c.onlyMarked));
    if (c.view) switches->addWidget(makeCheck(tab, *c.view));
    switches->addStretch(1);
    switches->addWidget(makeLabel(tab, c.count));
    bar->addLayout(switches);
    auto* find = new QShortcut(QKeySequence::Find, tab);
    find->setContext(Qt::WindowShortcut);
    QObject::connect(find, &QShortcut::activated, field, [field] {
        field->setFocus(Qt::ShortcutFocusReason);
        field->selectAll();
    });
    return bar;
}

// A grid with its column headers, and the filter bar above it. The header label controls
// stay as hidden labels: their captions follow the caption set and the grid's own header
// shows them.
QWidget* gridWithHeaders(QWidget* parent, ControlId grid,
                         const std::vector<roster::GridColumn>& columns,
                         const FilterControls& filter) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(1);
    col->addLayout(filterBar(box, filter));
    for (const roster::GridColumn& c : columns) makeLabel(box, ControlId(c.header))->hide();

    auto* view = new FixedColumnsView(box, columns);
    view->setObjectName(objectNameOf(grid));
    col->addWidget(view, 1);
    return box;
}

QPushButton* arrowButton(QWidget* parent, ControlId name, Qt::ArrowType arrow, ControlId label) {
    QPushButton* b = makeButton(parent, name);
    b->setIcon(ArrowIcon(arrow));
    b->setFixedWidth(36);
    setAccessPhrase(b, arrow == Qt::UpArrow ? "name.move.up" : "name.move.down",
                    {QStringLiteral("#") + objectNameOf(label)});
    return b;
}

// The "Mover" label with the two arrows beside it.
QHBoxLayout* moveRow(QWidget* parent, ControlId label, ControlId up, ControlId down) {
    auto* row = new QHBoxLayout();
    row->addWidget(makeLabel(parent, label));
    row->addStretch(1);
    row->addWidget(arrowButton(parent, up, Qt::UpArrow, label));
    row->addWidget(arrowButton(parent, down, Qt::DownArrow, label));
    return row;
}

void buildCharacters(QWidget* tab, Program& p) {
    auto* row = new QHBoxLayout(tab);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(
        gridWithHeaders(tab, ctl::RosterGrid, roster::RosterColumns(),
                        {ctl::LabelRosterFilter, ctl::EditRosterFilter, ctl::CheckRosterMarked,
                         ctl::LabelRosterCount, &ctl::CheckRosterPortraits}),
        1);
    row->addWidget(MakeCharacterCard(tab, p));
    if (auto* view = tab->findChild<QTableView*>(objectNameOf(ctl::RosterGrid)))
        ShowRosterPortraits(view, p);

    auto* side = new QVBoxLayout();
    QGroupBox* group = nullptr;
    QVBoxLayout* groupRows = nullptr;
    for (const roster::RosterButton& b : roster::RosterButtons()) {
        const ControlId name(b.control);
        if (name == ctl::CharUp) {
            side->addLayout(moveRow(tab, ctl::RosterMoveLabel, ctl::CharUp, ctl::CharDown));
            continue;
        }
        if (name == ctl::CharDown) continue;
        if (!p.values().has(name)) continue;
        if (*b.group) {
            if (!group) {
                group = new QGroupBox(tab);
                group->setObjectName(b.group);
                groupRows = new QVBoxLayout(group);
                side->addWidget(group);
            }
            groupRows->addWidget(makeButton(group, name));
        } else {
            side->addWidget(makeButton(tab, name));
        }
    }
    side->addStretch(1);
    // The sort's hidden list: never shown, so a bare hidden widget stands for it.
    auto* sorted = new QWidget(tab);
    sorted->setObjectName("ListBoxTemp");
    sorted->hide();
    row->addLayout(side);
}

void buildStages(QWidget* tab, Program& p) {
    auto* row = new QHBoxLayout(tab);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(gridWithHeaders(tab, ctl::StageGrid, roster::StageColumns(),
                                   {ctl::LabelStageFilter, ctl::EditStageFilter,
                                    ctl::CheckStageMarked, ctl::LabelStageCount}),
                   1);
    auto* side = new QVBoxLayout();
    side->addLayout(moveRow(tab, ctl::StageMoveLabel, ctl::StageUp, ctl::StageDown));
    for (const char* name : roster::kStageButtons) {
        const ControlId n(name);
        if (n == ctl::StageUp || n == ctl::StageDown || !p.values().has(n)) continue;
        side->addWidget(makeButton(tab, n));
    }
    side->addStretch(1);
    row->addLayout(side);
}

void buildOrder(QWidget* tab) {
    auto* col = new QVBoxLayout(tab);
    col->setContentsMargins(8, 8, 8, 8);
    col->addWidget(makeLabel(tab, ctl::MatchCountNote));
    auto* groups = new QHBoxLayout();
    for (bool arcade : {true, false}) {
        auto* group = new QGroupBox(tab);
        group->setObjectName(arcade ? "GroupBox10" : "GroupBox11");
        auto* grid = new QGridLayout(group);
        int r = 0;
        for (const roster::MatchCount& m : roster::MatchCounts(arcade)) {
            grid->addWidget(makeLabel(group, ControlId(m.label)), r, 0);
            QLineEdit* e = makeEdit(group, ControlId(m.edit));
            e->setFixedWidth(48);
            grid->addWidget(e, r, 1);
            ++r;
        }
        groups->addWidget(group);
    }
    groups->addStretch(1);
    col->addLayout(groups);
    col->addStretch(1);
}

}  // namespace

void BuildSelectPage(PageContext& ctx) {
    QWidget* page = ctx.tab("Select");
    if (!page) return;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* tabs = new QTabWidget(page);
    tabs->setObjectName(objectNameOf(ctl::SelectPages));
    layout->addWidget(tabs);
    const auto& names = roster::SelectTabs();
    auto tab = [&](size_t i) {
        return ctx.addTab(tabs, names[i], QString::fromStdString(names[i]));
    };
    // The window opens on the characters; the other two are made when first shown.
    buildCharacters(tab(0), ctx.program);
    QWidget* stages = tab(1);
    ctx.buildWhenShown(names[1], [stages, &p = ctx.program] { buildStages(stages, p); });
    QWidget* order = tab(2);
    ctx.buildWhenShown(names[2], [order] { buildOrder(order); });
}

}  // namespace quarlen::gui
