#pragma once
// The platform of the window-less commands. Nobody to ask: every dialog is cancelled, every
// question gets its last answer (the one that changes nothing), errors go to the stream and
// are kept, so a command can say what stopped a file's load.
#include <ostream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/platform.h"

namespace quarlen {

class HeadlessPlatform : public Platform {
  public:
    explicit HeadlessPlatform(std::ostream& err) : err_(err) {}
    std::optional<std::string> openFile(const OpenDialogState&) override { return std::nullopt; }
    ModalResult showModal(const std::string&) override { return ModalResult::Cancel; }
    void closeModal(const std::string&, ModalResult) override {}
    void showError(const std::string& message) override {
        err_ << ForTerminal(message) << '\n';
        shown.push_back(message);
    }
    int ask(const Question& q) override { return static_cast<int>(q.answers.size()) - 1; }
    void startEngine(const std::string&, const std::vector<std::string>&) override {
        throw StartError("no engine is started by a command without a window");
    }
    unsigned joystickButtons() override { return 0; }

    std::vector<std::string> shown;

  private:
    std::ostream& err_;
};

}  // namespace quarlen
