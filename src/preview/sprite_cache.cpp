#include "preview/sprite_cache.h"

#include "platform/errors.h"
#include "platform/files.h"

namespace quarlen {

bool SpriteCache::Refresh(const std::string& path, Watched& w, FileStamp& contentStamp) {
    auto now = std::chrono::steady_clock::now();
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
    bool good = contentStamp == w.stamp && contentStamp.exists;
    contentStamp = w.stamp;
    return good;
}

std::optional<std::string> SpriteCache::path(
    const std::string& name, const std::function<std::optional<std::string>()>& find) {
    auto now = std::chrono::steady_clock::now();
    auto [it, added] = paths_.try_emplace(name);
    if (added || now - it->second.when >= std::chrono::seconds(1)) it->second = {find(), now};
    return it->second.path;
}

SpriteCache::Sprite SpriteCache::sprite(const std::string& path, int group, int number,
                                        bool mayRead) {
    SpriteFile& f = sprites_[path];
    if (!Refresh(path, f.watch, f.contentStamp)) {
        f.problem.clear();
        f.pictures.clear();
        f.absent.clear();
    }
    Sprite out;
    if (!f.watch.stamp.exists) {
        out.outcome = Outcome::NoFile;
        return out;
    }
    auto key = std::make_pair(group, number);
    if (!f.problem.empty()) {
        out.outcome = Outcome::Unreadable;
        out.detail = f.problem;
        return out;
    }
    if (auto it = f.pictures.find(key); it != f.pictures.end()) {
        out.outcome = Outcome::Found;
        out.picture = it->second;
        return out;
    }
    if (f.absent.count(key)) {
        out.outcome = Outcome::NoSprite;
        return out;
    }
    if (!mayRead) return out;
    ++reads_;
    try {
        sprites::SpriteArchive archive(std::make_unique<sprites::FileSource>(f.watch.host, path));
        if (auto pic = archive.find(group, number)) {
            f.pictures[key] = std::make_shared<const sprites::Picture>(std::move(*pic));
            out.outcome = Outcome::Found;
            out.picture = f.pictures[key];
        } else {
            f.absent.insert(key);
            out.outcome = Outcome::NoSprite;
        }
    } catch (const std::exception& e) {  // a damaged archive or a failed read
        f.problem = e.what();
        out.outcome = Outcome::Unreadable;
        out.detail = f.problem;
    }
    return out;
}

SpriteCache::Text SpriteCache::text(const std::string& path, bool mayRead) {
    TextFile& f = texts_[path];
    if (!Refresh(path, f.watch, f.contentStamp)) {
        f.problem.clear();
        f.bytes.reset();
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
    if (!f.bytes) {
        if (!mayRead) return out;
        ++reads_;
        try {
            f.bytes = std::make_shared<const std::string>(ReadFile(path));
        } catch (const IoError& e) {
            f.problem = e.what();
            out.outcome = Outcome::Unreadable;
            out.detail = f.problem;
            return out;
        }
    }
    out.outcome = Outcome::Found;
    out.bytes = f.bytes;
    return out;
}

}  // namespace quarlen
