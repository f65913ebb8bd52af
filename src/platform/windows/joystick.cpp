/*
 * Polls the joysticks Windows knows and hands out their held buttons as a bit mask. A scan asks
 * each possible id for its buttons and keeps one reader per id that answers; a reader later polls
 * the same id, worked out again from the number in its name. Asking the whole set for buttons
 * rescans at most once a second, while asking whether one is present forces a scan first.
 */
#include "platform/joystick.h"

#include <windows.h>
// after windows.h
#include <mmsystem.h>

#include <algorithm>
#include <cstdlib>

namespace quarlen {

namespace {

// The joystick a device name stands for: its trailing number ("js1" -> JOYSTICKID1 + 1).
UINT joystickId(const std::string& device) {
    // "js12" splits after the "s" and gives 12; a name that does not end in a digit gives 0, the
    // first joystick.
    size_t digits = device.find_last_not_of("0123456789");
    digits = digits == std::string::npos ? 0 : digits + 1;
    return digits < device.size() ? static_cast<UINT>(std::atoi(device.c_str() + digits)) : 0;
}

bool readButtons(UINT id, unsigned& held) {
    JOYINFOEX info{};
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNBUTTONS;
    if (::joyGetPosEx(JOYSTICKID1 + id, &info) != JOYERR_NOERROR) return false;
    held = static_cast<unsigned>(info.dwButtons);
    return true;
}

}  // namespace

JoystickReader::JoystickReader(std::string device) : device_(std::move(device)) {}
JoystickReader::~JoystickReader() {
    close();
}

void JoystickReader::close() {
    fd_ = -1;
    state_ = 0;
}

bool JoystickReader::ready() {
    unsigned held = 0;
    // No descriptor is opened here: fd_ is only a flag, 0 when the joystick answered and -1 when
    // it did not.
    fd_ = readButtons(joystickId(device_), held) ? 0 : -1;
    return fd_ >= 0;
}

unsigned JoystickReader::buttons() {
    unsigned held = 0;
    // A joystick that stops answering reads as no buttons held, so its last state does not stay
    // pressed.
    if (!readButtons(joystickId(device_), held)) {
        close();
        return 0;
    }
    state_ = held;
    return state_;
}

namespace {
constexpr auto kRescan = std::chrono::seconds(1);
}

Joysticks::Joysticks(std::string folder) : folder_(std::move(folder)) {}

// Windows numbers its joysticks itself; the ones that answer now are the ones plugged in.
void Joysticks::scan(bool now) {
    auto t = std::chrono::steady_clock::now();
    // scanned_ lets the first call through whatever lastScan_ holds.
    if (!now && scanned_ && t - lastScan_ < kRescan) return;
    scanned_ = true;
    lastScan_ = t;
    std::vector<std::unique_ptr<JoystickReader>> kept;
    UINT count = std::min<UINT>(::joyGetNumDevs(), 16);
    for (UINT id = 0; id < count; ++id) {
        unsigned held = 0;
        if (!readButtons(id, held)) continue;
        std::string name = "js" + std::to_string(id);
        // Readers already moved into kept leave null pointers behind in devices_, hence the test
        // of r before its name is read.
        auto same = std::find_if(devices_.begin(), devices_.end(),
                                 [&](const auto& r) { return r && r->device() == name; });
        kept.push_back(same != devices_.end() ? std::move(*same)
                                              : std::make_unique<JoystickReader>(name));
    }
    devices_ = std::move(kept);
}

unsigned Joysticks::buttons() {
    scan(false);
    unsigned first = 0;
    for (auto& device : devices_) {
        unsigned held = device->buttons();
        // The first non-zero mask wins, but the loop goes on so that every reader is polled.
        if (first == 0) first = held;
    }
    return first;
}

bool Joysticks::present() {
    scan(true);
    return std::any_of(devices_.begin(), devices_.end(), [](auto& d) { return d->ready(); });
}

}  // namespace quarlen
