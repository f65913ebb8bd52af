#pragma once
// How the program presents itself to the desktop.
#include <QString>

namespace quarlen::gui {

inline constexpr const char* kAppId = "quarlen-mugen-config";  // command, class, menu entry
inline constexpr const char* kAppTitle = "Quarlen MUGEN Configuration";
inline constexpr const char* kEngineRelease = "2000.07.31";
inline constexpr const char* kLicence = "GNU General Public License, version 3 or later";

// Application name, display name, version and desktop file name; the window class on X11
// follows the application name.
void NameApplication();

}  // namespace quarlen::gui
