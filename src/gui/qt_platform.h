#pragma once
// The platform layer with Qt: file dialog, modal dialogs, error box; the engine start and
// the joystick come from the core's platform folder.
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "platform/joystick.h"
#include "platform/platform.h"

namespace quarlen {
class Program;
}

namespace quarlen::gui {

class QtPlatform : public Platform {
  public:
    QtPlatform();
    void setWindow(QWidget* window) { window_ = window; }
    void setProgram(Program* program) { program_ = program; }
    void addDialog(const std::string& name, QDialog* dialog) { dialogs_[name] = dialog; }
    // Makes the dialogs the first time one that is not there yet is asked for.
    void setDialogBuilder(std::function<void()> builder) { dialogBuilder_ = std::move(builder); }
    QDialog* dialog(const std::string& name);

    std::optional<std::string> openFile(const OpenDialogState& dialog) override;
    ModalResult showModal(const std::string& dialog) override;
    void closeModal(const std::string& dialog, ModalResult result) override;
    void showError(const std::string& message) override;
    int ask(const Question& question) override;
    void startEngine(const std::string& folder, const std::vector<std::string>& args) override;
    void runWithProgress(const std::string& title, const std::string& cancel,
                         const std::function<void(const ProgressReport&)>& work) override;
    void showPagesSoFar() override;
    unsigned joystickButtons() override { return joystick_.buttons(); }
    bool joystickPresent() override { return joystick_.present(); }

    // Qt's filter text for a filter of "shown text|pattern|..." pairs.
    static QString qtFilter(const std::string& filter);
    // Where the file dialog opens: the folder asked for, else the engine folder, else home.
    QString startFolder(const std::string& initialDir) const;

  private:
    QPointer<QWidget> window_;
    Program* program_ = nullptr;
    std::map<std::string, QPointer<QDialog>> dialogs_;
    std::function<void()> dialogBuilder_;
    Joysticks joystick_;
};

}  // namespace quarlen::gui
