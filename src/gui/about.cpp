/*
 * Builds a message box from the captions in the form values and runs it modally, returning once
 * the user closes it.
 */
#include "gui/about.h"

#include <QMessageBox>
#include <QString>

#include "app/captions.h"
#include "gui/application.h"
#include "gui/qt_text.h"

namespace quarlen::gui {

void ShowAbout(QWidget* parent, const FormValues& v) {
    QMessageBox box(parent);
    box.setObjectName("AboutBox");
    box.setWindowTitle(toQ(Tr(v, "about.title", {kAppTitle})));
    box.setIconPixmap(parent ? parent->windowIcon().pixmap(64, 64) : QPixmap());
    // Plain text keeps Qt from guessing the format and reading markup characters in a caption as
    // rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(QStringLiteral("%1 %2").arg(QString::fromLatin1(kAppTitle),
                                            QStringLiteral(QUARLEN_VERSION)));
    box.setInformativeText(toQ(Tr(v, "about.text", {kEngineRelease, kLicence})));
    box.setStandardButtons(QMessageBox::Close);
    box.exec();
}

}  // namespace quarlen::gui
