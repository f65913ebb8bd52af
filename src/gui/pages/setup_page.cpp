// The Setup page: PageControl2 and its ten sub-pages, built from the mugen.cfg table so
// every key of the file has its field on screen under its label.
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/access.h"
#include "gui/form_builder.h"
#include "gui/page_context.h"
#include "gui/pages/pages.h"
#include "setup/cfg_table.h"

namespace quarlen::gui {

namespace {

QWidget* fieldFor(QWidget* parent, const CfgRow& r) {
    switch (r.kind) {
        case CfgKind::Coded:
        case CfgKind::Count:
        case CfgKind::Preset:
            return makeCombo(parent, ControlId(r.control));
        case CfgKind::UseFlag:
            return makeCheck(parent, ControlId(r.control));
        default:
            return makeEdit(parent, ControlId(r.control));
    }
}

QWidget* browseFor(QWidget* parent, const CfgRow& r) {
    if (r.browse.empty()) return nullptr;
    auto* b = makeButton(parent, ControlId(r.browse));
    b->setFixedWidth(28);
    return b;
}

std::vector<const CfgRow*> rowsOf(const std::string& page) {
    std::vector<const CfgRow*> out;
    for (const CfgRow& r : CfgRows())
        if (r.page == page && !r.control.empty()) out.push_back(&r);
    return out;
}

QGroupBox* groupBox(QWidget* parent, const std::string& name) {
    auto* g = new QGroupBox(parent);
    g->setObjectName(QString::fromStdString(name));
    return g;
}

// A sub-page of label + field rows; long pages get two columns.
void buildFormPage(QWidget* tab, const std::string& page) {
    std::vector<const CfgRow*> rows = rowsOf(page);
    int columns = rows.size() > 10 ? 2 : 1;
    FormPage form(tab, columns);
    if (columns > 1) form.setRowsPerColumn(static_cast<int>((rows.size() + 1) / 2));
    for (const CfgRow* r : rows) {
        QWidget* field = fieldFor(tab, *r);
        field->setMinimumWidth(160);
        form.addRow(makeLabel(tab, ControlId(r->labelName)), field, browseFor(tab, *r));
    }
    form.finish();
}

// "Input": one group per player, the rest below them.
void buildInputPage(QWidget* tab) {
    auto* outer = new QVBoxLayout(tab);
    auto* groups = new QHBoxLayout();
    std::map<std::string, QGridLayout*> grids;
    for (const CfgGroup& g : CfgGroups()) {
        if (g.page != "Input") continue;
        QGroupBox* box = groupBox(tab, g.name);
        grids[g.name] = new QGridLayout(box);
        groups->addWidget(box);
    }
    outer->addLayout(groups);
    auto* rest = new QGridLayout();
    outer->addLayout(rest);
    outer->addStretch(1);
    for (const CfgRow* r : rowsOf("Input")) {
        QGridLayout* grid = r->group.empty() ? rest : grids[r->group];
        QWidget* parent = grid->parentWidget() ? grid->parentWidget() : tab;
        int row = grid->rowCount();
        if (r->kind == CfgKind::UseFlag) {
            grid->addWidget(fieldFor(parent, *r), row, 0, 1, 2);
        } else {
            grid->addWidget(makeLabel(parent, ControlId(r->labelName)), row, 0);
            grid->addWidget(fieldFor(parent, *r), row, 1);
        }
    }
    rest->setColumnStretch(2, 1);
}

// "1" for the buttons of player 1 ("P1KEYA", "P1JOYSTART"), "2" for player 2.
QString keyPlayer(const std::string& control) {
    return QString(QChar(control.size() > 1 ? control[1] : '1'));
}

// What a key pad button stands for: its letter, or the direction of an arrow.
QString keyName(const KeyPadButton& b) {
    // A label over the button says it in the set shown ("Start").
    if (!b.labelName.empty()) return QStringLiteral("#") + QString::fromStdString(b.labelName);
    if (!b.label.empty()) return QString::fromStdString(b.label);
    std::string dir = b.name.substr(2);
    if (dir == "UP") return "@name.up";
    if (dir == "DOWN") return "@name.down";
    return dir == "LEFT" ? "@name.left" : "@name.right";
}

// "Keys / Joystick": the banner that says the keyboard buttons do nothing yet, the keyboard
// groups below it, then the joystick groups.
void buildKeysPage(QWidget* tab) {
    auto* grid = new QGridLayout(tab);
    std::map<std::string, QGridLayout*> boxes;
    int at = 0;
    for (const CfgGroup& g : CfgGroups()) {
        if (g.page != "Keys") continue;
        QGroupBox* box = groupBox(tab, g.name);
        boxes[g.name] = new QGridLayout(box);
        grid->addWidget(box, 1 + at / 2, at % 2);
        ++at;
    }

    for (const KeyPadButton& b : KeyPadButtons()) {
        QGridLayout* box = boxes[b.group];
        QWidget* parent = box->parentWidget();
        auto* cell = new QWidget(parent);
        auto* col = new QVBoxLayout(cell);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(1);
        if (!b.labelName.empty())
            col->addWidget(makeLabel(cell, ControlId(b.labelName)), 0, Qt::AlignHCenter);
        auto* button = makeButton(cell, ControlId(b.name));
        button->setFixedSize(25, 25);
        setAccessPhrase(button, "name.key", {keyPlayer(b.name), keyName(b)});
        col->addWidget(button, 0, Qt::AlignHCenter);
        box->addWidget(cell, b.gridRow, b.gridCol);
    }
    for (auto& [name, box] : boxes)
        if (name == "GroupBox1" || name == "GroupBox2") box->setColumnMinimumWidth(3, 16);

    QLabel* banner = makeLabel(tab, ctl::KeyboardBanner);
    banner->setFrameShape(QFrame::Panel);
    banner->setFrameShadow(QFrame::Raised);
    banner->setAutoFillBackground(true);
    banner->setAlignment(Qt::AlignCenter);
    banner->setFixedHeight(32);
    QFont f = banner->font();
    f.setBold(true);
    banner->setFont(f);
    // A row of its own: it never covers a field.
    grid->addWidget(banner, 0, 0, 1, 2);

    for (const CfgRow& r : CfgRows()) {
        if (r.kind != CfgKind::Button) continue;
        QGridLayout* box = boxes[r.group];
        QWidget* parent = box->parentWidget();
        int col = r.gridCol * 3;
        box->addWidget(makeLabel(parent, ControlId(r.labelName)), r.gridRow, col);
        auto* button = makeButton(parent, ControlId(r.control));
        button->setFixedSize(36, 22);
        ShowLiterally(button);  // the value read from mugen.cfg
        setAccessPhrase(
            button, "name.joy.button",
            {keyPlayer(r.control), QStringLiteral("#") + QString::fromStdString(r.labelName)});
        box->addWidget(button, r.gridRow, col + 1);
        if (!r.hintName.empty())
            box->addWidget(makeLabel(parent, ControlId(r.hintName)), r.gridRow, col + 2);
    }
}

}  // namespace

void BuildSetupPage(PageContext& ctx) {
    QWidget* page = ctx.tab("Setup");
    if (!page) return;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* tabs = new QTabWidget(page);
    tabs->setObjectName("PageControl2");
    layout->addWidget(tabs);

    // Each sub-page is made when it first shows.
    for (const SubPage& sub : SetupSubPages()) {
        QWidget* tab = ctx.addTab(tabs, sub.name, QString::fromStdString(sub.caption));
        ctx.buildWhenShown(sub.name, [tab, name = sub.name] {
            if (name == "Input")
                buildInputPage(tab);
            else if (name == "Keys")
                buildKeysPage(tab);
            else
                buildFormPage(tab, name);
        });
    }
}

}  // namespace quarlen::gui
