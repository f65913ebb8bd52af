#include "app/engine_file.h"

#include <algorithm>
#include <stdexcept>

namespace quarlen {

void EngineFiles::add(EngineFile file) {
    if (find(file.page)) throw std::logic_error("engine file described twice: " + file.page);
    files_.push_back(std::move(file));
}

std::vector<const EngineFile*> EngineFiles::inLoadOrder() const {
    std::vector<const EngineFile*> out;
    for (const EngineFile& f : files_) out.push_back(&f);
    std::stable_sort(out.begin(), out.end(), [](const EngineFile* a, const EngineFile* b) {
        return a->loadOrder < b->loadOrder;
    });
    return out;
}

const EngineFile* EngineFiles::find(const std::string& page) const {
    for (const EngineFile& f : files_)
        if (f.page == page) return &f;
    return nullptr;
}

const EngineFile& EngineFiles::of(const std::string& page) const {
    const EngineFile* f = find(page);
    if (!f) throw std::logic_error("no engine file for the page " + page);
    return *f;
}

EngineFile& EngineFiles::mut(const std::string& page) {
    return const_cast<EngineFile&>(of(page));
}

void EngineFiles::replaceLoad(const std::string& page, std::function<void(Program&)> load) {
    mut(page).load = std::move(load);
}

void EngineFiles::replaceWrite(const std::string& page, std::function<void(Program&)> write) {
    mut(page).write = std::move(write);
}

}  // namespace quarlen
