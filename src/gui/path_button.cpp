/*
 * Fits a push button's text to its width while the full caption is kept in caption_. setCaption()
 * stores the caption and tool tip and calls fit(), which works out the drawn text; resizeEvent()
 * calls fit() again for the new width. The drawn text may be cut, so caption_ is the source for
 * each new fit.
 */
#include "gui/path_button.h"

#include <QStyle>
#include <QStyleOptionButton>

namespace quarlen::gui {

namespace {

// A caption's leading label ("Local: "), or nothing when it has none.
qsizetype labelLength(const QString& caption) {
    // "Local: C:\x" has its colon at 5, so the label is 7 characters long; a colon at 0 or from 24
    // on counts as path text.
    qsizetype colon = caption.indexOf(QStringLiteral(": "));
    return colon > 0 && colon < 24 ? colon + 2 : 0;
}

QString literal(QString text) {
    return text.replace(QChar('&'), QStringLiteral("&&"));
}

}  // namespace

PathButton::PathButton(QWidget* parent) : QPushButton(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void PathButton::setCaption(const QString& caption) {
    if (caption == caption_ && !text().isEmpty()) return;
    caption_ = caption;
    qsizetype label = labelLength(caption_);
    setToolTip(label > 0 ? caption_.mid(label) : caption_);
    fit();
}

QString PathButton::shownText() const {
    QString t = text();
    return t.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QSize PathButton::minimumSizeHint() const {
    QSize hint = QPushButton::minimumSizeHint();
    return {fontMetrics().horizontalAdvance(QStringLiteral("Local: ...")), hint.height()};
}

void PathButton::resizeEvent(QResizeEvent* e) {
    QPushButton::resizeEvent(e);
    fit();
}

void PathButton::fit() {
    // The room for text: the button less its frame and padding.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    int frame =
        style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(0, 0), this).width();
    // With no room left the caption stays uncut.
    int room = width() - frame - 8;
    const QFontMetrics fm = fontMetrics();
    QString shown = caption_;
    if (room > 0 && fm.horizontalAdvance(shown) > room) {
        qsizetype label = labelLength(caption_);
        QString head = caption_.left(label);
        int rest = room - fm.horizontalAdvance(head);
        shown = head + fm.elidedText(caption_.mid(label), Qt::ElideLeft, rest > 0 ? rest : 0);
    }
    // Doubling "&" comes after measuring, so the extra characters take no room from the path.
    QPushButton::setText(literal(shown));
}

}  // namespace quarlen::gui
