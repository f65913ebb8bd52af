#pragma once
// The About box: the program, its version and licence, the engine release it is made for.
class QWidget;

namespace quarlen::gui {

void ShowAbout(QWidget* parent);

}  // namespace quarlen::gui
