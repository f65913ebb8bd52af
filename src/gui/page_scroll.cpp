#include "gui/page_scroll.h"

#include <QLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quarlen::gui {

namespace {

bool scrollsAlready(QWidget* page) {
    QLayout* l = page->layout();
    return l && l->count() == 1 && qobject_cast<QScrollArea*>(l->itemAt(0)->widget());
}

void wrap(QWidget* page) {
    auto* content = new QWidget();
    content->setObjectName(page->objectName() + QStringLiteral("Content"));
    QLayout* layout = page->layout();
    // The layout takes its widgets along; moving them one by one would drop them from it.
    if (layout) content->setLayout(layout);
    const QObjectList rest = page->children();
    for (QObject* o : rest) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow()) w->setParent(content);  // keeps its place and hidden state
    }
    if (!layout) {
        // Placed by hand: the content keeps room for all of its controls.
        QRect used = content->childrenRect();
        if (used.isValid()) content->setMinimumSize(used.right() + 4, used.bottom() + 4);
    }
    auto* area = new QScrollArea(page);
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(area);
}

}  // namespace

void ScrollEveryPage(QWidget* root) {
    for (QStackedWidget* stack : root->findChildren<QStackedWidget*>()) {
        if (!qobject_cast<QTabWidget*>(stack->parentWidget())) continue;
        for (int i = 0; i < stack->count(); ++i) {
            QWidget* page = stack->widget(i);
            // A page not built yet has nothing to scroll; it is wrapped once it is built.
            if (page->children().isEmpty()) continue;
            if (!page->findChildren<QTabWidget*>().isEmpty() || scrollsAlready(page)) continue;
            wrap(page);
        }
    }
}

void ScrollPage(QWidget* page) {
    ScrollEveryPage(page);
    if (page->findChildren<QTabWidget*>().isEmpty() && !scrollsAlready(page)) wrap(page);
}

}  // namespace quarlen::gui
