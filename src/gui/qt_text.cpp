#include "gui/qt_text.h"

#include "text/encoding.h"

namespace quarlen::gui {

QString toQ(const std::string& cp1252) {
    // A text with characters Windows-1252 lacks is kept in UTF-8 (a UTF-8 file's value).
    if (NeedsUtf8(cp1252)) return QString::fromStdString(cp1252);
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

QString captionToQ(const std::string& cp1252) {
    QString s = toQ(cp1252);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

std::string fromQ(const QString& text) {
    // What Windows-1252 cannot hold stays UTF-8, never "?": a UTF-8 file takes it, a
    // Windows-1252 file's save refuses it with the field named.
    return CanonicalText(text.toStdString());
}

}  // namespace quarlen::gui
