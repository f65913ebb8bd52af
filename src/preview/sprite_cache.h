#pragma once
// Sprites and the small text files (character definitions) that name them, read on a
// reader thread of their own and kept until their file changes. The window's thread never
// reads a file here: it asks, gets what is ready (or Pending), and is told when more is.
//
// Files are named in program form. Every ask looks at the file's size and time of change,
// so an edited file is read again; a missing file is looked for again after a second, so a
// file that appears is found without a stat storm. Decoded pictures are kept within a byte
// budget, the least recently asked for going first.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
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
        std::string detail;  // what was wrong with an unreadable file or picture
    };
    struct Text {
        Outcome outcome = Outcome::Pending;
        std::shared_ptr<const std::string> bytes;
        std::string detail;
    };

    static constexpr std::size_t kDefaultBudget = 96u << 20;
    // A definition file is a few kilobytes; one far larger is not read.
    static constexpr std::uint64_t kTextLimit = 4u << 20;

    explicit SpriteCache(std::size_t byteBudget = kDefaultBudget);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // What is known of the sprite (group, number) of `path`, a file below `folder` (both in
    // program form; the file is opened with the folder's confinement, so a link that leads out
    // of it is refused). Never reads the file: an answer not known yet is Pending, and the
    // reader is asked for it.
    Sprite sprite(const std::string& folder, const std::string& path, int group, int number);
    Text text(const std::string& folder, const std::string& path);

    // A path found for a name by `find` (the engine folder's checks look at every folder on
    // the way), kept for a second, as a missing file is.
    std::optional<std::string> path(const std::string& name,
                                    const std::function<std::optional<std::string>()>& find);

    // `ready` is called on the reader's thread each time answers have come in (a window
    // hands it on to its own thread). Removing it waits for a call that is under way.
    int addReadyListener(std::function<void()> ready);
    void removeReadyListener(int id);

    // Waits until the reader has answered everything asked so far (for the command line,
    // tests and benchmarks; the window never waits).
    void waitIdle();
    // Holds the reader before its next file (tests: a drawing that finds nothing ready).
    void holdReader(bool held);

    // How many files were read since the cache was made (for tests and benchmarks).
    int reads() const;
    // Bytes of decoded pictures held now, and the budget they are kept within.
    std::size_t heldBytes() const;
    std::size_t budget() const { return budget_; }

  private:
    struct Watched {
        bool known = false;
        std::string host;
        FileStamp stamp;
        std::chrono::steady_clock::time_point lookedFor;
    };
    // Brings the stamp up to date; true when the content held for it is still good.
    static bool Refresh(const std::string& path, Watched& w, FileStamp& contentStamp);

    using Key = std::pair<int, int>;
    struct Held {
        std::shared_ptr<const sprites::Picture> picture;
        std::list<std::tuple<std::string, int, int>>::iterator recent;
    };
    struct SpriteFile {
        Watched watch;
        FileStamp contentStamp;
        std::map<Key, Held> pictures;
        std::map<Key, std::string> problems;  // unreadable: why
        std::set<Key> absent, asked;
    };
    struct TextFile {
        Watched watch;
        FileStamp contentStamp;
        std::string problem;
        std::shared_ptr<const std::string> bytes;
        bool asked = false;
    };
    struct Job {
        std::string folder, path, host;
        FileStamp stamp;
        bool text = false;
        int group = 0, number = 0;
    };

    void forget(SpriteFile& f);
    void keep(SpriteFile& f, const Job& job, std::shared_ptr<const sprites::Picture> picture);
    void run();
    void readOne(const Job& job);
    // The reader's open folder for a job (opened again when the folder changes).
    std::shared_ptr<const ConfinedFolder> folderFor(const std::string& folder);
    void tellReady();

    const std::size_t budget_;
    mutable std::mutex m_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false, stop_ = false, held_ = false;
    std::size_t heldBytes_ = 0;
    std::list<std::tuple<std::string, int, int>> recent_;  // most recently asked first
    std::map<std::string, SpriteFile> sprites_;
    std::map<std::string, TextFile> texts_;
    struct FoundPath {
        std::optional<std::string> path;
        std::chrono::steady_clock::time_point when;
    };
    std::map<std::string, FoundPath> paths_;
    // The reader thread's own: the folder its files are opened below.
    std::shared_ptr<const ConfinedFolder> openFolder_;
    std::string openFolderName_;
    int reads_ = 0;

    std::mutex listenersM_;
    std::map<int, std::function<void()>> listeners_;
    int nextListener_ = 1;

    // The reader's own: the archives it has open, so that a file's list of sprites is
    // walked once for all the sprites asked of it.
    struct OpenArchive {
        FileStamp stamp;
        std::unique_ptr<sprites::SpriteArchive> archive;
    };
    std::map<std::string, OpenArchive> archives_;

    std::thread reader_;  // last: started once everything above is made
};

}  // namespace quarlen
