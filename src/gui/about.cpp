#include "gui/about.h"

#include <QMessageBox>
#include <QString>

#include "gui/application.h"

namespace quarlen::gui {

void ShowAbout(QWidget* parent) {
    QMessageBox box(parent);
    box.setObjectName("AboutBox");
    box.setWindowTitle(QStringLiteral("About %1").arg(QString::fromLatin1(kAppTitle)));
    box.setIconPixmap(parent ? parent->windowIcon().pixmap(64, 64) : QPixmap());
    box.setTextFormat(Qt::PlainText);
    box.setText(QStringLiteral("%1 %2").arg(QString::fromLatin1(kAppTitle),
                                            QStringLiteral(QUARLEN_VERSION)));
    box.setInformativeText(
        QStringLiteral("Configures an installation of the MUGEN engine, release %1: its "
                       "settings, roster, screens and fight screen.\n\nLicence: %2.")
            .arg(QString::fromLatin1(kEngineRelease), QString::fromLatin1(kLicence)));
    box.setStandardButtons(QMessageBox::Close);
    box.exec();
}

}  // namespace quarlen::gui
