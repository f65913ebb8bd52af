#include "gui/access.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/program.h"
#include "gui/path_button.h"
#include "gui/qt_text.h"
#include "gui/shown_tabs.h"

namespace quarlen::gui {

namespace {

constexpr const char* kPhrase = "quarlenPhrase";
constexpr const char* kPhraseArgs = "quarlenPhraseArgs";
constexpr const char* kNameAsTip = "quarlenNameAsToolTip";
constexpr const char* kOwnKey = "quarlenOwnKey";

// Controls whose name no label gives.
const std::map<QString, const char*>& NamedByPhrase() {
    static const std::map<QString, const char*> kNames = {
        {"StringGrid1", "name.roster"},   {"StringGrid2", "name.stages"},
        {"StringGrid3", "name.addons"},   {"ListChars", "name.found"},
        {"ListModels", "name.templates"}, {"ComboLingua", "name.language"},
        {"Image2", "name.picture"},       {"PageControl1", "name.pages"},
    };
    return kNames;
}

// A caption as read: mnemonic marks out, line breaks as blanks, no blanks around.
QString plain(QString text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    out.replace(QChar('\n'), QChar(' '));
    return out.simplified();
}

bool isControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTabWidget*>(w) ||
           NamedByPhrase().count(w->objectName()) != 0;
}

// The page of a QTabWidget that `w` sits on, nearest first; nothing at the window's level.
QWidget* pageOf(const QWidget* w) {
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
        if (stack && qobject_cast<QTabWidget*>(stack->parentWidget())) return p;
    }
    return nullptr;
}

QTabWidget* tabsOf(QWidget* page) {
    auto* stack = page ? qobject_cast<QStackedWidget*>(page->parentWidget()) : nullptr;
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

QString tabCaption(QWidget* page) {
    QTabWidget* tabs = tabsOf(page);
    return tabs ? plain(tabs->tabText(tabs->indexOf(page))) : QString();
}

// The layout, `layout` or one nested in it, that holds `w` directly.
QLayout* layoutHolding(QLayout* layout, QWidget* w) {
    if (!layout) return nullptr;
    if (layout->indexOf(w) >= 0) return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* found = layoutHolding(layout->itemAt(i)->layout(), w)) return found;
    return nullptr;
}

QLabel* labelOf(QLayoutItem* item) {
    auto* l = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return l && !l->isHidden() && !plain(l->text()).isEmpty() ? l : nullptr;
}

// The label of the row `w` sits on: the nearest label to its left in a grid, or the label
// just before it in a row or column of widgets.
QLabel* rowLabelWidget(QWidget* w) {
    for (QWidget* cur = w; cur && !cur->isWindow(); cur = cur->parentWidget()) {
        QWidget* parent = cur->parentWidget();
        if (!parent) break;
        QLayout* layout = layoutHolding(parent->layout(), cur);
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int r = 0, c = 0, rs = 0, cs = 0;
            grid->getItemPosition(grid->indexOf(cur), &r, &c, &rs, &cs);
            for (int col = c - 1; col >= 0; --col)
                if (QLabel* l = labelOf(grid->itemAtPosition(r, col))) return l;
        } else if (layout) {
            for (int i = layout->indexOf(cur) - 1; i >= 0; --i) {
                if (QLabel* l = labelOf(layout->itemAt(i))) return l;
                if (layout->itemAt(i)->widget()) break;
            }
        }
    }
    return nullptr;
}

QString rowLabel(QWidget* w) {
    QLabel* l = rowLabelWidget(w);
    return l ? plain(l->text()) : QString();
}

QString groupTitle(const QWidget* w) {
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* g = qobject_cast<QGroupBox*>(p)) return plain(g->title());
    return {};
}

// A button that shows a sign or a number rather than a word ("...", "X", an arrow, a key
// box): pointing at it says what it does.
bool showsSign(const QWidget* w) {
    auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b) return false;
    if (qobject_cast<const QToolButton*>(w)) return true;
    QString text = plain(b->text());
    if (text == "X") return true;
    for (QChar c : text)
        if (c.isLetter()) return false;
    return true;
}

bool hasWordCaption(const QString& text) {
    for (QChar c : text)
        if (c.isLetter()) return text != "X";
    return false;
}

struct Item {
    QAbstractButton* button = nullptr;
    QTabWidget* tabs = nullptr;
    int tab = -1;
    QString text;
};

// The letter each caption gets (its position, -1 for none), none shared. With `strict` no
// letter of `taken` is used and some captions may get none; otherwise every caption that
// can gets one, a letter of `taken` only where nothing else is left, `preferred` first.
std::vector<int> pickLetters(const std::vector<Item>& items, const std::set<QChar>& taken,
                             bool strict, const std::vector<int>& preferred = {},
                             bool startsOnly = false) {
    std::vector<std::vector<int>> choices(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const QString& t = items[i].text;
        bool word = false;
        for (QChar c : t) word = word || c.isLetter();
        if (t == "X" || !word) continue;
        std::vector<int> ranks[4];  // free word starts, free letters, taken starts, taken
        for (int c = 0; c < t.size(); ++c) {
            if (!t[c].isLetterOrNumber()) continue;
            bool start = c == 0 || !t[c - 1].isLetterOrNumber();
            if (startsOnly && !start) continue;
            bool isTaken = taken.count(t[c].toLower()) != 0;
            if (isTaken && strict) continue;
            ranks[(isTaken ? 2 : 0) + (start ? 0 : 1)].push_back(c);
        }
        if (i < preferred.size() && preferred[i] >= 0) choices[i].push_back(preferred[i]);
        for (const auto& r : ranks) choices[i].insert(choices[i].end(), r.begin(), r.end());
    }
    // Augmenting paths over captions and letters.
    std::map<QChar, size_t> owner;
    std::vector<int> at(items.size(), -1);
    std::function<bool(size_t, std::set<QChar>&)> assign = [&](size_t i, std::set<QChar>& seen) {
        for (int c : choices[i]) {
            QChar letter = items[i].text[c].toLower();
            if (!seen.insert(letter).second) continue;
            auto it = owner.find(letter);
            if (it == owner.end() || assign(it->second, seen)) {
                owner[letter] = i;
                at[i] = c;
                return true;
            }
        }
        return false;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        std::set<QChar> seen;
        assign(i, seen);
    }
    return at;
}

}  // namespace

void setAccessPhrase(QWidget* w, const char* id, const QStringList& args) {
    w->setProperty(kPhrase, QString::fromUtf8(id));
    w->setProperty(kPhraseArgs, args);
}

void showNameAsToolTip(QWidget* w) {
    w->setProperty(kNameAsTip, true);
}

void pressedByKey(QWidget* w, const QKeySequence& key) {
    w->setProperty(kOwnKey, key);
}

QString withMnemonic(const QString& caption, int at) {
    QString out;
    out.reserve(caption.size() + 2);
    for (int i = 0; i < caption.size(); ++i) {
        if (i == at) out += '&';
        out += caption[i];
        if (caption[i] == '&') out += '&';
    }
    return out;
}

Accessibility::Accessibility(Program& program, QWidget* window)
    : QObject(window), program_(program) {
    ExposeOnlyShownTabs();
    windows_.emplace_back(window);
    listener_ = program_.values().addListener([this](ControlId name) {
        Kind k = program_.values().get(name).kind;
        if (k == Kind::Caption || k == Kind::Check || name == ctl::LanguageChoice) schedule();
    });
}

Accessibility::~Accessibility() {
    program_.values().removeListener(listener_);
}

void Accessibility::addWindow(QWidget* window) {
    windows_.emplace_back(window);
}

void Accessibility::schedule() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        refresh();
    });
}

void Accessibility::refresh() {
    // Mnemonics first: names are read from the captions without their marks either way.
    for (const QPointer<QWidget>& w : windows_) {
        if (!w) continue;
        giveMnemonics(w);
        nameControls(w);
    }
}

void Accessibility::nameControls(QWidget* window) {
    const FormValues& v = program_.values();
    auto phrase = [&](const QString& id, const QStringList& args) {
        std::vector<std::string> held;
        for (const QString& a : args) {
            std::string s = fromQ(a);
            std::optional<ControlId> named =
                a.startsWith('#') ? v.find(std::string_view(s).substr(1)) : std::nullopt;
            if (named)
                s = fromQ(plain(captionToQ(v.text(*named))));
            else if (a.startsWith('@'))
                s = Tr(v, s.substr(1));
            held.push_back(std::move(s));
        }
        std::vector<std::string_view> views(held.begin(), held.end());
        std::string out;
        switch (views.size()) {
            case 0:
                out = Tr(v, fromQ(id));
                break;
            case 1:
                out = Tr(v, fromQ(id), {views[0]});
                break;
            case 2:
                out = Tr(v, fromQ(id), {views[0], views[1]});
                break;
            default:
                out = Tr(v, fromQ(id), {views[0], views[1], views[2]});
                break;
        }
        return toQ(out);
    };

    QList<QWidget*> all = window->findChildren<QWidget*>();
    // Buttons that read the same (each player's "Keyboard" switch) are told apart by their
    // group.
    std::map<QString, int> sameCaption;
    for (QWidget* w : all)
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && w->window() == window)
            ++sameCaption[plain(b->text())];
    for (QWidget* w : all) {
        if (w->window() != window || !isControl(w)) continue;
        QString name;
        auto known = NamedByPhrase().find(w->objectName());
        if (w->property(kPhrase).isValid()) {
            name = phrase(w->property(kPhrase).toString(), w->property(kPhraseArgs).toStringList());
        } else if (known != NamedByPhrase().end()) {
            name = phrase(QString::fromUtf8(known->second), {});
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            name = tabCaption(pageOf(tabs));
        } else if (auto* tool = qobject_cast<QToolButton*>(w);
                   tool &&
                   (tool->arrowType() == Qt::UpArrow || tool->arrowType() == Qt::DownArrow)) {
            // The arrows of a step field: named after the field beside them.
            QWidget* box = tool->parentWidget() ? tool->parentWidget()->parentWidget() : nullptr;
            auto* edit = box ? box->findChild<QLineEdit*>() : nullptr;
            if (edit) {
                QString field =
                    edit->accessibleName().isEmpty() ? rowLabel(edit) : edit->accessibleName();
                name = phrase(tool->arrowType() == Qt::UpArrow ? "name.move.up" : "name.move.down",
                              {field});
            }
        } else {
            auto* button = qobject_cast<QAbstractButton*>(w);
            QString own = button ? plain(button->text()) : QString();
            if (auto* path = qobject_cast<PathButton*>(w)) own = path->caption().simplified();
            if (own == "..." || own == "X") {
                QString label = rowLabel(w);
                if (!label.isEmpty())
                    name = phrase(own == "X" ? "name.clear" : "name.browse", {label});
            } else if (!own.isEmpty()) {
                name = own;
                QString group = groupTitle(w);
                if (sameCaption[own] > 1 && !group.isEmpty())
                    name = phrase("name.group.field", {group, own});
            } else {
                // The label tells a screen reader what the field is on platforms that read
                // fields through their labels (a combo box's name there is its value).
                QLabel* label = rowLabelWidget(w);
                if (label && !label->buddy()) label->setBuddy(w);
                name = rowLabel(w);
                QString group = groupTitle(w);
                if (!name.isEmpty() && !group.isEmpty())
                    name = phrase("name.group.field", {group, name});
                if (name.isEmpty()) name = tabCaption(pageOf(w));
            }
        }
        if (!name.isEmpty() && w->accessibleName() != name) w->setAccessibleName(name);
        QString tip = name;
        if (QVariant key = w->property(kOwnKey); key.isValid() && !name.isEmpty())
            tip = name + " (" + key.value<QKeySequence>().toString(QKeySequence::NativeText) + ")";
        if (!name.isEmpty() && (w->property(kNameAsTip).toBool() || showsSign(w) || tip != name) &&
            w->toolTip() != tip)
            w->setToolTip(tip);
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) tabs->tabBar()->setAccessibleName(name);
    }
}

void Accessibility::giveMnemonics(QWidget* window) {
    const FormValues& v = program_.values();
    std::string prefix;
    if (window != windows_.front()) prefix = window->objectName().toStdString() + ".";

    // Controls group by the page they sit on; a page's controls show together with those of
    // every page above it, so their letters must differ.
    std::map<QWidget*, std::vector<Item>> byScope;
    auto captionOf = [&](QWidget* w, const QString& shown) {
        std::optional<ControlId> control = w->objectName().isEmpty()
                                               ? std::nullopt
                                               : v.find(prefix + w->objectName().toStdString());
        if (control) {
            const Control& c = v.get(*control);
            if (c.kind == Kind::Caption || (c.kind == Kind::Check && !c.text.empty()))
                return captionToQ(c.text).simplified();
        }
        return plain(shown);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // A path shows as it is: no letter of it is a mnemonic.
            if (qobject_cast<QToolButton*>(b) || qobject_cast<PathButton*>(b) || b->isHidden())
                continue;
            // A button with a key of its own (undo, redo) is pressed by that key.
            if (b->property(kOwnKey).isValid()) continue;
            if (qobject_cast<QTabBar*>(b->parentWidget())) continue;
            byScope[pageOf(b)].push_back({b, nullptr, -1, captionOf(b, b->text())});
        } else if (auto* tw = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tw->count(); ++i)
                if (tw->isTabVisible(i))
                    byScope[pageOf(tw)].push_back(
                        {nullptr, tw, i, captionOf(tw->widget(i), tw->tabText(i))});
        }
    }

    std::map<QWidget*, std::set<QChar>> used;
    auto depth = [](QWidget* scope) {
        int d = 0;
        for (QWidget* s = scope; s; s = pageOf(s)) ++d;
        return d;
    };
    std::vector<QWidget*> scopes;
    for (const auto& entry : byScope) scopes.push_back(entry.first);
    std::stable_sort(scopes.begin(), scopes.end(),
                     [&](QWidget* a, QWidget* b) { return depth(a) < depth(b); });

    // Only letters nothing else showing at the same time uses: a shared letter would only
    // move the focus between the two controls instead of pressing either. Save and Play come
    // first and keep their letters; then, page by page from the outside in, each page's tabs
    // and buttons take letters that the pages around it do not use. A page looks ahead at
    // the pages inside it: of the letters its captions offer, it keeps those that leave each
    // line of pages below it the most letters of their own.
    std::map<QWidget*, std::vector<QWidget*>> inner;  // each page's pages with controls
    for (QWidget* scope : scopes) {
        if (!scope) continue;
        QWidget* up = pageOf(scope);
        while (up && !byScope.count(up)) up = pageOf(up);
        inner[up].push_back(scope);
    }
    // Each line of pages below `scope`, from the page inside it to an innermost one, as the
    // controls that show together along it.
    std::function<std::vector<std::vector<Item>>(QWidget*)> lines = [&](QWidget* scope) {
        std::vector<std::vector<Item>> out;
        for (QWidget* page : inner[scope]) {
            std::vector<std::vector<Item>> below = lines(page);
            if (below.empty()) below.emplace_back();
            for (std::vector<Item>& line : below) {
                line.insert(line.begin(), byScope[page].begin(), byScope[page].end());
                out.push_back(std::move(line));
            }
        }
        return out;
    };
    // How many captions along the lines would go without a letter once `taken` is used.
    auto shortfall = [](const std::vector<std::vector<Item>>& below, const std::set<QChar>& taken) {
        int missing = 0;
        for (const std::vector<Item>& line : below) {
            std::vector<int> at = pickLetters(line, taken, true);
            for (size_t i = 0; i < line.size(); ++i)
                if (at[i] < 0 && hasWordCaption(line[i].text)) ++missing;
        }
        return missing;
    };
    auto give = [&](QWidget* scope, const std::vector<Item*>& items, const std::set<QChar>& taken,
                    bool lookAhead) {
        std::vector<Item> own;
        for (Item* item : items) own.push_back(*item);
        std::vector<int> at = pickLetters(own, taken, true);
        if (lookAhead) {
            const std::vector<std::vector<Item>> below = lines(scope);
            auto letters = [&](const std::vector<int>& choice) {
                std::set<QChar> all = taken;
                for (size_t i = 0; i < own.size(); ++i)
                    if (choice[i] >= 0) all.insert(own[i].text[choice[i]].toLower());
                return all;
            };
            // From a first choice, moves one caption at a time to another letter of its own
            // while that leaves the pages below fewer captions without a letter.
            auto improve = [&](std::vector<int> choice, int& left) {
                left = shortfall(below, letters(choice));
                for (int round = 0; left > 0 && round < 64; ++round) {
                    std::vector<int> better;
                    const std::set<QChar> mine = letters(choice);
                    for (size_t i = 0; i < own.size(); ++i) {
                        if (choice[i] < 0) continue;
                        for (int c = 0; c < own[i].text.size(); ++c) {
                            QChar letter = own[i].text[c].toLower();
                            if (!own[i].text[c].isLetterOrNumber() || mine.count(letter)) continue;
                            std::vector<int> moved = choice;
                            moved[i] = c;
                            int fewer = shortfall(below, letters(moved));
                            if (fewer < left) {
                                left = fewer;
                                better = moved;
                            }
                        }
                    }
                    if (better.empty()) break;
                    choice = better;
                }
                return choice;
            };
            // The captions' first letters first; where that leaves pages below short, a few
            // other first choices too (the same ones each time), and the best kept.
            int best = 0;
            at = improve(at, best);
            for (int start = 1; best > 0 && start < 8; ++start) {
                std::vector<int> preferred(own.size(), -1);
                for (size_t i = 0; i < own.size(); ++i) {
                    std::vector<int> free;
                    for (int c = 0; c < own[i].text.size(); ++c)
                        if (own[i].text[c].isLetterOrNumber() &&
                            !taken.count(own[i].text[c].toLower()))
                            free.push_back(c);
                    if (!free.empty())
                        preferred[i] = free[(static_cast<size_t>(start) * (i + 1)) % free.size()];
                }
                int left = 0;
                std::vector<int> tried = improve(pickLetters(own, taken, true, preferred), left);
                if (left < best) {
                    best = left;
                    at = tried;
                }
            }
        }
        for (size_t i = 0; i < items.size(); ++i) {
            Item& item = *items[i];
            if (at[i] >= 0) used[scope].insert(item.text[at[i]].toLower());
            QString shown = withMnemonic(item.text, at[i]);
            if (item.button) {
                // A button that shows no word (a picked file's "...", an arrow) keeps its text.
                if (at[i] >= 0 && item.button->text() != shown) item.button->setText(shown);
                if (at[i] < 0 && item.button->text() != shown && hasWordCaption(item.text))
                    item.button->setText(shown);
            } else if (item.tabs->tabText(item.tab) != shown) {
                item.tabs->setTabText(item.tab, shown);
            }
        }
    };
    auto ancestorsTaken = [&](QWidget* scope) {
        std::set<QChar> taken;
        for (QWidget* s = pageOf(scope); s; s = pageOf(s))
            taken.insert(used[s].begin(), used[s].end());
        if (scope) taken.insert(used[nullptr].begin(), used[nullptr].end());
        return taken;
    };

    {
        std::vector<Item*> first, rest;
        for (Item& item : byScope[nullptr]) {
            QString name = item.button ? item.button->objectName() : QString();
            (name == "btSave" || name == "btPlay" ? first : rest).push_back(&item);
        }
        // Save and Play are given their letters alone, and the others what is left.
        give(nullptr, first, {}, false);
        give(nullptr, rest, used[nullptr], true);
    }
    for (QWidget* scope : scopes) {
        if (!scope) continue;
        std::vector<Item*> items;
        for (Item& item : byScope[scope]) items.push_back(&item);
        give(scope, items, ancestorsTaken(scope), true);
    }
}

}  // namespace quarlen::gui
