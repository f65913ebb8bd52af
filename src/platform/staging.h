#pragma once
// New files made in a hidden folder beside where they belong, and moved into place only when
// every one of them is whole: an unpacking that fails or is cancelled half-way leaves nothing
// behind. Everything goes through the engine folder's confined open, so no name or link
// leads out of it and nothing is created over what stands in its way.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/confined_folder.h"
#include "platform/places.h"

namespace quarlen {

class StagingFolder {
  public:
    // A hidden temporary folder in `engineFolder` + `parent` (program form; `parent` is a
    // relative folder such as "chars", made when missing). Throws IoError.
    StagingFolder(const std::string& engineFolder, const std::string& parent);
    // Takes back the moves not committed and removes the temporary folder with what it holds.
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    // A new file at `relative` ("\"-separated) inside the temporary folder, the folders on
    // the way made, its bytes taken from `source` until it gives none. Throws IoError, or
    // what `source` throws (the file is then removed).
    void create(const std::string& relative,
                const std::function<std::size_t(char* out, std::size_t n)>& source);
    void makeFolder(const std::string& relative);

    // Moves `relative` (a file or a whole folder) from the temporary folder to the same place
    // in the parent, making the folders on the way. A file in its place is kept aside in the
    // temporary folder when `replace` is set (and put back by rollBack); anything else in its
    // place refuses the move. Throws IoError.
    void moveIntoPlace(const std::string& relative, bool replace);
    // Takes back every move made so far (newest first), putting back what they replaced.
    void rollBack() noexcept;
    // The moves are final: what they replaced goes with the temporary folder.
    void commit() { moved_.clear(); }

  private:
    ConfinedFolder engine_;
    std::string parent_;  // below the engine folder
    std::string temp_;    // below the engine folder
    struct Move {
        std::string relative;
        std::string keptAside;  // below the engine folder; empty when nothing was replaced
    };
    std::vector<Move> moved_;
    int kept_ = 0;
};

}  // namespace quarlen
