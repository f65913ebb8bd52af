#pragma once
// How the platform layer fails. A call that does something (reads, writes, creates or copies
// a file, makes a folder, starts the engine) throws when it cannot: IoError for a file, naming
// it, the action and the reason; StartError for the engine. A call that asks something (is
// the file there, what a folder holds, which buttons are held, where the settings go) has no
// failure: what is not there is its answer (false, an empty list or text, no path).
//
// Program::fire shows an IoError once, in the chosen caption set; the play buttons say a
// StartError with the engine folder.
#include <stdexcept>
#include <string>

namespace quarlen {

// A file could not be opened, read, written or closed. The message names the file.
class IoError : public std::runtime_error {
  public:
    // `what` is the action, with the reason in brackets when one is known: "write (the
    // file is read-only)".
    IoError(const std::string& file, const std::string& what)
        : std::runtime_error("Cannot " + what + " \"" + file + "\""), file_(file) {
        size_t open = what.find(" (");
        action_ = what.substr(0, open);
        if (open != std::string::npos && what.back() == ')')
            reason_ = what.substr(open + 2, what.size() - open - 3);
    }
    const std::string& file() const { return file_; }
    const std::string& action() const { return action_; }  // "open for reading", "write"
    const std::string& reason() const { return reason_; }  // empty when none is known

  private:
    std::string file_;
    std::string action_;
    std::string reason_;
};

// The engine was not started. The text is the reason only (kNoEngineFile, kNeedsWine or
// the system's text for the failed call); the caller names the folder.
class StartError : public std::runtime_error {
  public:
    explicit StartError(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace quarlen
