/*
 * Sets the program's identity on Qt, with one id as both application name and desktop file name;
 * QUARLEN_VERSION must be a string literal.
 */
#include "gui/application.h"

#include <QGuiApplication>

namespace quarlen::gui {

void NameApplication() {
    QGuiApplication::setApplicationName(QString::fromLatin1(kAppId));
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kAppTitle));
    QGuiApplication::setApplicationVersion(QStringLiteral(QUARLEN_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kAppId));
}

}  // namespace quarlen::gui
