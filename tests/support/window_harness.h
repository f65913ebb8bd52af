#pragma once
// Shared set-up of the window tests: a scratch folder with a copy of the demo installation
// under "mugen" and a settings file naming it, run from that folder, with the real main
// window over the Qt platform.
#include <QApplication>
#include <QDebug>
#include <QTabWidget>
#include <QTest>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "gui/form_builder.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "platform/files.h"
#include "test_support.h"

namespace quarlen::test {

// The Qt platform with the open-file dialog answered from a queue; once the queue is empty
// the real dialog shows, so a test can also pick a file as a player would.
class ScriptedQtPlatform : public gui::QtPlatform {
  public:
    // Next answers: a program-form path, or nothing for Cancel.
    std::deque<std::optional<std::string>> fileAnswers;

    std::optional<std::string> openFile(const OpenDialogState& dialog) override {
        if (fileAnswers.empty()) return gui::QtPlatform::openFile(dialog);
        auto answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }

    // With recordErrors, error boxes are kept here instead of shown (a test that needs no
    // box clicked away).
    bool recordErrors = false;
    std::vector<std::string> errors;
    void showError(const std::string& message) override {
        if (recordErrors)
            errors.push_back(message);
        else
            gui::QtPlatform::showError(message);
    }

    // Answers to the questions by index; the first answer once none is queued, so no
    // question box waits for a click in a test.
    std::deque<int> answers;
    std::vector<Question> questions;
    int ask(const Question& question) override {
        questions.push_back(question);
        if (answers.empty()) return 0;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

struct WindowOptions {
    // Show the window and run its start-up at once. Off: the test shows the window itself
    // (it starts on its first showing).
    bool showAndStart = true;
    // Make every page and dialog at once, as most tests look at them all. Off: each is made
    // when it first shows, as in the program.
    bool buildEverything = true;
    // Where the program starts. "settings": a working folder holding rzk.cfg that names the
    // demo copy. "bare": a working folder without rzk.cfg (the player picks the demo's
    // mugen.exe when asked). "locked": the same, and the folder takes no file.
    enum class Start { Settings, Bare, Locked } start = Start::Settings;
};

// A button's or tab's text as read, without its mnemonic mark.
inline QString Plain(QString text) {
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

class WindowHarness {
  public:
    explicit WindowHarness(WindowOptions options = {}) {
        dir_ = std::make_unique<TempDir>();
        config_ = std::make_unique<ScopedConfigHome>(dir_->path() / "config-home");
        CopyTree(ExamplesDir() / "mugen", engine());
        std::filesystem::path cwd = dir_->path();
        platform_ = std::make_unique<ScriptedQtPlatform>();
        if (options.start == WindowOptions::Start::Settings) {
            WriteBytes(cwd / "rzk.cfg", Crlf({ProgramPath(engine().string()) + "\\"}));
        } else {
            cwd /= "work";
            std::filesystem::create_directory(cwd);
            if (options.start == WindowOptions::Start::Locked)
                std::filesystem::permissions(
                    cwd, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            platform_->fileAnswers.push_back(ProgramPath((engine() / "mugen.exe").string()));
        }
        cwd_ = std::make_unique<ChangeDir>(cwd);
        program_ = std::make_unique<Program>(*platform_);
        ComposeProgram(*program_);
        window_ = std::make_unique<gui::MainWindow>(*program_, *platform_);
        if (options.buildEverything) window_->buildEverything();
        if (options.showAndStart) {
            window_->show();
            window_->start();
        }
    }

    // The window goes first and the scratch folder last.
    ~WindowHarness() {
        window_.reset();
        program_.reset();
        platform_.reset();
        cwd_.reset();
        config_.reset();
        std::error_code ec;  // a locked working folder is opened again to be removed
        std::filesystem::permissions(dir_->path() / "work", std::filesystem::perms::owner_all, ec);
        dir_.reset();
    }

    WindowHarness(const WindowHarness&) = delete;
    WindowHarness& operator=(const WindowHarness&) = delete;

    const std::filesystem::path& dir() const { return dir_->path(); }
    // Where the program keeps its settings when the working folder has none.
    std::filesystem::path configSettings() const { return config_->settingsFile(); }
    std::filesystem::path engine() const { return dir_->path() / "mugen"; }
    ScriptedQtPlatform& platform() { return *platform_; }
    Program& program() { return *program_; }
    gui::MainWindow& window() { return *window_; }

    // The window's widget of that objectName (a missing one is reported).
    template <class T = QWidget>
    T* find(const QString& name) {
        T* w = window_->findChild<T*>(name);
        if (!w) qWarning() << "no widget" << name;
        return w;
    }
    template <class T = QWidget>
    T* find(const char* name) {
        return find<T>(QString::fromUtf8(name));
    }
    template <class T = QWidget>
    T* find(const std::string& name) {
        return find<T>(QString::fromStdString(name));
    }
    // A control's widget; a control the program does not have fails the test at once.
    template <class T = QWidget>
    T* find(ControlId control) {
        if (!program_->values().has(control)) {
            QTest::qFail(("no control named " + control.str()).c_str(), __FILE__, __LINE__);
            return nullptr;
        }
        return find<T>(gui::objectNameOf(control));
    }

    // Brings a page to the front: every page control above it switches to the page that
    // holds it. Then the pending events run, or the event loop for waitMs.
    void showTab(QWidget* page, int waitMs = 0) {
        for (QWidget* p = page; p; p = p->parentWidget()) {
            QWidget* parent = p->parentWidget();
            QWidget* grand = parent ? parent->parentWidget() : nullptr;
            if (auto* tabs = qobject_cast<QTabWidget*>(grand); tabs && tabs->indexOf(p) >= 0)
                tabs->setCurrentWidget(p);
        }
        if (waitMs > 0)
            QTest::qWait(waitMs);
        else
            QApplication::processEvents();
    }
    void showTab(const char* page, int waitMs = 0) { showTab(find(page), waitMs); }
    void showTab(const std::string& page, int waitMs = 0) { showTab(find(page), waitMs); }
    void showTab(ControlId page, int waitMs = 0) { showTab(find(page), waitMs); }

  private:
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<ScopedConfigHome> config_;
    std::unique_ptr<ChangeDir> cwd_;
    std::unique_ptr<ScriptedQtPlatform> platform_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<gui::MainWindow> window_;
};

}  // namespace quarlen::test
