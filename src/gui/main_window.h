#pragma once
// The main window TfMain: header panel, btMugenDir and PageControl1 with every page.
#include <QHBoxLayout>
#include <QSize>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "gui/page_context.h"

namespace quarlen {
class Program;
}

namespace quarlen::gui {

class Accessibility;
class Binder;
class CheckDialog;
class CheckRunner;
class Keyboard;
class QtPlatform;

class MainWindow : public QWidget {
  public:
    // The size the window opens at where the screen has room: every page shows whole, the
    // Preview page with its picture and all its fields included.
    static constexpr QSize kOpeningSize{820, 560};
    // Fits a 1280 x 720 screen at scale 1 and a 1920 x 1080 one at scale 2 with room for
    // the window's frame and a desktop panel.
    static constexpr QSize kSmallestSize{640, 400};

    MainWindow(Program& program, QtPlatform& platform);
    ~MainWindow() override;

    // The first showing's work (StartUp: the settings file, then every engine file); runs
    // once, after the window's first painting, so the window is on screen, its pages empty,
    // while the files are read.
    void start();
    // Called once the first showing's work is done.
    void whenStarted(std::function<void()> done) { whenStarted_ = std::move(done); }
    // Pages and dialogs are made when they first show; this makes all of them now (for
    // tests and anything that walks every control).
    void buildEverything();
    Binder& binder() { return *binder_; }
    PageContext& context() { return *ctx_; }

  protected:
    void showEvent(QShowEvent* e) override;
    // Asks before unsaved edits are lost; a cancel keeps the window open.
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Archives (or folders) dropped from a file manager are installed.
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

  private:
    void buildHeader();
    void buildPages();
    void buildOptionsPage();
    void buildPage(const std::string& name);
    // Builds the pages of the page control that holds `tab` as each first shows.
    void watchPages(QWidget* tab);
    void buildDialogs();
    void bindDialogs();
    void buildUndo();
    void queueStart();

    Program& program_;
    QtPlatform& platform_;
    Binder* binder_;
    QWidget* body_ = nullptr;  // everything, inside the window's scroll area
    QVBoxLayout* column_ = nullptr;
    QHBoxLayout* actions_ = nullptr;  // the header's lower row
    Accessibility* access_ = nullptr;
    Keyboard* keyboard_ = nullptr;
    std::unique_ptr<PageContext> ctx_;
    CheckDialog* checkDialog_ = nullptr;
    CheckRunner* checkRunner_ = nullptr;
    std::map<std::string, std::function<void()>> pendingPages_;  // main pages and sub-pages
    std::set<QStackedWidget*> watchedStacks_;
    bool building_ = false;  // a page is being built
    bool dialogsBuilt_ = false;
    std::set<std::string> boundDialogs_;
    bool started_ = false;
    bool startQueued_ = false;
    std::function<void()> whenStarted_;
};

}  // namespace quarlen::gui
