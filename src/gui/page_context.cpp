/*
 * Keeps tab pages, dialogs and delayed page builders in maps by name, where registering a name
 * again replaces the earlier entry.
 */
#include "gui/page_context.h"

namespace quarlen::gui {

QWidget* PageContext::tab(const std::string& name) const {
    auto it = tabs.find(name);
    if (it != tabs.end()) return it->second;
    // A name missing from the map is searched for among all the window's descendants; the result
    // is null when there is no window or no match.
    return window ? window->findChild<QWidget*>(QString::fromStdString(name)) : nullptr;
}

QWidget* PageContext::addTab(QTabWidget* owner, const std::string& name, const QString& caption) {
    auto* page = new QWidget(owner);
    page->setObjectName(QString::fromStdString(name));
    owner->addTab(page, caption);
    tabs[name] = page;
    return page;
}

void PageContext::registerDialog(const std::string& name, QDialog* dialog) {
    dialog->setObjectName(QString::fromStdString(name));
    dialogs[name] = dialog;
}

void PageContext::buildWhenShown(const std::string& name, std::function<void()> build) {
    laterPages[name] = std::move(build);
}

}  // namespace quarlen::gui
