#pragma once
// What a page builder gets: the program, the window and its named tab pages, and the place
// to register its dialogs.
#include <QDialog>
#include <QString>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

namespace quarlen {
class Program;
}

namespace quarlen::gui {

struct PageContext {
    Program& program;
    QWidget* window = nullptr;
    std::map<std::string, QWidget*> tabs;
    std::map<std::string, QDialog*> dialogs;

    // A tab page by its name: one of PageControl1's, or any widget of that objectName.
    QWidget* tab(const std::string& name) const;
    // A new tab page of `owner` with this caption, named `name` and found by it in `tabs`.
    QWidget* addTab(QTabWidget* owner, const std::string& name, const QString& caption);
    // Dialogs are bound with their name as prefix ("TfAddChar.EditStage") and shown by
    // the platform's showModal(name).
    void registerDialog(const std::string& name, QDialog* dialog);
    // Fills the tab page `name` (made by addTab) when it first shows rather than now: a
    // page builder leaves the sub-pages it does not open on to this. The window builds them
    // before they show, and all of them when asked to build everything.
    void buildWhenShown(const std::string& name, std::function<void()> build);

    // The sub-pages given to buildWhenShown and not yet taken by the window.
    std::map<std::string, std::function<void()>> laterPages;
};

}  // namespace quarlen::gui
