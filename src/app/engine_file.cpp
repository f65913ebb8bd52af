#include "app/engine_file.h"

#include <algorithm>
#include <stdexcept>

#include "app/disk_check.h"
#include "app/error_text.h"
#include "app/program.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace quarlen {

void BeginPageLoad(Program& p, ControlId page) {
    p.history().loadBegins();  // before the load changes which file the page holds
    p.state().completeLoad.erase(page);
}

namespace {
// The account of a complete load. With `since`, the file is read for its stamp only when
// its reader noted nothing after that mark.
void EndLoad(Program& p, ControlId page, const std::string& path, std::optional<NoteMark> since) {
    p.state().completeLoad[page] = HostPath(path);
    p.ext<LoadFailures>().why.erase(page);
    try {
        p.engineFolder().removeStaleTemporaries(path);  // what a save killed part way left
    } catch (const IoError&) {
    }
    if (since)
        NoteOnDiskUnlessNoted(p, path, *since);
    else
        NoteOnDisk(p, path);
}
}  // namespace

void EndPageLoad(Program& p, ControlId page, const std::string& path) {
    EndLoad(p, page, path, std::nullopt);
}

WriteCheck CheckWrite(Program& p, const EngineFile& file, const std::string& path) {
    if (!p.values().checked(file.pageSwitch)) return WriteCheck::PageOff;
    if (!FileExists(path)) return WriteCheck::FileMissing;
    auto& loads = p.state().completeLoad;
    auto it = loads.find(file.page);
    // Both sides resolved, so letter case and separators do not matter.
    if (it == loads.end() || HostPath(it->second) != HostPath(path))
        return WriteCheck::LoadIncomplete;
    return WriteCheck::Writable;
}

void EngineFile::load(Program& p) const {
    ResolutionScope folders;  // each folder listed once for the whole load
    BeginPageLoad(p, page);
    const NoteMark before = NotesSoFar(p);
    try {
        if (std::optional<std::string> done = read(p)) EndLoad(p, page, *done, before);
    } catch (const std::exception& e) {
        // Kept for the save, which tells why it leaves the page's file as it is.
        p.ext<LoadFailures>().why[page] = ErrorText(p, e);
        throw;
    }
}

void EngineFile::write(Program& p) const {
    std::optional<std::string> to = path(p);
    if (to && CheckWrite(p, *this, *to) == WriteCheck::Writable) writeTo(p, *to);
}

void EngineFiles::add(EngineFile file) {
    if (find(file.page)) throw std::logic_error("engine file described twice: " + file.page.str());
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

const EngineFile* EngineFiles::find(ControlId page) const {
    for (const EngineFile& f : files_)
        if (f.page == page) return &f;
    return nullptr;
}

const EngineFile& EngineFiles::of(ControlId page) const {
    const EngineFile* f = find(page);
    if (!f) throw std::logic_error("no engine file for the page " + page.str());
    return *f;
}

EngineFile& EngineFiles::mut(ControlId page) {
    return const_cast<EngineFile&>(of(page));
}

void EngineFiles::replaceRead(ControlId page,
                              std::function<std::optional<std::string>(Program&)> read) {
    mut(page).read = std::move(read);
}

void EngineFiles::replaceWrite(ControlId page,
                               std::function<void(Program&, const std::string&)> writeTo) {
    mut(page).writeTo = std::move(writeTo);
}

}  // namespace quarlen
