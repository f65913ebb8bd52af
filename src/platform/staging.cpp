/*
 * Builds files in a temporary folder below the engine folder and moves them to their final names
 * one by one, remembering each move so it can be undone. create and makeFolder fill the folder,
 * moveIntoPlace puts an entry where it belongs, and commit forgets the moves. Without commit, the
 * destructor tries to move them back before it removes the folder.
 */
#include "platform/staging.h"

#include "platform/errors.h"
#include "platform/files.h"

namespace quarlen {

namespace {

// The folder part of a "\"-separated path, "" when there is none.
std::string folderOf(const std::string& path) {
    size_t cut = path.rfind('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace

StagingFolder::StagingFolder(const std::string& engineFolder, const std::string& parent)
    : engine_(engineFolder), parent_(parent) {
    engine_.makeFolder(parent_);
    temp_ = engine_.makeTemporaryFolder(parent_ + "\\install");
}

StagingFolder::~StagingFolder() {
    rollBack();
    try {
        engine_.removeTemporaryFolder(temp_);
    } catch (const IoError&) {
        // What cannot be removed stays hidden, marked as the program's own.
    }
}

void StagingFolder::create(const std::string& relative,
                           const std::function<std::size_t(char* out, std::size_t n)>& source) {
    const std::string path = temp_ + "\\" + relative;
    if (!folderOf(relative).empty()) engine_.makeFolder(folderOf(path));
    if (!engine_.createFileFrom(path, source))
        throw IoError(engine_.path() + path, std::string("create (") + because::kStands + ")");
}

void StagingFolder::makeFolder(const std::string& relative) {
    engine_.makeFolder(temp_ + "\\" + relative);
}

void StagingFolder::moveIntoPlace(const std::string& relative, bool replace) {
    const std::string target = parent_ + "\\" + relative;
    const std::string from = temp_ + "\\" + relative;
    if (!folderOf(relative).empty()) engine_.makeFolder(folderOf(target));
    Move move{relative, {}};
    if (engine_.isFile(target) || engine_.isFolder(target)) {
        if (!replace || !engine_.isFile(target))
            throw IoError(engine_.path() + target,
                          std::string("move into place (") + because::kStands + ")");
        // The counter gives each replaced file a name of its own, "replaced-0", then "replaced-1",
        // whatever folder it came from.
        move.keptAside = temp_ + "\\replaced-" + std::to_string(kept_++);
        engine_.moveInto(target, move.keptAside);
    }
    try {
        engine_.moveInto(from, target);
    } catch (const IoError&) {
        // The old file goes back at once: this move is not in moved_ yet, so rollBack would not
        // know of it.
        if (!move.keptAside.empty()) engine_.moveInto(move.keptAside, target);
        throw;
    }
    moved_.push_back(std::move(move));
}

void StagingFolder::rollBack() noexcept {
    while (!moved_.empty()) {
        Move m = std::move(moved_.back());
        // Taken off the list before it is undone, so a move that fails is not tried again and the
        // loop ends.
        moved_.pop_back();
        try {
            // The new file must leave first, since moveInto refuses a target where something
            // stands.
            engine_.moveInto(parent_ + "\\" + m.relative, temp_ + "\\" + m.relative);
            if (!m.keptAside.empty()) engine_.moveInto(m.keptAside, parent_ + "\\" + m.relative);
        } catch (const IoError&) {
            // Nothing better can be done; the temporary folder goes with what it holds.
        }
    }
}

}  // namespace quarlen
