#pragma once
// The About box: the program, its version and licence, the engine release it is made for,
// in the caption set chosen.
class QWidget;

namespace quarlen {
class FormValues;
}

namespace quarlen::gui {

void ShowAbout(QWidget* parent, const FormValues& v);

}  // namespace quarlen::gui
