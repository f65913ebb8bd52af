#pragma once
// The first joystick's buttons through the Linux joystick device (/dev/input/js0).
#include <string>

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
    void close();

  private:
    std::string device_;
    int fd_ = -1;
    unsigned state_ = 0;
};

}  // namespace quarlen
