/*
 * Breaks program-form paths into components by text alone, without asking the disk, and holds the
 * three hooks that can make a read, a write or a listing fail. NormalRelative does the checking:
 * StaysInside only asks whether it gave a result. Each hook lives in a function-local static that
 * its setter fills and its Hooked function asks; while it is empty the answer is false.
 */
#include "platform/path_text.h"

#include <functional>

#include "platform/files.h"
#include "text/text.h"

namespace quarlen {

namespace {

std::function<bool(const std::string&)>& writeHook() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

std::function<bool(const std::string&)>& readHook() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

std::function<bool(const std::string&)>& listingHook() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

}  // namespace

std::vector<std::string> PathComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            // Runs of separators and those at either end add nothing: "\a\\b/" gives "a" and "b".
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

bool HasDrive(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// An empty text, or "a\..", gives an empty list, which is the starting folder itself; "a\..\..\b"
// gives nothing, since the second ".." finds no component left to drop.
std::optional<std::vector<std::string>> NormalRelative(const std::string& relative) {
    if (NamesRoot(relative)) return std::nullopt;
    std::vector<std::string> out;
    for (std::string& part : PathComponents(relative)) {
        if (part == "..") {
            if (out.empty()) return std::nullopt;
            out.pop_back();
        } else if (part != ".") {
            out.push_back(std::move(part));
        }
    }
    return out;
}

bool NamesRoot(const std::string& path) {
    // "C:x" counts as rooted too, though no separator follows the drive.
    return HasDrive(path) || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

bool StaysInside(const std::string& relative) {
    return NormalRelative(relative).has_value();
}

void SetWriteFailureHook(std::function<bool(const std::string& path)> hook) {
    writeHook() = std::move(hook);
}

void SetReadFailureHook(std::function<bool(const std::string& path)> hook) {
    readHook() = std::move(hook);
}

void SetListingFailureHook(std::function<bool(const std::string& folder)> hook) {
    listingHook() = std::move(hook);
}

bool ListingFailureHooked(const std::string& folder) {
    return listingHook() && listingHook()(folder);
}

bool ReadFailureHooked(const std::string& path) {
    return readHook() && readHook()(path);
}

bool WriteFailureHooked(const std::string& path) {
    return writeHook() && writeHook()(path);
}

std::string ListingKey(std::string_view name) {
    // Orders names without regard to case first; the spelling added at the end then settles names
    // that differ only in case.
    std::string key = UpperCase(std::string(name));
    key += '\0';  // no name holds one: a name before another it begins stays before it
    key += name;
    return key;
}

}  // namespace quarlen
