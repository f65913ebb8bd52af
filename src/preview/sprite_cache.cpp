/*
 * Answers requests for sprites and text files from maps guarded by one mutex, and queues a job for
 * whatever is not known yet. A request first compares the file's current stamp with the one its
 * contents belong to, and a difference drops those contents. One reader thread takes the jobs in
 * order, does the file work without the mutex, then stores the answer if the job's stamp still
 * matches and calls the listeners, who can ask again. The open archives and the open folder are
 * used by that thread alone.
 */
#include "preview/sprite_cache.h"

#include "platform/errors.h"
#include "platform/files.h"

namespace quarlen {

namespace {

// Beyond this many, readOne closes an archive, and the list walked in it has to be walked again at
// the next miss.
constexpr std::size_t kOpenArchives = 4;

// The struct's own size covers the palette, which is stored inline. Held pictures are const, so
// the amount subtracted later equals the amount added.
std::size_t BytesOf(const sprites::Picture& pic) {
    return pic.pixels.size() + sizeof(sprites::Picture);
}

}  // namespace

SpriteCache::SpriteCache(std::size_t byteBudget)
    : budget_(byteBudget), reader_([this] { run(); }) {}

SpriteCache::~SpriteCache() {
    {
        std::lock_guard lock(m_);
        stop_ = true;
    }
    // The reader finishes the job it is on, and jobs still queued are dropped. The join must come
    // after the mutex is released, because the reader needs it to see stop_.
    wake_.notify_all();
    reader_.join();
}

bool SpriteCache::Refresh(const std::string& path, Watched& w, FileStamp& contentStamp) {
    auto now = std::chrono::steady_clock::now();
    // An existing file skips this and is stamped through its known host path below. A missing one
    // waits out the second, so asks 0.2 s apart search the disk about once in five.
    bool lookAgain = !w.known || (!w.stamp.exists && now - w.lookedFor >= std::chrono::seconds(1));
    if (!lookAgain) {
        if (w.stamp.exists) {
            FileStamp s = StampOf(w.host);
            if (!s.exists) lookAgain = true;  // gone, or renamed in another letter case
            w.stamp = s;
        }
    }
    if (lookAgain) {
        w.host = HostPath(path);
        w.stamp = StampOf(w.host);
        w.lookedFor = now;
        w.known = true;
    }
    // After an edit the first call returns false and records the new stamp, so the caller clears
    // its contents once and the next call returns true. A missing file returns false each time.
    bool good = contentStamp == w.stamp && contentStamp.exists;
    contentStamp = w.stamp;
    return good;
}

std::optional<std::string> SpriteCache::path(
    const std::string& name, const std::function<std::optional<std::string>()>& find) {
    auto now = std::chrono::steady_clock::now();
    // paths_ is not covered by the mutex, so calls must come from one thread at a time. A failed
    // search is kept for the second as well.
    auto [it, added] = paths_.try_emplace(name);
    if (added || now - it->second.when >= std::chrono::seconds(1)) it->second = {find(), now};
    return it->second.path;
}

// Needs m_ held. Pictures already handed out live on through their shared_ptr. Clearing asked lets
// the same sprites be queued again.
void SpriteCache::forget(SpriteFile& f) {
    for (auto& [key, held] : f.pictures) {
        heldBytes_ -= BytesOf(*held.picture);
        recent_.erase(held.recent);
    }
    f.pictures.clear();
    f.problems.clear();
    f.absent.clear();
    f.asked.clear();
}

SpriteCache::Sprite SpriteCache::sprite(const std::string& folder, const std::string& path,
                                        int group, int number) {
    std::unique_lock lock(m_);
    SpriteFile& f = sprites_[path];
    if (!Refresh(path, f.watch, f.contentStamp)) forget(f);
    Sprite out;
    if (!f.watch.stamp.exists) {
        out.outcome = Outcome::NoFile;
        return out;
    }
    Key key{group, number};
    if (auto it = f.pictures.find(key); it != f.pictures.end()) {
        // splice moves the node without invalidating the iterator stored with the picture.
        recent_.splice(recent_.begin(), recent_, it->second.recent);
        out.outcome = Outcome::Found;
        out.picture = it->second.picture;
        return out;
    }
    if (auto it = f.problems.find(key); it != f.problems.end()) {
        out.outcome = Outcome::Unreadable;
        out.detail = it->second;
        return out;
    }
    if (f.absent.count(key)) {
        out.outcome = Outcome::NoSprite;
        return out;
    }
    // insert succeeds for the first ask alone, so redrawing while the answer is pending queues
    // nothing more. The key stays in asked until the picture is evicted or the file forgotten.
    if (f.asked.insert(key).second) {
        jobs_.push_back({folder, path, f.watch.host, f.contentStamp, false, group, number});
        lock.unlock();
        wake_.notify_one();
    }
    return out;
}

SpriteCache::Text SpriteCache::text(const std::string& folder, const std::string& path) {
    std::unique_lock lock(m_);
    TextFile& f = texts_[path];
    if (!Refresh(path, f.watch, f.contentStamp)) {
        f.problem.clear();
        f.bytes.reset();
        f.asked = false;
    }
    Text out;
    if (!f.watch.stamp.exists) {
        out.outcome = Outcome::NoFile;
        return out;
    }
    if (!f.problem.empty()) {
        out.outcome = Outcome::Unreadable;
        out.detail = f.problem;
        return out;
    }
    // Tests the pointer and not the length, so an empty file counts as Found.
    if (f.bytes) {
        out.outcome = Outcome::Found;
        out.bytes = f.bytes;
        return out;
    }
    if (!f.asked) {
        f.asked = true;
        jobs_.push_back({folder, path, f.watch.host, f.contentStamp, true, 0, 0});
        lock.unlock();
        wake_.notify_one();
    }
    return out;
}

void SpriteCache::keep(SpriteFile& f, const Job& job, std::shared_ptr<const sprites::Picture> pic) {
    recent_.emplace_front(job.path, job.group, job.number);
    heldBytes_ += BytesOf(*pic);
    f.pictures[{job.group, job.number}] = {std::move(pic), recent_.begin()};
    // The least recently asked for go first; the one just read stays, whatever its size.
    while (heldBytes_ > budget_ && recent_.size() > 1) {
        // Copies the entry, since its node is popped at the end of the loop. With a budget of 100
        // and pictures of 60 and 30 held, adding 50 makes 140; dropping the 60, if oldest, leaves
        // 80 and stops.
        auto [path, group, number] = recent_.back();
        SpriteFile& owner = sprites_[path];
        auto it = owner.pictures.find({group, number});
        heldBytes_ -= BytesOf(*it->second.picture);
        owner.pictures.erase(it);
        // Without this the evicted sprite would stay Pending for good, as no new job would be
        // queued for it.
        owner.asked.erase({group, number});
        recent_.pop_back();
    }
}

void SpriteCache::readOne(const Job& job) {
    if (job.text) {
        std::shared_ptr<const std::string> bytes;
        std::string problem;
        if (job.stamp.size > kTextLimit) {
            problem = "larger than a character definition can be (" +
                      std::to_string(job.stamp.size) + " bytes)";
        } else {
            try {
                bytes =
                    std::make_shared<const std::string>(folderFor(job.folder)->readFile(job.path));
            } catch (const IoError& e) {
                problem = e.what();
            }
        }
        std::lock_guard lock(m_);
        // Counts finished jobs, including one whose answer is dropped as stale just below.
        ++reads_;
        TextFile& f = texts_[job.path];
        if (!(f.contentStamp == job.stamp)) return;  // changed since: asked again
        f.bytes = std::move(bytes);
        f.problem = std::move(problem);
        return;
    }

    std::optional<sprites::Picture> pic;
    std::string problem;
    try {
        OpenArchive& open = archives_[job.path];
        // An archive opened under another stamp describes old bytes, so its walked list cannot be
        // reused.
        if (!open.archive || !(open.stamp == job.stamp)) {
            open.archive.reset();
            open.stamp = job.stamp;
            open.archive = std::make_unique<sprites::SpriteArchive>(
                std::make_unique<sprites::FileSource>(folderFor(job.folder), job.path));
        }
        pic = open.archive->find(job.group, job.number);
    } catch (const std::exception& e) {  // a damaged archive or picture, or a failed read
        problem = e.what();
        // Removes the entry after a failure so that the next job for this file starts from a fresh
        // archive.
        archives_.erase(job.path);
    }
    while (archives_.size() > kOpenArchives) {
        auto other = archives_.begin();
        // Goes by path order, not by age, but passes over the archive just used.
        if (other->first == job.path) ++other;
        archives_.erase(other);
    }

    std::lock_guard lock(m_);
    ++reads_;
    SpriteFile& f = sprites_[job.path];
    Key key{job.group, job.number};
    if (!(f.contentStamp == job.stamp) || !f.asked.count(key)) return;
    if (!problem.empty())
        f.problems[key] = std::move(problem);
    else if (pic)
        keep(f, job, std::make_shared<const sprites::Picture>(std::move(*pic)));
    else
        f.absent.insert(key);
}

std::shared_ptr<const ConfinedFolder> SpriteCache::folderFor(const std::string& folder) {
    // Each open file keeps the folder it was opened below.
    if (!openFolder_ || openFolderName_ != folder) {
        openFolder_.reset();
        openFolder_ = std::make_shared<const ConfinedFolder>(folder);
        // Set last: if opening the folder throws, openFolder_ stays null and the next call tries
        // again.
        openFolderName_ = folder;
    }
    return openFolder_;
}

void SpriteCache::tellReady() {
    // Held during the calls, which is what makes removal wait. A listener must therefore not add
    // or remove listeners itself, but it may ask the cache for sprites, as m_ is free here.
    std::lock_guard lock(listenersM_);
    for (auto& [id, ready] : listeners_) ready();
}

void SpriteCache::run() {
    std::unique_lock lock(m_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || (!held_ && !jobs_.empty()); });
        if (stop_) return;
        busy_ = true;
        while (!jobs_.empty() && !held_ && !stop_) {
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            readOne(job);
            tellReady();
            lock.lock();
        }
        // Open files are let go of between bursts, so none stays open behind the player.
        for (auto& [path, open] : archives_)
            if (open.archive) open.archive->release();
        // Cleared after the files are released, so waitIdle does not return on an empty queue
        // while they are still open.
        busy_ = false;
        idle_.notify_all();
    }
}

int SpriteCache::addReadyListener(std::function<void()> ready) {
    std::lock_guard lock(listenersM_);
    int id = nextListener_++;
    listeners_[id] = std::move(ready);
    return id;
}

void SpriteCache::removeReadyListener(int id) {
    std::lock_guard lock(listenersM_);
    listeners_.erase(id);
}

void SpriteCache::waitIdle() {
    std::unique_lock lock(m_);
    idle_.wait(lock, [this] { return stop_ || held_ || (jobs_.empty() && !busy_); });
}

void SpriteCache::holdReader(bool held) {
    {
        std::lock_guard lock(m_);
        held_ = held;
    }
    wake_.notify_all();
    idle_.notify_all();
}

int SpriteCache::reads() const {
    std::lock_guard lock(m_);
    return reads_;
}

std::size_t SpriteCache::heldBytes() const {
    std::lock_guard lock(m_);
    return heldBytes_;
}

}  // namespace quarlen
