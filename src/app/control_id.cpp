#include "app/control_id.h"

#include <mutex>
#include <ostream>
#include <set>

namespace quarlen {

ControlId ControlId::kept(std::string_view name) {
    // Set nodes never move, so the views stay valid; a name is stored once.
    static std::mutex lock;
    static std::set<std::string, std::less<>> names;
    std::lock_guard<std::mutex> hold(lock);
    auto it = names.find(name);
    if (it == names.end()) it = names.emplace(name).first;
    return ControlId(*it);
}

std::ostream& operator<<(std::ostream& out, ControlId id) {
    return out << id.name();
}

}  // namespace quarlen
