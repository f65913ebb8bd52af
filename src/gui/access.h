#pragma once
// What a screen reader and a keyboard user need, kept up with the caption set shown:
//  - every control gets an accessible name that says what it is, from the label on its
//    row ("Life"), its own caption, or a phrase ("Sprites, browse", "Player 1 joystick
//    button A");
//  - every button with a word for a caption and every page tab gets a mnemonic, none
//    shared between controls that can show at the same time.
// Builders say what the row layout cannot: setAccessPhrase(w, "name.joy.button", {"1", "A"}).
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace quarlen {
class Program;
}

namespace quarlen::gui {

// The widget's name is this phrase; an argument "#Control" is that control's caption, an
// argument "@id" another phrase, anything else is put in as it is.
void setAccessPhrase(QWidget* w, const char* id, const QStringList& args = {});
// The widget's tool tip says its name too (a button whose caption is only a sign).
void showNameAsToolTip(QWidget* w);
// A button pressed by a key of its own (undo: Ctrl+Z) takes no Alt letter; its tool tip says
// its name and the key.
void pressedByKey(QWidget* w, const QKeySequence& key);

// A caption with a mnemonic on the letter at `at` (-1: none); other ampersands doubled.
QString withMnemonic(const QString& caption, int at);

class Accessibility : public QObject {
  public:
    Accessibility(Program& program, QWidget* window);
    ~Accessibility() override;

    // A dialog of the program: named and given mnemonics like the window.
    void addWindow(QWidget* window);
    // Names and mnemonics now (they also follow every caption change by themselves).
    void refresh();

  private:
    void schedule();
    void nameControls(QWidget* window);
    void giveMnemonics(QWidget* window);

    Program& program_;
    std::vector<QPointer<QWidget>> windows_;
    int listener_ = 0;
    bool pending_ = false;
};

}  // namespace quarlen::gui
