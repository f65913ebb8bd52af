#pragma once
// Connects widgets to the program's values by objectName: the widget shows the value, a
// user's change goes into the values (which run the hooks), clicks become events. How each
// kind of widget does so is its adapter (widget_adapters.h).
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <optional>
#include <string>

#include "app/control_id.h"
#include "gui/widget_adapters.h"

namespace quarlen {
class Program;
}

namespace quarlen::gui {

class Binder : public QObject {
  public:
    Binder(Program& program, QObject* parent);
    ~Binder() override;

    // Binds `root` and every widget below it whose objectName (with `prefix`) names a
    // control. Widgets already bound are left alone.
    void bindTree(QWidget* root, const std::string& prefix = "");
    // Binds one widget to a control.
    void bind(QWidget* widget, ControlId control);

    // Shows the current value of a control on its widgets.
    void refresh(ControlId control);

  private:
    struct Bound {
        QPointer<QWidget> widget;
        const WidgetAdapter* adapter;
    };
    void show(const Bound& bound, ControlId control);

    Program& program_;
    BindContext context_;
    std::multimap<ControlId, Bound> widgets_;
    int listener_ = 0;
};

}  // namespace quarlen::gui
