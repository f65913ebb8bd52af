/*
 * Reports the held buttons of the joysticks in a device folder as a bit mask, without waiting for
 * input. Each reader opens its device on demand and folds queued events into a stored mask, so
 * callers have to poll. The collection rescans the folder, keeps the readers of devices still
 * there and answers with the first non-zero mask.
 */
#include "platform/joystick.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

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

// The mask is cleared with the descriptor, so no button stays held after a device is lost. Calling
// it again is harmless.
void JoystickReader::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    state_ = 0;
}

bool JoystickReader::ready() {
    if (fd_ < 0) {
        fd_ = ::open(device_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        state_ = 0;
    }
    return fd_ >= 0;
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
            // The first events after opening give the current state with kInit added; masking it
            // off turns 0x81 into 0x01, so a button already held counts. Numbers from 32 up have
            // no bit in the mask.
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

namespace {

constexpr auto kRescan = std::chrono::seconds(1);

// The number of a joystick device's name ("js12" -> 12), or -1 for any other name.
int deviceNumber(const char* name) {
    if (name[0] != 'j' || name[1] != 's' || name[2] == '\0') return -1;
    for (const char* c = name + 2; *c; ++c)
        if (*c < '0' || *c > '9') return -1;
    return std::atoi(name + 2);
}

}  // namespace

Joysticks::Joysticks(std::string folder) : folder_(std::move(folder)) {}

void Joysticks::scan(bool now) {
    auto t = std::chrono::steady_clock::now();
    if (!now && scanned_ && t - lastScan_ < kRescan) return;
    scanned_ = true;
    lastScan_ = t;
    std::vector<std::pair<int, std::string>> found;
    if (DIR* d = ::opendir(folder_.c_str())) {
        while (dirent* e = ::readdir(d)) {
            int n = deviceNumber(e->d_name);
            if (n >= 0) found.emplace_back(n, folder_ + "/" + e->d_name);
        }
        ::closedir(d);
    }
    // Sorted by number, so js2 comes before js10.
    std::sort(found.begin(), found.end());
    std::vector<std::unique_ptr<JoystickReader>> kept;
    for (const auto& entry : found) {
        const std::string& path = entry.second;
        // A reader carried over keeps its descriptor and held buttons. Those already moved out are
        // null, hence the test of r; the ones left behind are closed when devices_ is replaced.
        auto same = std::find_if(devices_.begin(), devices_.end(),
                                 [&](const auto& r) { return r && r->device() == path; });
        kept.push_back(same != devices_.end() ? std::move(*same)
                                              : std::make_unique<JoystickReader>(path));
    }
    devices_ = std::move(kept);
}

unsigned Joysticks::buttons() {
    scan(false);
    unsigned first = 0;
    // Every device is read, so none keeps old presses queued for later.
    for (auto& device : devices_) {
        unsigned held = device->buttons();
        // Masks are not merged: with 0 from js0 and 2 from js1 the result is 2, and later devices
        // are only drained.
        if (first == 0) first = held;
    }
    return first;
}

bool Joysticks::present() {
    // Scans at once, so a device just plugged in need not wait for the next timed rescan.
    scan(true);
    return std::any_of(devices_.begin(), devices_.end(), [](auto& d) { return d->ready(); });
}

}  // namespace quarlen
