#pragma once
// Sprites decoded once per file and kept until the file changes, and the small text files
// (character definitions) that name them. Files are named in program form. Every use looks
// at the file's size and time of change, so an edited file is read again; a missing file is
// looked for again after a second, so a file that appears is found without a stat storm.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/file_stamp.h"
#include "preview/sprite.h"

namespace quarlen {

class SpriteCache {
  public:
    enum class Outcome { Found, NoFile, NoSprite, Unreadable, Pending };
    struct Sprite {
        Outcome outcome = Outcome::Pending;
        std::shared_ptr<const sprites::Picture> picture;
        std::string detail;  // what was wrong with an unreadable file
    };
    struct Text {
        Outcome outcome = Outcome::Pending;
        std::shared_ptr<const std::string> bytes;
        std::string detail;
    };

    // `mayRead`: whether the file may be read now when it has to be; otherwise the answer
    // is Pending and nothing is read.
    Sprite sprite(const std::string& path, int group, int number, bool mayRead);
    Text text(const std::string& path, bool mayRead);

    // A path found for a name by `find` (the engine folder's checks look at every folder on
    // the way), kept for a second, as a missing file is.
    std::optional<std::string> path(const std::string& name,
                                    const std::function<std::optional<std::string>()>& find);

    // How many files were read since the cache was made (for tests and benchmarks).
    int reads() const { return reads_; }

  private:
    struct Watched {
        bool known = false;
        std::string host;
        FileStamp stamp;
        std::chrono::steady_clock::time_point lookedFor;
    };
    // Brings the stamp up to date; true when the content held for it is still good.
    static bool Refresh(const std::string& path, Watched& w, FileStamp& contentStamp);

    struct SpriteFile {
        Watched watch;
        FileStamp contentStamp;
        std::string problem;
        std::map<std::pair<int, int>, std::shared_ptr<const sprites::Picture>> pictures;
        std::set<std::pair<int, int>> absent;
    };
    struct TextFile {
        Watched watch;
        FileStamp contentStamp;
        std::string problem;
        std::shared_ptr<const std::string> bytes;
    };
    std::map<std::string, SpriteFile> sprites_;
    std::map<std::string, TextFile> texts_;
    struct FoundPath {
        std::optional<std::string> path;
        std::chrono::steady_clock::time_point when;
    };
    std::map<std::string, FoundPath> paths_;
    int reads_ = 0;
};

}  // namespace quarlen
