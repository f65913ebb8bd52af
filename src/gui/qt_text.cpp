#include "gui/qt_text.h"

#include "text/encoding.h"

namespace quarlen::gui {

QString toQ(const std::string& cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

QString captionToQ(const std::string& cp1252) {
    QString s = toQ(cp1252);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

std::string fromQ(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}

}  // namespace quarlen::gui
