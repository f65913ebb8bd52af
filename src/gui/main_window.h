#pragma once
// The main window TfMain: header panel, btMugenDir and PageControl1 with every page.
#include <QSize>
#include <QVBoxLayout>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "gui/page_context.h"

namespace quarlen {
class Program;
}

namespace quarlen::gui {

class Binder;
class CheckDialog;
class QtPlatform;

class MainWindow : public QWidget {
  public:
    static constexpr QSize kDesignSize{794, 549};
    // Fits a 1280 x 720 screen at scale 1 and a 1920 x 1080 one at scale 2 with room for
    // the window's frame and a desktop panel.
    static constexpr QSize kSmallestSize{640, 400};

    MainWindow(Program& program, QtPlatform& platform);
    ~MainWindow() override;

    // The first showing's work (FormShow); runs once, after the window is on screen.
    void start();
    Binder& binder() { return *binder_; }
    PageContext& context() { return *ctx_; }

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void buildHeader();
    void buildPages();

    Program& program_;
    QtPlatform& platform_;
    Binder* binder_;
    QWidget* body_ = nullptr;  // everything, inside the window's scroll area
    QVBoxLayout* column_ = nullptr;
    std::unique_ptr<PageContext> ctx_;
    CheckDialog* checkDialog_ = nullptr;
    bool started_ = false;
};

}  // namespace quarlen::gui
