// The System page, built from the system.def table: one label and field per key on its tab,
// the "..." and "X" buttons beside file fields, and the carried sections' editors.
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <map>
#include <memory>
#include <vector>

#include "gui/form_builder.h"
#include "gui/page_context.h"
#include "gui/pages/pages.h"
#include "motif/system_table.h"

namespace quarlen::gui {

namespace {

struct TabContent {
    std::vector<const SysKey*> keys;
    const SysSection* carried = nullptr;
};

QWidget* fieldOf(QWidget* parent, const SysKey& k) {
    if (k.value == SysValue::Switch) return makeCombo(parent, ControlId(k.control));
    return makeEdit(parent, ControlId(k.control));
}

void fillTab(QWidget* tab, const TabContent& content) {
    auto* outer = new QVBoxLayout(tab);
    outer->setContentsMargins(2, 2, 2, 2);
    if (!content.keys.empty()) {
        auto* keys = new QWidget(tab);
        size_t n = content.keys.size();
        // Long tabs go in two columns, so every field fits the fixed window.
        int columns = (n > 8 || (content.carried && n > 4)) ? 2 : 1;
        FormPage form(keys, columns);
        form.setRowsPerColumn(static_cast<int>((n + 1) / 2));
        for (const SysKey* k : content.keys) {
            form.addRow(makeLabel(keys, ControlId::kept(FieldLabelName(k->control))),
                        fieldOf(keys, *k), makeSmallButton(keys, k->picker.button),
                        makeSmallButton(keys, k->picker.clear));
        }
        form.finish();
        outer->addWidget(keys, content.carried ? 0 : 1);
    }
    if (const SysSection* s = content.carried) {
        outer->addWidget(makeLabel(tab, ControlId(s->memoLabelName)));
        outer->addWidget(makeMemo(tab, ControlId(s->memo)), 1);
    }
}

}  // namespace

void BuildSystemPage(PageContext& ctx) {
    QWidget* page = ctx.tab("System");
    if (!page) return;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);

    // Shared by the sub-pages, which are made when each first shows.
    auto contents = std::make_shared<std::map<std::string, TabContent>>();
    for (const SysSection& s : SystemSections()) {
        if (s.carried()) (*contents)[s.tab].carried = &s;
        for (const SysKey& k : s.keys) (*contents)[k.tab].keys.push_back(&k);
    }

    std::map<std::string, QTabWidget*> controls;
    auto pageControl = [&](const std::string& name, QWidget* parent) {
        auto* tw = new QTabWidget(parent);
        tw->setObjectName(QString::fromStdString(name));
        controls[name] = tw;
        return tw;
    };
    layout->addWidget(pageControl("SysPageControl", page));

    for (const SysTab& t : SystemTabs()) {
        QTabWidget* owner = controls[t.pageControl];
        if (!owner) continue;
        QWidget* tab = ctx.addTab(owner, t.name, QString::fromUtf8(t.caption));
        if (std::string(t.name) == "SysSelect") {
            auto* inner = new QVBoxLayout(tab);
            inner->setContentsMargins(2, 2, 2, 2);
            inner->addWidget(pageControl("PageControl5", tab));
            continue;
        }
        // "Preview" stays empty here: the preview page fills it.
        if (contents->count(t.name))
            ctx.buildWhenShown(t.name, [tab, contents, name = std::string(t.name)] {
                fillTab(tab, contents->at(name));
            });
    }
}

}  // namespace quarlen::gui
