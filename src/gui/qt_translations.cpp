/*
 * Keeps at most one Qt translation installed, matching the program's language choice. The
 * constructor listens for changes and calls follow() once for the language already chosen; the
 * destructor undoes both.
 */
#include "gui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "app/captions.h"
#include "app/controls/app.h"
#include "app/program.h"
#include "i18n/catalogue.h"

namespace quarlen::gui {

QtTranslations::QtTranslations(Program& program, QObject* parent)
    : QObject(parent), program_(program) {
    listener_ = program_.values().addListener([this](ControlId name) {
        if (name == ctl::LanguageChoice) follow();
    });
    follow();
}

QtTranslations::~QtTranslations() {
    program_.values().removeListener(listener_);
    if (installed_) QCoreApplication::removeTranslator(&translator_);
}

void QtTranslations::follow() {
    const int set = static_cast<int>(ChosenSet(program_.values()));
    // shown_ starts at -1, so the first call gets past this test, and choosing the same language
    // again does nothing.
    if (set == shown_) return;
    shown_ = set;
    // The same translator_ is loaded anew below, so it leaves the application first. If neither
    // load succeeds, installed_ stays false and Qt shows its built-in texts.
    if (installed_) QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
    const QString locale = QString::fromStdString(i18n::Languages().at(set).locale);
    // "pt" reads as Brazilian Portuguese, the translation Qt has. The Windows build carries
    // its own copy, having no system folder of them.
    const QString name = QStringLiteral("qtbase");
    const QString sep = QStringLiteral("_");
    if (translator_.load(QLocale(locale), name, sep,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator_.load(QLocale(locale), name, sep, QStringLiteral(":/qt-translations")))
        installed_ = QCoreApplication::installTranslator(&translator_);
}

}  // namespace quarlen::gui
