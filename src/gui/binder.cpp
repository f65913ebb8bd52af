/*
 * Keeps widgets and program values in step through a multimap, since several widgets may show one
 * control. bindTree() finds controls by object name and bind() records the widget, lets its
 * adapter connect it and shows the first value. After that the values' listener calls refresh()
 * for each change to a bound control.
 */
#include "gui/binder.h"

#include "app/program.h"

namespace quarlen::gui {

Binder::Binder(Program& program, QObject* parent)
    : QObject(parent), program_(program), context_(program, this) {
    listener_ = program_.values().addListener([this](ControlId name) {
        if (widgets_.count(name)) refresh(name);
    });
}

Binder::~Binder() {
    program_.values().removeListener(listener_);
}

void Binder::bindTree(QWidget* root, const std::string& prefix) {
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        std::string own = w->objectName().toStdString();
        if (own.empty()) continue;
        if (w != root && w->window() != root->window()) continue;  // a dialog binds itself
        // A dialog is named by itself ("TfAddChar"), its controls with the prefix.
        // Widgets that show no value (layout boxes, scroll areas) have names of their own.
        std::optional<ControlId> found =
            program_.values().find((w == root && !prefix.empty()) ? own : prefix + own);
        if (!found) continue;
        const ControlId control = *found;
        bool bound = false;
        auto range = widgets_.equal_range(control);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second.widget == w) bound = true;
        if (!bound) bind(w, control);
    }
}

void Binder::bind(QWidget* w, ControlId control) {
    const WidgetAdapter& adapter = AdapterFor(w, program_.values().get(control));
    // The entry keeps a bare pointer to the adapter, so adapters must outlive the binder's
    // entries.
    auto it = widgets_.emplace(control, Bound{QPointer<QWidget>(w), &adapter});
    adapter.bind(context_, w, control);
    show(it->second, control);
}

void Binder::refresh(ControlId control) {
    auto range = widgets_.equal_range(control);
    for (auto it = range.first; it != range.second;) {
        // Entries of destroyed widgets are dropped here, at the control's next refresh.
        if (it->second.widget.isNull()) {
            it = widgets_.erase(it);
            continue;
        }
        show(it->second, control);
        ++it;
    }
}

void Binder::show(const Bound& bound, ControlId control) {
    QWidget* w = bound.widget.data();
    const Control& c = program_.values().get(control);
    // Showing a value must not count as a user's edit; the signal blocker covers only w itself,
    // not its children.
    BindContext::Ignore ignore(context_);
    QSignalBlocker block(w);
    bound.adapter->show(w, c);
    if (!bound.adapter->followsState) return;
    w->setEnabled(c.enabled);
    if (!c.visible)
        w->setVisible(false);
    else if (w->isHidden() && w->property("quarlenHidden").toBool())
        w->setVisible(true);
    w->setProperty("quarlenHidden", !c.visible);
}

}  // namespace quarlen::gui
