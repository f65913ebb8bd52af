#pragma once
// Beside the roster: each row's small portrait in the grid, and a card for the selected
// character. Pictures come from the preview's sprite cache, which reads and decodes them on
// its own thread; the window asks only for the rows it paints and repaints when more is read.
#include <QWidget>

class QTableView;

namespace quarlen {
class Program;
}

namespace quarlen::gui {

// The card for the roster's selected row (its objectName is "CharacterCard").
QWidget* MakeCharacterCard(QWidget* parent, Program& p);

// Shows the small portraits in the roster view's first column once its model is bound,
// while the "CheckRosterPortraits" switch is on.
void ShowRosterPortraits(QTableView* roster, Program& p);

}  // namespace quarlen::gui
