// The parts of the confined folder that are the same on every system: the program's own
// files outside the engine folder, the marker of its temporaries, and the writes made of
// other calls.
#include <algorithm>
#include <utility>

#include "platform/confined_folder.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace quarlen {

bool IsOwnTemporary(std::string_view entry, std::string_view name) {
    const std::string_view mark = ".quarlen-";
    if (entry.size() != 1 + name.size() + mark.size() + 6 || entry[0] != '.' ||
        entry.substr(1, name.size()) != name || entry.substr(1 + name.size(), mark.size()) != mark)
        return false;
    std::string_view tail = entry.substr(entry.size() - 6);
    return std::all_of(tail.begin(), tail.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

namespace {

// The folder that holds a file of the program's own, and its name there.
std::pair<ConfinedFolder, std::string> ownFile(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return {ConfinedFolder(CurrentFolder()), path};
    return {ConfinedFolder(slash == 0 ? "\\" : path.substr(0, slash)), path.substr(slash + 1)};
}

}  // namespace

namespace {

// A create refused because something else stands at the name (or the name leaves the folder).
IoError cannotCreate(const ConfinedFolder& folder, const std::string& path) {
    std::optional<std::string> relative = folder.relative(path);
    if (!relative)
        return IoError(NamesRoot(path) ? path : folder.path() + path,
                       std::string("create (") + because::kLeaves + ")");
    return IoError(folder.path() + *relative, std::string("create (") + because::kStands + ")");
}

}  // namespace

// A file cut short is removed (createFileFrom does it): a partial backup would otherwise count
// as made and be kept, and restored, for good.
bool ConfinedFolder::createFile(const std::string& path, const std::string& bytes) const {
    std::size_t given = 0;
    return createFileFrom(path, [&](char* out, std::size_t n) {
        std::size_t take = std::min(n, bytes.size() - given);
        std::copy_n(bytes.data() + given, take, out);
        given += take;
        return take;
    });
}

void ConfinedFolder::writeFile(const std::string& path, const std::string& bytes) const {
    if (isFile(path)) {
        replaceFile(path, bytes);
        return;
    }
    if (!createFile(path, bytes)) throw cannotCreate(*this, path);
}

bool ConfinedFolder::copyFile(const std::string& from, const std::string& to,
                              bool overwrite) const {
    if (!isFile(from)) return false;
    if (isFile(to)) {
        if (!overwrite) return false;
        replaceFile(to, readFile(from));
        return true;
    }
    if (!createFile(to, readFile(from))) throw cannotCreate(*this, to);
    return true;
}

std::string ReadOwnFile(const std::string& path) {
    auto [folder, name] = ownFile(path);
    return folder.readFile(name);
}

void ReplaceOwnFile(const std::string& path, const std::string& bytes) {
    auto [folder, name] = ownFile(path);
    folder.replaceFile(name, bytes);
}

void WriteOwnFile(const std::string& path, const std::string& bytes) {
    auto [folder, name] = ownFile(path);
    folder.writeFile(name, bytes);
}

}  // namespace quarlen
