/*
 * Gives assistive tools a view of tab widgets without the hidden tabs and their pages.
 * ExposeOnlyShownTabs() installs a factory with Qt, which then gets a TabBarAccessible for a tab
 * bar and a PagesAccessible for a tab widget's page stack. Two numberings meet here: child numbers
 * count shown tabs only, while TabAccessible keeps the tab's index in the bar, and ShownTabs()
 * translates between them.
 */
#include "gui/shown_tabs.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <map>
#include <vector>

namespace quarlen::gui {

namespace {

// The tabs of a bar that show, by tab index.
std::vector<int> ShownTabs(const QTabBar* bar) {
    // With tab 1 of four hidden the result is {0, 2, 3}: the position is the child number, the
    // value the tab index. A null bar gives an empty list, so its interface reports no children.
    std::vector<int> shown;
    if (!bar) return shown;
    for (int i = 0; i < bar->count(); ++i)
        if (bar->isTabVisible(i)) shown.push_back(i);
    return shown;
}

// A caption as read: mnemonic marks out.
QString Plain(const QString& text) {
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // The character after a mark is copied unread, so "&Open" becomes "Open" and "A && B"
        // becomes "A & B"; a lone "&" at the end stays.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// One tab: its caption, whether it is in front, and a press that brings it there.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    TabAccessible(QTabBar* bar, int tab) : bar_(bar), tab_(tab) {}

    // The action interface is a second base class, so the cast is needed to hand out the pointer
    // to that part of the object.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    // bar_ turns null when the bar is destroyed, and the count can drop below tab_; the methods
    // that read the bar check this first.
    bool isValid() const override { return bar_ && tab_ < bar_->count(); }
    QObject* object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        // An interface outlives the hiding of its tab, because the bar's interface caches it, so
        // visibility is read afresh here.
        s.invisible = !bar_->isVisible() || !bar_->isTabVisible(tab_);
        s.disabled = !bar_->isTabEnabled(tab_);
        s.selectable = s.focusable = true;
        s.selected = tab_ == bar_->currentIndex();
        s.focused = s.selected && bar_->hasFocus();
        return s;
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = bar_->tabRect(tab_);
        // tabRect() is in the bar's own coordinates, while accessibility works in screen
        // coordinates.
        return {bar_->mapToGlobal(r.topLeft()), r.size()};
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        switch (t) {
            case QAccessible::Name:
                return Plain(bar_->tabText(tab_)).simplified();
            case QAccessible::Description:
                return bar_->tabToolTip(tab_);
            case QAccessible::Accelerator: {
                const QKeySequence key = QKeySequence::mnemonic(bar_->tabText(tab_));
                return key.toString(QKeySequence::NativeText);
            }
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessibleInterface* parent() const override {
        // This is the interface Qt holds for the bar, which TabBarAccessible::indexOfChild()
        // compares with itself.
        return QAccessible::queryAccessibleInterface(bar_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (isValid() && action == pressAction()) bar_->setCurrentIndex(tab_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int tab() const { return tab_; }

  private:
    QPointer<QTabBar> bar_;
    int tab_;
};

// A tab bar whose children are its shown tabs only.
class TabBarAccessible : public QAccessibleWidget {
  public:
    explicit TabBarAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {
        // The bar tells of the tab in front by its index among all tabs; a reader that
        // asks this interface needs its place among the shown ones, told here after.
        QObject::connect(bar, &QTabBar::currentChanged, bar, [bar](int index) {
            // Nothing is sent while no assistive tool is active, or when the bar has no current
            // tab and the index is -1.
            if (!QAccessible::isActive() || index < 0) return;
            const std::vector<int> shown = ShownTabs(bar);
            auto at = std::find(shown.begin(), shown.end(), index);
            if (at == shown.end()) return;
            // With tab 1 hidden, bringing tab 2 to the front is told as child 1.
            const int child = static_cast<int>(at - shown.begin());
            // Focus is told only when the bar holds the keyboard focus; otherwise a reader would
            // be drawn away from the field in use. The selection is told in both cases.
            if (bar->hasFocus()) {
                QAccessibleEvent focus(bar, QAccessible::Focus);
                focus.setChild(child);
                QAccessible::updateAccessibility(&focus);
            }
            QAccessibleEvent selection(bar, QAccessible::Selection);
            selection.setChild(child);
            QAccessible::updateAccessibility(&selection);
        });
    }
    ~TabBarAccessible() override {
        // The tabs' interfaces are registered with Qt under ids and have no QObject whose end
        // would remove them, so they are deleted here.
        for (const auto& [tab, id] : tabs_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(ShownTabs(bar()).size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<int> shown = ShownTabs(bar());
        if (index < 0 || index >= static_cast<int>(shown.size())) return nullptr;
        return tabAt(shown[static_cast<size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The cast below needs a TabAccessible, so anything that is not a page tab of this very
        // bar is turned away first.
        if (!child || child->role() != QAccessible::PageTab || child->parent() != this) return -1;
        const int tab = static_cast<const TabAccessible*>(child)->tab();
        const std::vector<int> shown = ShownTabs(bar());
        auto at = std::find(shown.begin(), shown.end(), tab);
        // A tab hidden after its interface was made is no longer in the list and gives -1.
        return at == shown.end() ? -1 : static_cast<int>(at - shown.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Coordinates are screen positions, matched against TabAccessible::rect(); hidden tabs are
        // not among the children and cannot be hit.
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        // Named by its pages' control; without a name, by the tab in front.
        QString name = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && name.isEmpty() && bar()->currentIndex() >= 0)
            name = Plain(bar()->tabText(bar()->currentIndex())).simplified();
        return name;
    }

  private:
    QTabBar* bar() const { return static_cast<QTabBar*>(object()); }
    // Makes a tab's interface on first request and returns the same one afterwards, so a tool sees
    // a stable object. The key is the index in the bar, not the child number, so hiding another
    // tab does not shift the entries.
    QAccessibleInterface* tabAt(int tab) const {
        auto known = tabs_.find(tab);
        if (known != tabs_.end()) return QAccessible::accessibleInterface(known->second);
        auto* made = new TabAccessible(bar(), tab);
        tabs_[tab] = QAccessible::registerAccessibleInterface(made);
        return made;
    }
    // Filled from const methods such as child(), hence mutable. It holds ids, and Qt's registry
    // holds the interfaces.
    mutable std::map<int, QAccessible::Id> tabs_;
};

// The pages of a tab widget: those whose tab shows.
class PagesAccessible : public QAccessibleWidget {
  public:
    explicit PagesAccessible(QStackedWidget* stack)
        : QAccessibleWidget(stack, QAccessible::LayeredPane) {}

    int childCount() const override { return static_cast<int>(shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> pages = shown();
        if (index < 0 || index >= static_cast<int>(pages.size())) return nullptr;
        // A page is an ordinary widget, so Qt supplies and keeps its interface; nothing is made or
        // cached here.
        return QAccessible::queryAccessibleInterface(pages[static_cast<size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        const std::vector<QWidget*> pages = shown();
        // Pages are matched by widget, since the interface has no page number of its own.
        auto at = std::find(pages.begin(), pages.end(), child->object());
        return at == pages.end() ? -1 : static_cast<int>(at - pages.begin());
    }

  private:
    std::vector<QWidget*> shown() const {
        auto* stack = static_cast<QStackedWidget*>(object());
        auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
        std::vector<QWidget*> pages;
        for (int i = 0; i < stack->count(); ++i) {
            QWidget* page = stack->widget(i);
            const int tab = tabs ? tabs->indexOf(page) : -1;
            // A page without a tab is kept as a child. The test for tab < 0 must come first: it
            // also covers a null tabs, which the second half would dereference.
            if (tab < 0 || tabs->isTabVisible(tab)) pages.push_back(page);
        }
        return pages;
    }
};

// Qt calls this with the object's class name and then those of its base classes, so a class
// derived from QTabBar is reached too. Null leaves the object to Qt's other factories, as for a
// stacked widget outside a tab widget.
QAccessibleInterface* MakeTabsAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("QTabBar"))
        if (auto* bar = qobject_cast<QTabBar*>(object)) return new TabBarAccessible(bar);
    if (className == QLatin1String("QStackedWidget"))
        if (auto* stack = qobject_cast<QStackedWidget*>(object);
            stack && qobject_cast<QTabWidget*>(stack->parentWidget()))
            return new PagesAccessible(stack);
    return nullptr;
}

}  // namespace

void ExposeOnlyShownTabs() {
    // The static initialiser runs once, so repeated calls install a single factory. An interface
    // Qt made before the first call stays as it is, so this belongs ahead of any accessibility
    // query on the tabs.
    static const bool installed = [] {
        QAccessible::installFactory(MakeTabsAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace quarlen::gui
