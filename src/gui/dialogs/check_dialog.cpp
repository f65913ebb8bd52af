/*
 * Shows the last roster check as one list per kind of problem and leads from an activated line
 * back to the problem's place in the program. The constructor makes all groups once, hidden;
 * showReport refills them from roster::LastCheck and shows those that have lines. Each line stores
 * its problem's index in the report, and the click handler looks that index up in the check that
 * is then the last. The lists and the stored report must therefore match, so showReport has to
 * follow each new check.
 */
#include "gui/dialogs/check_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "app/controls/motif.h"
#include "app/controls/roster.h"
#include "app/program.h"
#include "gui/form_builder.h"
#include "gui/page_context.h"
#include "gui/qt_text.h"
#include "roster/check_program.h"

namespace quarlen::gui {

namespace {}  // namespace

CheckDialog::CheckDialog(QWidget* parent, Program& program) : QDialog(parent), program_(program) {
    setModal(false);
    resize(640, 480);
    auto* col = new QVBoxLayout(this);
    running_ = makeLabel(this, ctl::RosterCheckRunning);
    none_ = makeLabel(this, ctl::RosterCheckClean);
    summary_ = new QLabel(this);
    col->addWidget(running_);
    col->addWidget(none_);
    col->addWidget(summary_);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget(scroll);
    auto* groups = new QVBoxLayout(inner);
    // k is the position in groups_ and lists_ and also the value of the CheckKind, so the kinds
    // must count from 0 without gaps.
    for (int k = 0; k < roster::kCheckKinds; ++k) {
        auto* box = new QGroupBox(inner);
        auto* rows = new QVBoxLayout(box);
        auto* list = new QListWidget(box);
        list->setObjectName(QString("List%1").arg(k));
        list->setUniformItemSizes(true);
        rows->addWidget(list);
        // A double click, or Enter on the keyboard.
        connect(list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
            const roster::CheckResults& r = roster::LastCheck(program_);
            size_t at = item->data(Qt::UserRole).toULongLong();
            // The stored report may have been replaced by a shorter one since the lists were
            // filled; a line beyond its end does nothing.
            if (at < r.report.problems.size()) {
                // Copied so that SelectProblem does not depend on the stored report staying as it
                // is while it runs.
                roster::CheckProblem problem = r.report.problems[at];
                program_.guard([&] { roster::SelectProblem(program_, problem); });
            }
        });
        box->hide();
        groups->addWidget(box);
        groups_.push_back(box);
        lists_.push_back(list);
    }
    groups->addStretch(1);
    scroll->setWidget(inner);
    col->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    QPushButton* close = makeButton(this, ctl::RosterCheckClose);
    close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(close);
    col->addLayout(buttons);

    running_->hide();
    none_->hide();
    // Another caption set rewrites the lines in it.
    listener_ = program_.values().addListener([this](ControlId name) {
        // One caption stands for the whole set, so the report is not rewritten for each label.
        // Before the first finished check there is nothing to rewrite.
        if (name == ctl::RosterCheckClean && roster::LastCheck(program_).done) showReport();
    });
}

CheckDialog::~CheckDialog() {
    // The listener captures `this` and must not outlive the dialog.
    program_.values().removeListener(listener_);
}

// A kind outside the range gives null.
QListWidget* CheckDialog::list(int kind) const {
    return kind >= 0 && kind < static_cast<int>(lists_.size()) ? lists_[static_cast<size_t>(kind)]
                                                               : nullptr;
}

// The lists and the summary keep the previous report until showReport replaces it.
void CheckDialog::showRunning() {
    running_->show();
    none_->hide();
}

void CheckDialog::showReport() {
    const roster::CheckResults& r = roster::LastCheck(program_);
    running_->hide();
    // Without a finished check the older lines stay, but the running label is already gone.
    if (!r.done || !r.input) return;
    const FormValues& v = program_.values();
    // lines[i] is the text of order[i], so ReportLines must give one line per problem in the order
    // of GroupedProblems.
    std::vector<std::string> lines = roster::ReportLines(v, *r.input, r.report);
    std::vector<const roster::CheckProblem*> order = roster::GroupedProblems(r.report);
    for (QListWidget* l : lists_) l->clear();
    for (size_t i = 0; i < order.size(); ++i) {
        int kind = static_cast<int>(order[i]->kind);
        auto* item = new QListWidgetItem(toQ(lines[i]), lists_[static_cast<size_t>(kind)]);
        // The pointers in `order` point into report.problems, so the distance from its start is
        // the index: a pointer to the third problem stores 2.
        item->setData(Qt::UserRole, static_cast<qulonglong>(order[i] - r.report.problems.data()));
    }
    // Runs after the filling, because the line counts decide which groups show. The titles are set
    // again each time to follow the captions.
    for (size_t k = 0; k < groups_.size(); ++k) {
        groups_[k]->setTitle(toQ(roster::KindCaption(v, static_cast<roster::CheckKind>(k))));
        groups_[k]->setVisible(lists_[k]->count() > 0);
    }
    none_->setVisible(r.report.problems.empty());
    summary_->setVisible(!r.report.problems.empty());
    summary_->setText(toQ(roster::ReportSummary(v, r.report)));
}

// The window owns the dialog; the returned pointer is for a caller that drives it through
// showRunning and showReport.
CheckDialog* BuildCheckDialog(PageContext& ctx) {
    auto* d = new CheckDialog(ctx.window, ctx.program);
    ctx.registerDialog("TfCheck", d);
    return d;
}

}  // namespace quarlen::gui
