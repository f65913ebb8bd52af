#pragma once
// The two failures a handler can raise; Program::fire catches them and shows the message once.
#include <stdexcept>
#include <string>

namespace quarlen {

// A file could not be opened, read, written or closed. The message names the file.
class IoError : public std::runtime_error {
  public:
    IoError(const std::string& file, const std::string& what)
        : std::runtime_error("Cannot " + what + " \"" + file + "\""), file_(file) {}
    const std::string& file() const { return file_; }

  private:
    std::string file_;
};

// A text that should hold a whole number does not.
class InvalidNumber : public std::runtime_error {
  public:
    explicit InvalidNumber(const std::string& text)
        : std::runtime_error("'" + text + "' is not a valid integer value") {}
};

}  // namespace quarlen
