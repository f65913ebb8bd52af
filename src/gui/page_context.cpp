#include "gui/page_context.h"

namespace quarlen::gui {

QWidget* PageContext::tab(const std::string& name) const {
    auto it = tabs.find(name);
    if (it != tabs.end()) return it->second;
    return window ? window->findChild<QWidget*>(QString::fromStdString(name)) : nullptr;
}

void PageContext::registerDialog(const std::string& name, QDialog* dialog) {
    dialog->setObjectName(QString::fromStdString(name));
    dialogs[name] = dialog;
}

}  // namespace quarlen::gui
