#pragma once
// The main window TfMain: header panel, btMugenDir and PageControl1 with every page.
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
    std::unique_ptr<PageContext> ctx_;
    CheckDialog* checkDialog_ = nullptr;
    bool started_ = false;
};

}  // namespace quarlen::gui
