#pragma once
// The main window's size and place: the design size where the screen has room for it,
// less where it has not, and what the player left it at the last time.
#include <QSize>
#include <QString>
#include <string>

class QScreen;
class QWidget;

namespace quarlen::gui {

// The design size, cut to what the screen's free area holds with room for a frame.
QSize FittingSize(const QScreen* screen, QSize design, QSize smallest);

// The file the place is kept in: window.ini beside the settings file in use (a program-form
// path, rzk.cfg in the working folder or in the configuration folder).
QString PlaceFile(const std::string& settingsPath);

// Puts the window where the file says, when it says so and that place is on a screen.
void RestorePlace(QWidget& window, const QString& file);
// Writes the window's place to the file (making its folder); a failure only loses the place.
void SavePlace(const QWidget& window, const QString& file);

// Restores now and saves when the window closes.
void RememberPlace(QWidget& window, const QString& file);

}  // namespace quarlen::gui
