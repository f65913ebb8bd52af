#include "platform/joystick.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace quarlen {

namespace {
// The kernel's joystick event record (linux/joystick.h), 8 bytes.
struct JsEvent {
    uint32_t time;
    int16_t value;
    uint8_t type;
    uint8_t number;
};
constexpr uint8_t kButton = 0x01;
constexpr uint8_t kInit = 0x80;
}  // namespace

JoystickReader::JoystickReader(std::string device) : device_(std::move(device)) {}
JoystickReader::~JoystickReader() {
    close();
}

void JoystickReader::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    state_ = 0;
}

unsigned JoystickReader::buttons() {
    if (fd_ < 0) {
        fd_ = ::open(device_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) return 0;
        state_ = 0;
    }
    JsEvent ev;
    while (true) {
        ssize_t n = ::read(fd_, &ev, sizeof ev);
        if (n == static_cast<ssize_t>(sizeof ev)) {
            if ((ev.type & ~kInit) == kButton && ev.number < 32) {
                unsigned bit = 1u << ev.number;
                state_ = ev.value ? (state_ | bit) : (state_ & ~bit);
            }
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) break;
        if (n == 0) break;  // a plain file or a closed pipe: what was read stands
        close();            // unreadable: no button
        return 0;
    }
    return state_;
}

}  // namespace quarlen
