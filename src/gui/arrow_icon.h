#pragma once
// The arrows of the move buttons, drawn when shown in the colours of the widget's palette:
// no picture is decoded to make them, so building the pages costs nothing for them.
#include <QIcon>

namespace quarlen::gui {

QIcon ArrowIcon(Qt::ArrowType direction);

}  // namespace quarlen::gui
