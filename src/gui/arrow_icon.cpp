/*
 * Draws a filled triangle as an icon engine, so the shape is computed at whatever size is asked
 * for. Both routes end in paint(): Qt either paints directly or asks for a pixmap, which paint()
 * then fills. Colours come from the application palette at each paint.
 */
#include "gui/arrow_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace quarlen::gui {

namespace {

class ArrowEngine : public QIconEngine {
  public:
    explicit ArrowEngine(Qt::ArrowType direction) : direction_(direction) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const QPalette palette = QApplication::palette();
        QColor colour = palette.color(
            mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText);
        // In a 20 by 20 rect side is 12, half 6 and third 4, so an up arrow has its tip at (10, 6)
        // and its base from (4, 14) to (16, 14).
        const qreal side = qMin(rect.width(), rect.height()) * 0.6;
        const QPointF centre = QRectF(rect).center();
        const qreal half = side / 2, third = side / 3;
        QPainterPath path;
        if (direction_ == Qt::UpArrow) {
            path.moveTo(centre.x(), centre.y() - third);
            path.lineTo(centre.x() + half, centre.y() + third);
            path.lineTo(centre.x() - half, centre.y() + third);
        } else {
            path.moveTo(centre.x(), centre.y() + third);
            path.lineTo(centre.x() + half, centre.y() - third);
            path.lineTo(centre.x() - half, centre.y() - third);
        }
        path.closeSubpath();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(path, colour);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        // A new pixmap's content is undefined, so it is cleared before painting.
        pm.fill(Qt::transparent);
        QPainter painter(&pm);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QIconEngine* clone() const override { return new ArrowEngine(direction_); }

  private:
    Qt::ArrowType direction_;
};

}  // namespace

QIcon ArrowIcon(Qt::ArrowType direction) {
    // The QIcon takes ownership of the engine.
    return QIcon(new ArrowEngine(direction));
}

}  // namespace quarlen::gui
