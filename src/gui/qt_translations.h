#pragma once
// Qt's own texts (the file dialog's buttons, a message box's "Close") in the language the
// window speaks: the toolkit's translation for it is loaded, and changed with it.
#include <QObject>
#include <QTranslator>

namespace quarlen {
class Program;
}

namespace quarlen::gui {

class QtTranslations : public QObject {
  public:
    QtTranslations(Program& program, QObject* parent);
    ~QtTranslations() override;

    // Loads the translation of the language chosen now; English needs none.
    void follow();

  private:
    Program& program_;
    QTranslator translator_;
    bool installed_ = false;
    int shown_ = -1;
    int listener_ = 0;
};

}  // namespace quarlen::gui
