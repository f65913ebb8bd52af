// The binder over one widget of each kind, offscreen: whatever the player changes goes
// through the program's guard, so an error raised while the change runs is shown once and
// the window goes on.
#include "gui/binder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QtTest>
#include <functional>
#include <memory>

#include "gui/form_builder.h"
#include "platform/errors.h"
#include "test_support.h"

using namespace quarlen;

// Builds a small window by hand, binds it to a program from the test harness and acts on it with
// simulated keys and clicks. The first test runs a table of cases, where each one defines a value,
// makes the matching widget and changes it, while a listener on the values throws. The second does
// the same for a button, where the throw comes from a click handler. Both count the errors
// recorded by the harness platform, and the value must be defined before the tree is bound.
class BinderTest : public QObject {
    Q_OBJECT

  private slots:
    void aFailingChangeIsShownOnceForEveryKindOfWidget() {
        struct Case {
            // Ties the case together: the same name identifies the value, the widget and the
            // listener's target, and it is printed when the message check fails.
            const char* control;
            std::function<void(FormValues&)> define;
            std::function<QWidget*(QWidget*)> make;
            std::function<void(QWidget*)> act;  // what the player does
        };
        const Case cases[] = {
            {"TestEdit", [](FormValues& v) { v.defineText(ControlId("TestEdit")); },
             [](QWidget* at) { return gui::makeEdit(at, ControlId("TestEdit")); },
             [](QWidget* w) { QTest::keyClick(w, 'x'); }},
            {"TestCombo",
             [](FormValues& v) {
                 // Starts at item 0, so the Down key has a next item to move to and really causes
                 // a change.
                 v.defineCombo(ControlId("TestCombo"), {"a", "b"}, 0);
             },
             [](QWidget* at) { return gui::makeCombo(at, ControlId("TestCombo")); },
             [](QWidget* w) { QTest::keyClick(w, Qt::Key_Down); }},
            {"TestTyped",
             [](FormValues& v) {
                 // Same values as the plain combo, but the widget is made editable. Only then does
                 // lineEdit() return a widget to type into, so this case covers typed text instead
                 // of a picked item.
                 v.defineCombo(ControlId("TestTyped"), {"a", "b"}, 0);
             },
             [](QWidget* at) { return gui::makeCombo(at, ControlId("TestTyped"), true); },
             [](QWidget* w) { QTest::keyClick(static_cast<QComboBox*>(w)->lineEdit(), 'x'); }},
            {"TestCheck", [](FormValues& v) { v.defineCheck(ControlId("TestCheck")); },
             [](QWidget* at) { return gui::makeCheck(at, ControlId("TestCheck"), "Check"); },
             [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }},
            {"TestMemo", [](FormValues& v) { v.defineLines(ControlId("TestMemo")); },
             [](QWidget* at) { return gui::makeMemo(at, ControlId("TestMemo")); },
             [](QWidget* w) { QTest::keyClick(w, 'x'); }},
            {"TestGrid", [](FormValues& v) { v.defineGrid(ControlId("TestGrid"), 2, 3); },
             [](QWidget* at) {
                 QTableView* grid = gui::makeGrid(at, ControlId("TestGrid"));
                 // Gives the grid room, so that the row clicked below lies inside the visible
                 // area.
                 grid->resize(300, 200);
                 return grid;
             },
             [](QWidget* w) {
                 auto* grid = static_cast<QTableView*>(w);
                 // Item views take mouse events on their viewport, and visualRect uses the
                 // viewport's coordinates. Index 2 is the third row.
                 QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                   grid->visualRect(grid->model()->index(2, 0)).center());
             }},
            {"TestTabs",
             [](FormValues& v) {
                 // The current tab is held as a combo value whose items are the same strings as
                 // the object names of the pages made below.
                 v.defineCombo(ControlId("TestTabs"), {"TabA", "TabB"}, 0);
             },
             [](QWidget* at) {
                 auto* tabs = new QTabWidget(at);
                 tabs->setObjectName("TestTabs");
                 for (const char* name : {"TabA", "TabB"}) {
                     auto* page = new QWidget(tabs);
                     page->setObjectName(name);
                     tabs->addTab(page, name);
                 }
                 return tabs;
             },
             [](QWidget* w) {
                 // The first page added becomes the current one, so the click goes to tab 1. A
                 // click on tab 0 would change nothing.
                 QTabBar* bar = static_cast<QTabWidget*>(w)->tabBar();
                 QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
             }},
        };
        for (const Case& c : cases) {
            // A new harness for each case starts the error list afresh, so the count below belongs
            // to this widget alone. It is declared before root and binder and so outlives both.
            test::Harness h(false, false);
            c.define(h.v());
            // What a hook or a listener meets when a file fails, raised by the change itself.
            h.v().addListener([&c](ControlId name) {
                // Notices about other controls pass, so only a change that reaches this case's own
                // value raises the error.
                if (name == ControlId(c.control)) throw IoError("data\\broken.def", "read");
            });
            QWidget root;
            root.resize(400, 300);
            QWidget* w = c.make(&root);
            gui::Binder binder(h.p(), &root);
            binder.bindTree(&root);
            root.show();
            // The window must be on screen before the act, since the grid and tab cases aim at
            // positions that depend on the layout.
            QVERIFY(QTest::qWaitForWindowExposed(&root));
            w->setFocus();

            c.act(w);
            // Exactly one: zero would mean the change never reached the listener or its error was
            // lost, two that it was reported twice. A failed check leaves the whole method, so
            // later cases do not run.
            QCOMPARE(h.platform.errors.size(), size_t{1});
            QVERIFY2(h.platform.errors[0].find("broken.def") != std::string::npos, c.control);
        }
    }

    // A button's click is its control's event, guarded the same way.
    void aFailingClickIsShownOnce() {
        test::Harness h(false, false);
        h.v().defineCaption(ControlId("TestButton"), "Go");
        // The throw comes from the program's own event handler here, not from a listener on a
        // value.
        h.p().on(ControlId("TestButton"), Event::Click,
                 [] { throw IoError("data\\broken.def", "read"); });
        QWidget root;
        QPushButton* button = gui::makeButton(&root, ControlId("TestButton"));
        gui::Binder binder(h.p(), &root);
        binder.bindTree(&root);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        // makeButton is given no text, so "Go" can only have come from the defined caption. This
        // shows the button is bound before it is clicked.
        QCOMPARE(button->text(), QString("Go"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(h.platform.errors.size(), size_t{1});
    }
};

QTEST_MAIN(BinderTest)
#include "binder_test.moc"
