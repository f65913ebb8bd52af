// The window as a screen reader and a keyboard user meet it, in each caption set: every
// page and dialog is walked; every control that shows has a name that says what it is, no
// text of another set is left, buttons and tabs have mnemonics that never clash, Tab
// leaves the grids, and Enter and Escape answer in every dialog.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <map>
#include <set>

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/controls/fight.h"
#include "app/controls/motif.h"
#include "app/controls/roster.h"
#include "app/controls/setup.h"
#include "i18n/catalogue.h"
#include "test_support.h"
#include "text/encoding.h"
#include "window_harness.h"

using namespace quarlen;

namespace {

struct SetCase {
    int index;
    const char* name;
    // Words of the other sets that this one never uses, found in the catalogue.
    QSet<QString> foreign;
};

// The words of a text: runs of letters, three or more long.
QSet<QString> WordsOf(const std::string& held) {
    QSet<QString> out;
    static const QRegularExpression kWord(QStringLiteral("(?<!\\w)\\p{L}{3,}(?!\\w)"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    auto it = kWord.globalMatch(QString::fromStdString(Cp1252ToUtf8(held)));
    while (it.hasNext()) out << it.next().captured(0).toLower();
    return out;
}

const std::vector<SetCase>& Sets() {
    static const std::vector<SetCase> kSets = [] {
        const size_t count = i18n::Languages().size();
        std::vector<QSet<QString>> words(count);
        for (const i18n::Entry& e : i18n::Catalogue())
            for (size_t l = 0; l < count; ++l) words[l] |= WordsOf(e.in(l));
        const char* names[] = {"French", "English", "Portuguese"};
        std::vector<SetCase> sets;
        for (size_t l = 0; l < count; ++l) {
            QSet<QString> others;
            for (size_t o = 0; o < count; ++o)
                if (o != l) others |= words[o];
            others -= words[l];
            sets.push_back({static_cast<int>(l), names[l], others});
        }
        return sets;
    }();
    return kSets;
}

// What a screen reader reads for the widget: its name, or for a combo box (named by its
// value on some platforms) the label it is labelled by.
QString spokenName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a) return {};
    if (qobject_cast<QComboBox*>(w)) {
        auto labels = a->relations(QAccessible::Label);
        if (!labels.isEmpty() && labels.front().first) {
            QString label = labels.front().first->text(QAccessible::Name);
            return w->accessibleName().startsWith(label) ? w->accessibleName() : label;
        }
        return w->accessibleName();
    }
    return a->text(QAccessible::Name);
}

bool isControl(QWidget* w) {
    if (qobject_cast<QTabBar*>(w) || qobject_cast<QHeaderView*>(w)) return false;
    if (qobject_cast<QAbstractItemView*>(w) && qobject_cast<QAbstractItemView*>(w->parentWidget()))
        return false;                                     // an item view's own parts
    if (w->objectName().startsWith("qt_")) return false;  // parts of a Qt widget
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTabWidget*>(w) ||
           w->objectName() == "Image2";
}

// A name that says nothing about the control.
bool meaningless(QWidget* w, const QString& name) {
    static const QRegularExpression kNoWord(QStringLiteral("^[\\s\\d.,:;%X&-]*$"));
    if (kNoWord.match(name).hasMatch()) return true;
    if (auto* c = qobject_cast<QComboBox*>(w)) return name == c->currentText();
    return false;
}

// Every text a player sees on the widget.
QStringList shownTexts(QWidget* w) {
    QStringList out;
    if (auto* l = qobject_cast<QLabel*>(w)) out << l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) out << test::Plain(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) out << g->title();
    if (auto* t = qobject_cast<QTabBar*>(w))
        for (int i = 0; i < t->count(); ++i)
            if (t->isTabVisible(i)) out << test::Plain(t->tabText(i));
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->objectName() != "ComboLingua")
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    if (auto* l = qobject_cast<QListWidget*>(w))
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    if (auto* v = qobject_cast<QTableView*>(w);
        v && v->model() && v->horizontalHeader()->isVisible())
        for (int c = 0; c < v->model()->columnCount(); ++c)
            out << v->model()->headerData(c, Qt::Horizontal).toString();
    if (w->isWindow()) out << w->windowTitle();
    return out;
}

// The mnemonic letter of a caption, or a null character.
QChar mnemonic(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return text[i + 1].toLower();
        ++i;
    }
    return {};
}

bool hasWord(const QString& plain) {
    if (plain == "X") return false;
    for (QChar c : plain)
        if (c.isLetter() && c.unicode() < 128) return true;
    return false;
}

}  // namespace

class AccessTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WindowHarness> h;
    QStringList problems;

    void choose(int set) {
        h->program().guard(
            [&] { h->program().values().setIndex(ctl::LanguageChoice, set, Origin::User); });
        QApplication::processEvents();
    }

    // Checks what shows of `window` now: names, foreign texts, tool tips and mnemonics.
    // Everything that shows at once is one window's: no two of its buttons or tabs share a
    // mnemonic, and no two of its buttons share a name.
    void checkShowing(QWidget* window, const SetCase& set, const QString& where) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        std::map<QChar, QString> letters;
        std::map<QString, QString> buttonNames;
        struct Unlettered {
            QString caption, who;
            bool main;
        };
        std::vector<Unlettered> unlettered;
        for (QWidget* w : widgets) {
            if (w->window() != window || !w->isVisible()) continue;
            QString id = where + "/" + w->objectName() + " (" + w->metaObject()->className() + ")";
            QStringList texts = shownTexts(w);
            if (isControl(w)) {
                QString name = spokenName(w);
                if (meaningless(w, name)) problems << id + " is named \"" + name + "\"";
                texts << name << w->toolTip();
            }
            for (QString text : texts) {
                // A file's own section names ("[Characters]") read the same in every set.
                static const QRegularExpression kSection(QStringLiteral("\\[[^\\]]*\\]"));
                text.remove(kSection);
                // Nor do the engine's key names ("p1.face.offset") and file names.
                static const QRegularExpression kDotted(QStringLiteral("\\S*\\w\\.\\w\\S*"));
                text.remove(kDotted);
                static const QRegularExpression kWord(
                    QStringLiteral("(?<!\\w)\\p{L}+(?!\\w)"),
                    QRegularExpression::UseUnicodePropertiesOption);
                for (auto it = kWord.globalMatch(text); it.hasNext();) {
                    QString word = it.next().captured(0).toLower();
                    if (set.foreign.contains(word))
                        problems << id + " shows \"" + text + "\" (" + word + ")";
                }
            }
            // Every captioned button and tab has a letter of its own, unless each letter of
            // its caption is already taken in its window; Save and Play always have theirs.
            auto letter = [&](const QString& caption, const QString& who) {
                if (!hasWord(test::Plain(caption))) return;
                QChar m = mnemonic(caption);
                if (m.isNull()) {
                    const bool main = w->objectName() == "btSave" || w->objectName() == "btPlay";
                    unlettered.push_back({test::Plain(caption), who, main});
                } else if (letters.count(m)) {
                    problems << who + " shares Alt+" + m + " with " + letters[m];
                } else {
                    letters[m] = who;
                }
            };
            auto* b = qobject_cast<QAbstractButton*>(w);
            if (b && !w->objectName().startsWith("qt_") &&
                !qobject_cast<QTabBar*>(w->parentWidget())) {
                // Undo and redo are pressed by their own keys, which their tool tips tell.
                const QVariant ownKey = b->property("quarlenOwnKey");
                if (ownKey.isValid()) {
                    const QString key =
                        ownKey.value<QKeySequence>().toString(QKeySequence::NativeText);
                    if (key.isEmpty() || !b->toolTip().contains(key))
                        problems << id + " does not tell its key in \"" + b->toolTip() + "\"";
                } else if (!qobject_cast<QToolButton*>(w) && b->objectName() != "btMugenDir") {
                    letter(b->text(), id);
                }
                // A button that shows a sign, not a word, says what it does when pointed at.
                if ((qobject_cast<QToolButton*>(w) || !hasWord(test::Plain(b->text()))) &&
                    b->toolTip().isEmpty())
                    problems << id + " \"" + b->text() + "\" has no tool tip";
                QString name = spokenName(w);
                if (!name.isEmpty() && buttonNames.count(name))
                    problems << id + " has the name \"" + name + "\" of " + buttonNames[name];
                else
                    buttonNames[name] = id;
            }
            if (auto* t = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < t->count(); ++i)
                    if (t->isTabVisible(i))
                        letter(t->tabText(i), id + " tab " + QString::number(i));
        }
        for (const Unlettered& u : unlettered) {
            bool freeLetter = false;
            for (QChar c : u.caption)
                if (c.isLetterOrNumber() && !letters.count(c.toLower())) freeLetter = true;
            if (freeLetter || u.main) problems << u.who + " \"" + u.caption + "\" has no mnemonic";
        }
    }

    // Shows every page in turn, the pages inside pages too, and checks each.
    void walkPages(QTabWidget* tabs, const SetCase& set, const QString& where) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i)) continue;
            QWidget* page = tabs->widget(i);
            h->showTab(page);
            QString here = where + "/" + page->objectName();
            checkShowing(&h->window(), set, here);
            for (QTabWidget* inner : page->findChildren<QTabWidget*>())
                if (inner->parentWidget() && tabsOf(inner) == tabs) walkPages(inner, set, here);
        }
    }

    // The QTabWidget whose page holds `inner` nearest above it.
    static QTabWidget* tabsOf(QWidget* inner) {
        for (QWidget* p = inner->parentWidget(); p; p = p->parentWidget())
            if (auto* t = qobject_cast<QTabWidget*>(p)) return t;
        return nullptr;
    }

    void report() {
        problems.removeDuplicates();
        if (!problems.isEmpty()) qWarning().noquote() << problems.join("\n");
        QVERIFY2(problems.isEmpty(), qPrintable(QString::number(problems.size()) + " problems"));
    }

  private slots:
    void init() { h = std::make_unique<test::WindowHarness>(); }
    void cleanup() {
        h.reset();
        problems.clear();
    }

    void everyPageAndDialogInEachSet() {
        const char* dialogs[] = {"TfAddChar",      "TfAltChar",      "TfDlgErroChar",
                                 "TfDlgErroStage", "TfDlgErroPasta", "TfAutoSearch",
                                 "TfJoystick",     "TfCheck"};
        for (const SetCase& set : Sets()) {
            choose(set.index);
            walkPages(h->find<QTabWidget>(ctl::MainPages), set, set.name);
            for (const char* name : dialogs) {
                QDialog* d = h->platform().dialog(name);
                QVERIFY2(d, name);
                d->show();
                QApplication::processEvents();
                checkShowing(d, set, QString(set.name) + "/" + name);
                d->hide();
            }
        }
        report();
    }

    // Pages are made when they first show: a set chosen before a page was ever shown is
    // the one it speaks, with its letters and tool tips, dialogs included.
    void pagesFirstShownAfterAChoiceSpeakIt() {
        for (const SetCase& set : Sets()) {
            test::WindowOptions lazy;
            lazy.buildEverything = false;
            h = std::make_unique<test::WindowHarness>(lazy);
            choose(set.index);
            QString where = QString(set.name) + " (pages made after the choice)";
            walkPages(h->find<QTabWidget>(ctl::MainPages), set, where);
            for (const char* name : {"TfAddChar", "TfCheck"}) {
                QDialog* d = h->platform().dialog(name);
                QVERIFY2(d, name);
                d->show();
                QApplication::processEvents();
                checkShowing(d, set, where + "/" + name);
                d->hide();
            }
        }
        report();
    }

    // The "?" button's name and tool tip and the About box it opens follow the set chosen.
    void theAboutButtonAndBoxSpeakTheChosenSet() {
        struct Case {
            int set;
            const char* title;
            const char* text;  // how the box's text starts
        } cases[] = {
            {0, "À propos de Quarlen MUGEN Configuration", "Configure une installation de Mugen"},
            {1, "About Quarlen MUGEN Configuration", "Configures an installation of the MUGEN"},
            {2, "Sobre o Quarlen MUGEN Configuration", "Configura uma instalação do Mugen"},
        };
        auto* about = h->find<QToolButton>("btAbout");
        for (const auto& [set, title, text] : cases) {
            choose(set);
            QApplication::processEvents();
            QCOMPARE(spokenName(about), QString::fromUtf8(title));
            QCOMPARE(about->toolTip(), QString::fromUtf8(title));
            QString shownTitle, shownText;
            QTimer::singleShot(50, this, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    shownTitle = box->windowTitle();
                    shownText = box->informativeText();
                    box->close();
                }
            });
            about->click();
            QCOMPARE(shownTitle, QString::fromUtf8(title));
            QVERIFY2(shownText.startsWith(QString::fromUtf8(text)), qPrintable(shownText));
            QVERIFY2(shownText.contains("2000.07.31"), qPrintable(shownText));
        }
    }

    // A page the program hides is neither a tab nor a page to a screen reader: the spare
    // "Geral" page always, the Fight page while its file is switched off. The tabs read are
    // the tabs shown, in order, and the one in front is selected.
    void noHiddenPageOrTabIsExposed() {
        std::set<QObject*> exposed;
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* a) {
            if (!a) return;
            if (a->object()) exposed.insert(a->object());
            for (int i = 0; i < a->childCount(); ++i) walk(a->child(i));
        };
        auto check = [&](const QString& when) {
            exposed.clear();
            walk(QAccessible::queryAccessibleInterface(&h->window()));
            int hiddenPages = 0;
            for (QTabWidget* tabs : h->window().findChildren<QTabWidget*>()) {
                QStringList shown, read;
                QString front;
                for (int i = 0; i < tabs->count(); ++i) {
                    if (tabs->isTabVisible(i)) {
                        shown << test::Plain(tabs->tabText(i)).simplified();
                    } else {
                        ++hiddenPages;
                        if (exposed.count(tabs->widget(i)))
                            problems << when + ": the hidden page " +
                                            tabs->widget(i)->objectName() + " is exposed";
                    }
                }
                QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs->tabBar());
                for (int i = 0; i < bar->childCount(); ++i) {
                    read << bar->child(i)->text(QAccessible::Name);
                    if (bar->child(i)->state().selected) front = read.back();
                }
                if (read != shown)
                    problems << when + ": " + tabs->objectName() + " reads the tabs \"" +
                                    read.join("\", \"") + "\"";
                if (front != test::Plain(tabs->tabText(tabs->currentIndex())).simplified())
                    problems << when + ": " + tabs->objectName() + " reads \"" + front +
                                    "\" as the tab in front";
            }
            return hiddenPages;
        };
        choose(1);
        QCOMPARE(check("English"), 1);
        h->program().guard(
            [&] { h->program().values().setChecked(ctl::CheckFight, false, Origin::User); });
        QApplication::processEvents();
        QCOMPARE(check("Fight switched off"), 2);
        h->program().guard(
            [&] { h->program().values().setChecked(ctl::CheckFight, true, Origin::User); });
        QApplication::processEvents();
        QCOMPARE(check("Fight switched on"), 1);
        report();
    }

    void namesSayWhatTheControlIs() {
        choose(1);
        h->showTab(ctl::Options);
        QCOMPARE(spokenName(h->find(ctl::EditOptLife)), QString("Life"));
        h->showTab(ctl::Files);
        QCOMPARE(spokenName(h->find(ctl::SpritesBrowse)), QString("Sprites, browse"));
        QCOMPARE(spokenName(h->find(ctl::SystemFont1Clear)), QString("Font 1, clear"));
        h->showTab(ctl::Keys);
        QCOMPARE(spokenName(h->find(ctl::P1JOYA)), QString("Player 1 joystick button A"));
        h->showTab(ctl::Sound);
        QCOMPARE(spokenName(h->find(ctl::ComboSndWavChannels)), QString("WavChannels"));
        h->showTab(ctl::Characters);
        QCOMPARE(spokenName(h->find(ctl::CharUp)), QString("Move, up"));
        // The grid reads its column names; the header labels above it are not read twice.
        auto* roster = h->find<QTableView>(ctl::RosterGrid);
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(roster);
        QVERIFY(grid && grid->tableInterface());
        QCOMPARE(grid->text(QAccessible::Name), QString("Character list"));
        QAccessibleInterface* header = grid->tableInterface()->columnCount() > 0
                                           ? grid->tableInterface()->cellAt(0, 0)
                                           : nullptr;
        QVERIFY(header);
        QCOMPARE(roster->model()->headerData(3, Qt::Horizontal).toString(), QString("Path"));
        QVERIFY(!h->find(ctl::RosterPathHeader)->isVisible());
        // The title is read once: its shadow copy is hidden.
        QVERIFY(h->find(ctl::TitleLabel)->isVisible());
        QVERIFY(!h->find(ctl::TitleShadowLabel)->isVisible());
        QVERIFY(!h->find(ctl::CompatShadowLabel)->isVisible());

        choose(2);
        h->showTab(ctl::Keys);
        QCOMPARE(spokenName(h->find(ctl::P2JOYSTART)),
                 QString::fromUtf8("Jogador 2, botão do joystick Iniciar"));
    }

    void tabLeavesEachGridAndArrowsMoveInside() {
        h->window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h->window()));
        for (const char* name : {"StringGrid1", "StringGrid2", "StringGrid3"}) {
            auto* grid = h->find<QTableView>(name);
            h->showTab(grid->parentWidget()->parentWidget());
            h->showTab(grid->parentWidget());
            for (Qt::KeyboardModifiers mods :
                 {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
                grid->setFocus();
                QApplication::processEvents();
                QCOMPARE(QApplication::focusWidget(), grid);
                QTest::keyClick(grid, Qt::Key_Tab, mods);
                QVERIFY2(QApplication::focusWidget() != grid, name);
            }
        }
        auto* roster = h->find<QTableView>(ctl::RosterGrid);
        h->showTab(ctl::Characters);
        roster->setFocus();
        roster->setCurrentIndex(roster->model()->index(0, 0));
        QTest::keyClick(roster, Qt::Key_Down);
        QCOMPARE(roster->currentIndex().row(), 1);
        QCOMPARE(h->program().values().grid(ctl::RosterGrid).selected, 1);

        // Enter on the roster opens the row's modify dialog, as a double click does; Escape
        // closes it.
        bool shown = false;
        QTimer::singleShot(50, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            shown = modal && modal->objectName() == "TfAltChar";
            if (modal) QTest::keyClick(modal, Qt::Key_Escape);
        });
        QTest::keyClick(roster, Qt::Key_Return);
        QVERIFY(shown);
    }

    void enterAndEscapeAnswerEveryDialog() {
        h->window().activateWindow();
        // Escape everywhere; Enter where the default button needs nothing filled in first.
        const std::set<std::string> enterToo = {"TfAltChar", "TfDlgErroChar", "TfDlgErroPasta",
                                                "TfAutoSearch"};
        for (const char* name : {"TfAddChar", "TfAltChar", "TfDlgErroChar", "TfDlgErroStage",
                                 "TfDlgErroPasta", "TfAutoSearch", "TfJoystick", "TfCheck"}) {
            for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
                if (key == Qt::Key_Return && !enterToo.count(name)) continue;
                QDialog* d = h->platform().dialog(name);
                bool answered = false;
                QTimer::singleShot(50, this, [&] {
                    QWidget* modal = QApplication::activeModalWidget();
                    if (modal != d) return;
                    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : d;
                    QTest::keyClick(target, key);
                    answered = true;
                });
                // Still open after the key: closed here so the test goes on, and reported.
                QTimer::singleShot(400, this, [&] {
                    if (d->isVisible()) {
                        problems << QString(name) + " stays open after " +
                                        (key == Qt::Key_Escape ? "Escape" : "Enter");
                        d->reject();
                    }
                });
                h->platform().showModal(name);
                QTest::qWait(450);
                QVERIFY2(answered, name);
            }
        }
        report();
    }
};

QTEST_MAIN(AccessTest)
#include "access_test.moc"
