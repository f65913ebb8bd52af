#pragma once
// The core keeps Windows-1252 bytes (UTF-8 for a text with characters beyond them);
// widgets show QStrings.
#include <QString>
#include <string>

namespace quarlen::gui {

QString toQ(const std::string& cp1252);
// A caption: a carriage return inside it makes a second line.
QString captionToQ(const std::string& cp1252);
std::string fromQ(const QString& text);

}  // namespace quarlen::gui
