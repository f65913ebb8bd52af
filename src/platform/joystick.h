#pragma once
// Joystick buttons through the Linux joystick devices (/dev/input/js0, js1, ...).
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace quarlen {

class JoystickReader {
  public:
    explicit JoystickReader(std::string device = "/dev/input/js0");
    ~JoystickReader();
    JoystickReader(const JoystickReader&) = delete;
    JoystickReader& operator=(const JoystickReader&) = delete;

    // Bit 0 for button 1, bit 1 for button 2, ...: the buttons held now. No device, or one
    // that cannot be read, means no button is pressed.
    unsigned buttons();
    // Whether the device is open or can be opened now.
    bool ready();
    void close();
    const std::string& device() const { return device_; }

  private:
    std::string device_;
    int fd_ = -1;
    unsigned state_ = 0;
};

// Every joystick device of a folder, found again now and then so a joystick plugged in
// while the program runs is seen.
class Joysticks {
  public:
    explicit Joysticks(std::string folder = "/dev/input");

    // The buttons held on the first device (in device order) that holds any.
    unsigned buttons();
    // Whether any joystick device can be read.
    bool present();

  private:
    void scan(bool now);

    std::string folder_;
    std::vector<std::unique_ptr<JoystickReader>> devices_;  // js0, js1, ... in number order
    std::chrono::steady_clock::time_point lastScan_{};
    bool scanned_ = false;
};

}  // namespace quarlen
