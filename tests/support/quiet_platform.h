#pragma once
// A platform that asks nobody and shows nothing: for benchmarks and fuzzers, which drive
// the program without a window and without a script.
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace quarlen::test {

class QuietPlatform : public Platform {
  public:
    std::optional<std::string> nextFile;  // what every open-file dialog answers
    ModalResult modalAnswer = ModalResult::Cancel;

    std::optional<std::string> openFile(const OpenDialogState&) override { return nextFile; }
    ModalResult showModal(const std::string&) override { return modalAnswer; }
    void closeModal(const std::string&, ModalResult) override {}
    void showError(const std::string&) override {}
    int ask(const Question&) override { return 0; }
    void startEngine(const std::string&, const std::vector<std::string>&) override {}
    unsigned joystickButtons() override { return 0; }
};

}  // namespace quarlen::test
