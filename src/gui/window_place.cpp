/*
 * Works out a window size that fits the screen, and keeps a window's geometry in an ini file
 * between runs. RememberPlace joins the parts: it restores at once, then installs a SaveOnClose
 * filter that calls SavePlace on a close event. RestorePlace and SavePlace share kGeometryKey, so
 * both must be given the same file.
 */
#include "gui/window_place.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include "gui/application.h"
#include "platform/files.h"

namespace quarlen::gui {

namespace {

// The title bar the window manager adds above the window.
constexpr int kFrameRoom = 40;
// Its borders on either side.
constexpr int kSideRoom = 10;

const QString kGeometryKey = QStringLiteral("window/geometry");

class SaveOnClose : public QObject {
  public:
    SaveOnClose(QWidget& window, QString file) : QObject(&window), file_(std::move(file)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Close) SavePlace(*static_cast<QWidget*>(watched), file_);
        // False passes the event on, so the window still gets its close event after the save.
        return false;
    }

  private:
    QString file_;
};

}  // namespace

QSize FittingSize(const QScreen* screen, QSize design, QSize smallest) {
    if (!screen) return design;
    QSize room = screen->availableGeometry().size() - QSize(kSideRoom, kFrameRoom);
    // The minimum comes last, so it wins: 1024 x 768 free leaves room for 1014 x 728, yet a
    // smallest width of 1100 stays 1100.
    return design.boundedTo(room).expandedTo(smallest);
}

QString PlaceFile(const std::string& settingsPath) {
    const QString settings = QString::fromStdString(HostPath(settingsPath));
    return QFileInfo(settings).absolutePath() + QStringLiteral("/window.ini");
}

void RestorePlace(QWidget& window, const QString& file) {
    if (!QFileInfo::exists(file)) return;
    QSettings settings(file, QSettings::IniFormat);
    // restoreGeometry brings a place that is no longer on any screen back onto one.
    window.restoreGeometry(settings.value(kGeometryKey).toByteArray());
}

void SavePlace(const QWidget& window, const QString& file) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(kGeometryKey, window.saveGeometry());
}

void RememberPlace(QWidget& window, const QString& file) {
    RestorePlace(window, file);
    // The window is the filter's parent and deletes it.
    window.installEventFilter(new SaveOnClose(window, file));
}

}  // namespace quarlen::gui
