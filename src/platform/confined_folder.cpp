#include "platform/confined_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <unordered_map>
#include <unordered_set>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/places.h"
#include "text/encoding.h"
#include "text/text.h"

namespace quarlen {

namespace {

// An open file descriptor, closed when it goes.
class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& o) noexcept : fd_(o.release()) {}
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) reset(o.release());
        return *this;
    }
    ~Fd() { reset(); }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release() {
        int f = fd_;
        fd_ = -1;
        return f;
    }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

  private:
    int fd_ = -1;
};

bool& systemOpen() {
    static bool use = true;
    return use;
}

std::function<void(std::string_view)>& stageHook() {
    static std::function<void(std::string_view)> hook;
    return hook;
}

void stage(std::string_view name) {
    if (stageHook()) stageHook()(name);
}

std::string errnoText(int e = errno) {
    return std::strerror(e);
}

std::string joined(const std::vector<std::string>& parts, char sep, size_t count) {
    std::string out;
    for (size_t i = 0; i < count && i < parts.size(); ++i)
        out += (i ? std::string(1, sep) : "") + parts[i];
    return out;
}
std::string joined(const std::vector<std::string>& parts, char sep) {
    return joined(parts, sep, parts.size());
}

std::vector<std::string> split(const std::string& text, bool bothSeparators) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == '/' || (bothSeparators && c == '\\')) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

bool within(const std::string& real, const std::string& floor) {
    if (floor == "/") return !real.empty() && real[0] == '/';
    return real == floor ||
           (real.size() > floor.size() && real.compare(0, floor.size(), floor) == 0 &&
            real[floor.size()] == '/');
}

std::string realPathOfFd(int fd) {
    std::vector<char> buf(4096);
    std::string link = "/proc/self/fd/" + std::to_string(fd);
    ssize_t n = ::readlink(link.c_str(), buf.data(), buf.size() - 1);
    if (n <= 0) return "";
    return std::string(buf.data(), static_cast<size_t>(n));
}

std::string linkText(int dir, const std::string& name) {
    std::vector<char> buf(4096);
    ssize_t n = ::readlinkat(dir, name.c_str(), buf.data(), buf.size() - 1);
    if (n <= 0) return "";
    return std::string(buf.data(), static_cast<size_t>(n));
}

// Writes every byte at `offset` on; false with errno set on a failure (a full disk among them).
bool writeAllAt(int fd, const std::string& bytes, off_t offset = -1) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = offset < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                               : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                          offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads from the start to the end. With `expected`, the size an fstat gave, a file is read
// in one call: a read shorter than asked is the end of a regular file.
bool readAllFrom(int fd, std::string& out, std::uint64_t expected = 0) {
    out.clear();
    size_t at = 0;
    size_t want = expected > 0 ? static_cast<size_t>(expected) + 1 : 65536;
    while (true) {
        out.resize(at + want);
        ssize_t n = ::pread(fd, out.data() + at, want, static_cast<off_t>(at));
        if (n < 0) {
            if (errno == EINTR) continue;
            out.resize(at);
            return false;
        }
        at += static_cast<size_t>(n);
        if (n == 0 || (expected > 0 && static_cast<size_t>(n) < want)) {
            out.resize(at);
            return true;
        }
        want = 65536;
    }
}

// Permission bits are honoured even where the system would let us past them (running as
// root), so a folder or file the player made read-only is never written; a file system
// mounted read-only says no as well.
bool writableFile(const struct stat& st, int dir, const std::string& name) {
    return (st.st_mode & 0222) != 0 && ::faccessat(dir, name.c_str(), W_OK, 0) == 0;
}
bool writableFolder(int dir) {
    struct stat st;
    return ::fstat(dir, &st) == 0 && (st.st_mode & 0222) != 0 &&
           ::faccessat(dir, ".", W_OK | X_OK, 0) == 0;
}

// A host name as the program holds it (Windows-1252 where it can be written so).
std::string programName(const std::string& hostName) {
    return Utf8ToCp1252Exact(hostName).value_or(hostName);
}

std::vector<std::string> entriesOf(int dir) {
    std::vector<std::string> out;
    int again = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (again < 0) return out;
    DIR* d = ::fdopendir(again);
    if (!d) {
        ::close(again);
        return out;
    }
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") out.push_back(std::move(name));
    }
    ::closedir(d);
    return out;
}

// `name` as it is spelled in the folder: the exact spelling when it is there, else the first
// entry (in byte order) equal to it without regard to letter case, in its own bytes or in the
// program's form; the name itself when nothing matches.
std::string spelledIn(int dir, const std::string& name) {
    struct stat st;
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return name;
    std::vector<std::string> candidates;
    for (std::string& e : entriesOf(dir))
        if (SameText(e, name) || SameText(programName(e), name)) candidates.push_back(std::move(e));
    if (candidates.empty()) return name;
    return *std::min_element(candidates.begin(), candidates.end());
}

constexpr int kMaxLinks = 40;

std::string randomMarker() {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device rd;
    std::string out;
    for (int i = 0; i < 6; ++i) out += kChars[rd() % (sizeof kChars - 1)];
    return out;
}

std::string temporaryName(const std::string& name) {
    return "." + name + ".quarlen-" + randomMarker();
}

}  // namespace

void SetWriteStageHook(std::function<void(std::string_view stage)> hook) {
    stageHook() = std::move(hook);
}

void UseConfinedOpenOfTheSystem(bool use) {
    systemOpen() = use;
}

// What stopped an open below the folder, for the message.
struct Refusal {
    // Unlisted: a folder on the way may be passed through but not listed, and the name is
    // not there in the spelling given, so its letter case could not be matched.
    enum Kind { None, LinkOut, Leaves, Loops, Unlisted } kind = None;
    std::vector<std::string> link;  // the link (the unlisted folder), by its host names below
    std::string target;             // where it leads (host form), for a link out
};

struct ConfinedFolder::Open {
    Fd root;
    std::string path;  // program form, ending in "\"
    std::string real;  // the folder's real host path
    std::string host;  // the folder's host path as it was resolved
    // A write below this folder makes out of date only what was learnt of it and below.
    void forgetResolved() const {
        ForgetResolvedPathsBelow(host);
        if (!real.empty() && real != host) ForgetResolvedPathsBelow(real);
    }
    // With rememberFolders: each folder listed once to match letter case, by its host
    // components joined with "/". Every write forgets them.
    struct Listing {
        // Each name upper-cased, in its own bytes and in the program's form: the entry it
        // stands for, the first in byte order, and whether other entries share that key.
        struct Key {
            std::string entry;
            bool shared = false;
        };
        std::unordered_map<std::string, Key> upper;
        // The entries whose key others share: only among them may a name's own entry differ
        // from its key's first.
        std::unordered_set<std::string> sharing;
        // The entry that stands for `name`: itself, else one equal to it letter case aside;
        // nothing when the folder holds neither.
        const std::string* entry(const std::string& name) const {
            auto found = upper.find(UpperCase(name));
            if (found == upper.end()) return nullptr;
            const Key& key = found->second;
            if (key.shared && key.entry != name) {
                if (auto same = sharing.find(name); same != sharing.end()) return &*same;
            }
            return &key.entry;
        }
        std::string spelling(const std::string& name) const {
            const std::string* e = entry(name);
            return e ? *e : name;
        }
    };
    bool remember = false;
    mutable std::unordered_map<std::string, Listing> listings;
    // Folders that could not be opened to be listed, with the errno that said why: asked
    // once until a write.
    mutable std::unordered_map<std::string, int> unlistable;
    void forgetListings() const {
        listings.clear();
        unlistable.clear();
    }

    // The remembered listing of a folder below this one, listed now the first time; nothing
    // when it cannot be opened.
    const Listing* listingOf(const std::vector<std::string>& folder) const {
        std::string key = joined(folder, '/');
        auto it = listings.find(key);
        if (it != listings.end()) return &it->second;
        if (auto failed = unlistable.find(key); failed != unlistable.end()) {
            errno = failed->second;
            return nullptr;
        }
        Fd dir(openListing(folder));
        if (!dir) {
            int err = errno;
            unlistable.emplace(std::move(key), err);
            errno = err;
            return nullptr;
        }
        Listing l;
        std::vector<std::string> entries = entriesOf(dir.get());
        l.upper.reserve(entries.size());
        auto keep = [&l](std::string key, const std::string& e) {
            auto [at, added] = l.upper.try_emplace(std::move(key), Listing::Key{e});
            Listing::Key& k = at->second;
            if (added || k.entry == e) return;
            if (!k.shared) l.sharing.insert(k.entry);
            k.shared = true;
            l.sharing.insert(e);
            if (e < k.entry) k.entry = e;
        };
        for (const std::string& e : entries) {
            keep(UpperCase(e), e);
            // A name of plain ASCII is its own program form.
            if (!std::all_of(e.begin(), e.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
                keep(UpperCase(programName(e)), e);
        }
        return &listings.emplace(std::move(key), std::move(l)).first->second;
    }

    // A folder below this one opened to be listed; -1 with errno set (EACCES for one that
    // may be passed through but not listed).
    int openListing(const std::vector<std::string>& folder) const {
        std::string name = shown(folder);
        if (!name.empty() && name.back() == '\\') name.pop_back();
        if (ListingFailureHooked(name)) {
            errno = EACCES;
            return -1;
        }
        return openBeneath(folder, O_RDONLY | O_DIRECTORY, 0, nullptr);
    }

    // The full program-form path of host components below the folder, for messages.
    std::string shown(const std::vector<std::string>& host) const {
        std::string out = path;
        for (size_t i = 0; i < host.size(); ++i) out += (i ? "\\" : "") + programName(host[i]);
        return out;
    }

    // The components of a path below the folder ("." and ".." applied to the text), or
    // nothing when its text leaves the folder.
    std::optional<std::vector<std::string>> parts(const std::string& p) const {
        std::string rel = p;
        if (NamesRoot(p)) {
            std::string base = path.substr(0, path.size() - 1);
            if (UpperCase(p.substr(0, std::min(p.size(), base.size()))) != UpperCase(base) ||
                (p.size() > base.size() && p[base.size()] != '\\' && p[base.size()] != '/'))
                return std::nullopt;
            rel = p.substr(base.size());
            while (!rel.empty() && (rel[0] == '\\' || rel[0] == '/')) rel.erase(0, 1);
        }
        std::vector<std::string> out;
        for (std::string& c : split(rel, true)) {
            if (c == "..") {
                if (out.empty()) return std::nullopt;
                out.pop_back();
            } else if (c != ".") {
                out.push_back(std::move(c));
            }
        }
        return out;
    }

    // The real path of a link's target below the folder, as components, or nothing when it
    // leads out. `at` is the folder the link stands in.
    std::optional<std::vector<std::string>> linkTarget(int at, const std::string& text,
                                                       std::string& shownTarget) const {
        std::string full = text;
        if (text.empty() || text[0] != '/') {
            std::string here = realPathOfFd(at);
            if (here.empty()) return std::nullopt;
            full = here + "/" + text;
        }
        shownTarget = full;
        if (!within(full, real)) {
            // Through other links it may still land inside: ask the system where it ends.
            char* r = ::realpath(full.c_str(), nullptr);
            if (!r) return std::nullopt;
            std::string resolved = r;
            std::free(r);
            shownTarget = resolved;
            if (!within(resolved, real)) return std::nullopt;
            full = resolved;
        }
        return split(full.substr(real.size()), false);
    }

    // Opens components below the folder with the system's confinement; links inside are
    // followed, unless `flags` holds O_NOFOLLOW (the last one is then never a link). -1 with
    // errno set, and `why` when confinement refused it.
    int openBeneath(const std::vector<std::string>& host, int flags, mode_t mode,
                    Refusal* why) const {
        std::string rel = host.empty() ? "." : joined(host, '/');
#ifdef SYS_openat2
        if (systemOpen()) {
            open_how how{};
            how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
            how.mode = (flags & O_CREAT) ? mode : 0;
            how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
            long fd;
            do {
                fd = ::syscall(SYS_openat2, root.get(), rel.c_str(), &how, sizeof how);
            } while (fd < 0 && errno == EAGAIN);
            if (fd >= 0) return static_cast<int>(fd);
            // An absolute link, a climb or a long chain: the walk tells which, or follows an
            // absolute link that stays inside.
            if (errno != ENOSYS && errno != EXDEV && errno != ELOOP && errno != EINVAL &&
                errno != E2BIG)
                return -1;
        }
#endif
        return walkBeneath(host, flags, mode, why);
    }

    // The same confinement, walked one component at a time with O_NOFOLLOW: each link is
    // read and its target walked in its place.
    int walkBeneath(const std::vector<std::string>& host, int flags, mode_t mode,
                    Refusal* why) const {
        std::vector<Fd> stack;           // the folders walked into, below the root
        std::vector<std::string> where;  // their names
        std::deque<std::string> todo(host.begin(), host.end());
        std::vector<std::string> firstLink;
        int hops = 0;
        auto cur = [&] { return stack.empty() ? root.get() : stack.back().get(); };
        auto refuse = [&](Refusal::Kind kind, std::vector<std::string> link, std::string target,
                          int err) {
            if (why) {
                why->kind = kind;
                why->link = std::move(link);
                why->target = std::move(target);
            }
            errno = err;
            return -1;
        };
        const bool noFollow = (flags & O_NOFOLLOW) != 0;
        if (todo.empty()) return ::openat(root.get(), ".", flags | O_CLOEXEC, mode);
        while (!todo.empty()) {
            std::string c = std::move(todo.front());
            todo.pop_front();
            const bool last = todo.empty();
            if (c == "." || c == "..") {
                if (c == "..") {
                    if (stack.empty()) return refuse(Refusal::Leaves, where, "", EXDEV);
                    stack.pop_back();
                    where.pop_back();
                }
                if (last) return ::openat(cur(), ".", flags | O_CLOEXEC, mode);
                continue;
            }
            struct stat st;
            // O_PATH with O_NOFOLLOW would open a link itself: a link is looked at first.
            const bool isLink =
                ::fstatat(cur(), c.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
            if (!isLink || (last && noFollow)) {
                int fd = last ? ::openat(cur(), c.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode)
                              : ::openat(cur(), c.c_str(),
                                         O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (fd < 0 || last) return fd;
                stack.emplace_back(fd);
                where.push_back(c);
                continue;
            }
            std::vector<std::string> link = where;
            link.push_back(c);
            if (firstLink.empty()) firstLink = link;
            if (++hops > kMaxLinks) return refuse(Refusal::Loops, firstLink, "", ELOOP);
            std::string text = linkText(cur(), c);
            if (text.empty()) return refuse(Refusal::Loops, link, "", ELOOP);
            std::vector<std::string> next = split(text, false);
            if (text[0] == '/') {
                std::string shownTarget;
                std::optional<std::vector<std::string>> inside =
                    linkTarget(cur(), text, shownTarget);
                if (!inside) {
                    // A chain that never ends gives no real path either: say it loops.
                    struct stat any;
                    bool loops = ::stat(text.c_str(), &any) != 0 && errno == ELOOP;
                    return refuse(loops ? Refusal::Loops : Refusal::LinkOut, link, shownTarget,
                                  loops ? ELOOP : EXDEV);
                }
                stack.clear();
                where.clear();
                next = std::move(*inside);
            }
            for (auto it = next.rbegin(); it != next.rend(); ++it) todo.push_front(*it);
            // A ".." that climbs above the folder is a link out: name where it leads.
            int depth = static_cast<int>(where.size());
            for (const std::string& n : next) {
                depth += n == ".." ? -1 : (n == "." ? 0 : 1);
                if (depth < 0) {
                    std::string here = realPathOfFd(cur());
                    char* r = ::realpath((here + "/" + text).c_str(), nullptr);
                    std::string target = r ? std::string(r) : here + "/" + text;
                    std::free(r);
                    return refuse(Refusal::LinkOut, link, target, EXDEV);
                }
            }
        }
        errno = ENOENT;
        return -1;
    }

    // Host components of a program-form path: each spelled as on disk, exact name first.
    // `unlisted` is given the first folder on the way that could not be listed (the names
    // after it keep the spelling given).
    std::vector<std::string> spelled(
        const std::vector<std::string>& parts,
        std::optional<std::vector<std::string>>* unlisted = nullptr) const {
        std::vector<std::string> host;
        host.reserve(parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            const Listing* names = nullptr;
            Fd dir;
            if (remember)
                names = listingOf(host);
            else
                dir.reset(openListing(host));
            if (!names && !dir) {
                if (unlisted && errno == EACCES) *unlisted = host;
                host.insert(host.end(), parts.begin() + static_cast<long>(i), parts.end());
                break;
            }
            host.push_back(names ? names->spelling(parts[i]) : spelledIn(dir.get(), parts[i]));
        }
        return host;
    }

    // What remembered listings alone tell of a path: every component spelled (`host`), a
    // listed folder on the way that holds no such name in any letter case, or a folder on
    // the way not listed.
    enum class Listed { Spelled, Absent, NotListed };
    Listed spelledFromListings(const std::vector<std::string>& parts,
                               std::vector<std::string>& host) const {
        host.clear();
        std::string key;  // the host components so far, joined with "/"
        for (const std::string& part : parts) {
            auto it = listings.find(key);
            if (it == listings.end()) return Listed::NotListed;
            const std::string* name = it->second.entry(part);
            if (!name) return Listed::Absent;
            if (!host.empty()) key += '/';
            key += *name;
            host.push_back(*name);
        }
        return Listed::Spelled;
    }

    // Opens for reading: the exact spelling first, the spelled one when it misses; where the
    // folders on the way are listed already, the spelled one at once, and a name such a
    // folder does not hold in any letter case is asked for only as written.
    int openForReading(const std::vector<std::string>& parts, int flags, Refusal* why) const {
        if (remember && !listings.empty()) {
            std::vector<std::string> host;
            switch (spelledFromListings(parts, host)) {
                case Listed::Spelled:
                    return openBeneath(host, flags, 0, why);
                case Listed::Absent:
                    return openBeneath(parts, flags, 0, why);
                case Listed::NotListed:
                    break;
            }
        }
        int fd = openBeneath(parts, flags, 0, why);
        if (fd >= 0 || errno != ENOENT) return fd;
        std::optional<std::vector<std::string>> unlisted;
        fd = openBeneath(spelled(parts, &unlisted), flags, 0, why);
        if (fd < 0 && errno == ENOENT && unlisted && why && why->kind == Refusal::None) {
            why->kind = Refusal::Unlisted;
            why->link = std::move(*unlisted);
        }
        return fd;
    }
};

namespace {

// The reason of a failed open below the folder, as IoError takes it.
std::string reasonOf(const Refusal& why, int err) {
    switch (why.kind) {
        case Refusal::LinkOut:
            return because::kLinkOut;
        case Refusal::Leaves:
            return because::kLeaves;
        case Refusal::Loops:
            return because::kLoops;
        case Refusal::Unlisted:
            return because::kUnlisted;
        case Refusal::None:
            break;
    }
    if (err == ELOOP) return because::kLoops;
    if (err == EXDEV) return because::kLinkOut;
    return errnoText(err);
}

}  // namespace

// Where a write lands: the open folder that holds the file, its name there, and what stands
// there now (mode 0: nothing).
struct Place {
    Fd dir;
    std::string name;
    std::vector<std::string> host;  // the file's components below the folder, as on disk
    std::string shown;              // program form, for messages
    struct stat st {};
    bool there = false;
};

namespace {

// Finds where a write of `parts` lands. With `followLinks`, a link standing at the name
// that names another file below the folder is resolved to that file (a link out, or one that
// loops, is refused); without, whatever stands at the name is what is there.
Place placeOf(const ConfinedFolder::Open& o, const std::vector<std::string>& parts,
              const std::string& action, bool followLinks) {
    o.forgetListings();  // what is written changes what a folder holds
    Place pl;
    pl.shown = o.path + joined(parts, '\\');
    if (parts.empty()) throw IoError(pl.shown, action + " (" + because::kStands + ")");
    std::vector<std::string> parent(parts.begin(), parts.end() - 1);
    Refusal why;
    int fd = o.openBeneath(parent, O_RDONLY | O_DIRECTORY, 0, &why);
    if (fd < 0 && errno == ENOENT && why.kind == Refusal::None) {
        parent = o.spelled(parent);
        fd = o.openBeneath(parent, O_RDONLY | O_DIRECTORY, 0, &why);
    }
    if (fd < 0) {
        int err = errno;
        throw IoError(why.kind == Refusal::None ? pl.shown : o.shown(why.link),
                      action + " (" + reasonOf(why, err) + ")");
    }
    pl.dir.reset(fd);
    pl.name = spelledIn(fd, parts.back());
    pl.host = parent;
    pl.host.push_back(pl.name);
    std::vector<std::string> firstLink;
    for (int hops = 0;; ++hops) {
        pl.there = ::fstatat(pl.dir.get(), pl.name.c_str(), &pl.st, AT_SYMLINK_NOFOLLOW) == 0;
        if (!pl.there || !followLinks || !S_ISLNK(pl.st.st_mode)) break;
        if (firstLink.empty()) firstLink = pl.host;
        if (hops >= kMaxLinks)
            throw IoError(o.shown(firstLink), action + " (" + because::kLoops + ")");
        std::string target;
        std::optional<std::vector<std::string>> inside =
            o.linkTarget(pl.dir.get(), linkText(pl.dir.get(), pl.name), target);
        if (!inside || inside->empty()) {
            struct stat any;
            bool loops = ::fstatat(pl.dir.get(), pl.name.c_str(), &any, 0) != 0 && errno == ELOOP;
            throw IoError(o.shown(pl.host),
                          action + " (" + (loops ? because::kLoops : because::kLinkOut) + ")");
        }
        std::vector<std::string> up(inside->begin(), inside->end() - 1);
        Refusal w;
        int next = o.openBeneath(up, O_RDONLY | O_DIRECTORY, 0, &w);
        if (next < 0) {
            int err = errno;
            throw IoError(w.kind == Refusal::None ? o.shown(pl.host) : o.shown(w.link),
                          action + " (" + reasonOf(w, err) + ")");
        }
        pl.dir.reset(next);
        pl.name = inside->back();
        pl.host = *inside;
        pl.shown = o.shown(pl.host);
    }
    return pl;
}

void syncFolder(int dir) {
    ::fsync(dir);  // the rename or removal made lasting; a folder that cannot be synced is fine
}

// --- the journal of a rewrite in place ---

const char kJournalHead[] = "quarlen-mugen-config rewrite journal 1\n";

std::string journalFolder() {
    std::string home = StateHome();
    if (home.empty()) return "";
    return home + "\\quarlen-mugen-config\\journal";
}

// A journal being written or in use. It is locked for as long as the rewrite runs, so another
// copy of the program starting meanwhile leaves it alone; a kill lets the lock go.
struct Journal {
    std::string host;
    Fd fd;
};

// Keeps the old bytes of a file about to be rewritten in place. Throws IoError (kNoJournal)
// when they cannot be kept.
Journal writeJournal(const std::string& shown, const std::string& realFolder,
                     const std::string& name, const struct stat& st, const std::string& old) {
    auto fail = [&](const std::string& detail) -> Journal {
        throw IoError(shown, std::string("write (") + because::kNoJournal + ": " + detail + ")");
    };
    std::string folder = journalFolder();
    if (folder.empty() || realFolder.empty()) return fail("no state folder");
    try {
        MakeFolders(folder);
    } catch (const IoError& e) {
        return fail(e.reason());
    }
    std::string dirHost = HostPath(folder);
    Fd dir(::open(dirHost.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir) return fail(errnoText());
    std::string head = std::string(kJournalHead) + realFolder + "\n" + name + "\n" +
                       std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + "\n" +
                       std::to_string(old.size()) + "\n";
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Written whole and locked under a name the start-up does not look at, then named.
        std::string marker = randomMarker();
        std::string part = ".rewrite-" + marker + ".part", file = "rewrite-" + marker + ".journal";
        Fd fd(::openat(dir.get(), part.c_str(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd) {
            if (errno == EEXIST) continue;
            return fail(errnoText());
        }
        if (::flock(fd.get(), LOCK_EX) != 0 || !writeAllAt(fd.get(), head + old) ||
            ::fsync(fd.get()) != 0 ||
            ::renameat(dir.get(), part.c_str(), dir.get(), file.c_str()) != 0) {
            std::string e = errnoText();
            ::unlinkat(dir.get(), part.c_str(), 0);
            return fail(e);
        }
        syncFolder(dir.get());
        return Journal{dirHost + "/" + file, std::move(fd)};
    }
    return fail("no free name");
}

// Removed before its lock goes, so no one takes it up in between.
void dropJournal(Journal& journal) {
    ::unlink(journal.host.c_str());
    size_t slash = journal.host.rfind('/');
    Fd dir(::open(journal.host.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir) syncFolder(dir.get());
    journal.fd.reset();
}

// Writes `bytes` over the open file from its start and cuts it to their length, synced.
bool overwrite(int fd, const std::string& bytes, bool hooked) {
    if (!writeAllAt(fd, bytes, 0)) return false;
    if (hooked) stage("rewritten");
    struct stat st;
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0 ||
        ::fstat(fd, &st) != 0)
        return false;
    if (st.st_size != static_cast<off_t>(bytes.size())) {
        errno = EIO;
        return false;
    }
    return true;
}

// For a file whose folder takes no new file: its old bytes are kept in a journal first, and
// put back if the write fails part way.
void rewriteInPlace(const Place& pl, const std::string& bytes) {
    Fd fd(::openat(pl.dir.get(), pl.name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) throw IoError(pl.shown, "write (" + errnoText() + ")");
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) throw IoError(pl.shown, "write (" + errnoText() + ")");
    if (!S_ISREG(st.st_mode))
        throw IoError(pl.shown, std::string("write (") + because::kStands + ")");
    // Another name of the same file may lie anywhere, inside or out: it is not ours to change.
    if (st.st_nlink > 1)
        throw IoError(pl.shown, std::string("write (") + because::kHardLinks + ")");
    std::string old;
    if (!readAllFrom(fd.get(), old)) throw IoError(pl.shown, "write (" + errnoText() + ")");
    Journal journal = writeJournal(pl.shown, realPathOfFd(pl.dir.get()), pl.name, st, old);
    if (!overwrite(fd.get(), bytes, true)) {
        std::string why = errnoText();
        if (overwrite(fd.get(), old, false)) dropJournal(journal);
        throw IoError(pl.shown, "write (" + why + ")");
    }
    dropJournal(journal);
}

void removeTree(int dir, const std::string& name) {
    Fd fd(::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd) {
        for (const std::string& e : entriesOf(fd.get())) {
            struct stat st;
            if (::fstatat(fd.get(), e.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (S_ISDIR(st.st_mode))
                removeTree(fd.get(), e);
            else
                ::unlinkat(fd.get(), e.c_str(), 0);
        }
    }
    ::unlinkat(dir, name.c_str(), AT_REMOVEDIR);
}

}  // namespace

// --- FileReader ---

FileReader::FileReader(std::intptr_t handle, std::string name, std::uint64_t size)
    : handle_(handle), name_(std::move(name)), size_(size) {}
FileReader::FileReader(FileReader&& o) noexcept
    : handle_(o.handle_), name_(std::move(o.name_)), size_(o.size_) {
    o.handle_ = -1;
}
FileReader& FileReader::operator=(FileReader&& o) noexcept {
    if (this != &o) {
        if (handle_ >= 0) ::close(static_cast<int>(handle_));
        handle_ = o.handle_;
        name_ = std::move(o.name_);
        size_ = o.size_;
        o.handle_ = -1;
    }
    return *this;
}
FileReader::~FileReader() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

void FileReader::read(std::uint64_t offset, std::size_t n, std::uint8_t* out) const {
    while (n > 0) {
        ssize_t got = ::pread(static_cast<int>(handle_), out, n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw IoError(name_, "read (" + errnoText() + ")");
        if (got == 0) throw IoError(name_, "read (the file is cut short)");
        out += got;
        offset += static_cast<std::uint64_t>(got);
        n -= static_cast<std::size_t>(got);
    }
}

std::string FileReader::readAll() const {
    std::string out;
    if (!readAllFrom(static_cast<int>(handle_), out, size_))
        throw IoError(name_, "read (" + errnoText() + ")");
    return out;
}

// --- ConfinedFolder ---

ConfinedFolder::ConfinedFolder(const std::string& folder) : open_(std::make_unique<Open>()) {
    std::string path = folder;
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    std::string host = HostPath(path.empty() ? "\\" : path);
    open_->path = path + "\\";
    open_->host = host.empty() ? "." : host;
    open_->root.reset(
        ::open(host.empty() ? "." : host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!open_->root) throw IoError(open_->path, "open for reading (" + errnoText() + ")");
    open_->real = realPathOfFd(open_->root.get());
    if (open_->real.empty()) {
        if (char* r = ::realpath(host.empty() ? "." : host.c_str(), nullptr)) {
            open_->real = r;
            std::free(r);
        }
    }
}

ConfinedFolder::~ConfinedFolder() = default;
ConfinedFolder::ConfinedFolder(ConfinedFolder&&) noexcept = default;
ConfinedFolder& ConfinedFolder::operator=(ConfinedFolder&&) noexcept = default;

const std::string& ConfinedFolder::path() const {
    return open_->path;
}

std::optional<std::string> ConfinedFolder::relative(const std::string& path) const {
    std::optional<std::vector<std::string>> parts = open_->parts(path);
    if (!parts) return std::nullopt;
    return joined(*parts, '\\');
}

namespace {

std::vector<std::string> partsOrThrow(const ConfinedFolder::Open& o, const std::string& path,
                                      const std::string& action) {
    std::optional<std::vector<std::string>> parts = o.parts(path);
    if (!parts)
        throw IoError(NamesRoot(path) ? path : o.path + path,
                      action + " (" + because::kLeaves + ")");
    return *parts;
}

}  // namespace

void ConfinedFolder::rememberFolders() {
    open_->remember = true;
}

bool ConfinedFolder::isFile(const std::string& path) const {
    std::optional<std::vector<std::string>> parts = open_->parts(path);
    if (!parts || parts->empty()) return false;
    Fd fd(open_->openForReading(*parts, O_PATH, nullptr));
    struct stat st;
    return fd && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ConfinedFolder::isFolder(const std::string& path) const {
    std::optional<std::vector<std::string>> parts = open_->parts(path);
    if (!parts) return false;
    Fd fd(open_->openForReading(*parts, O_PATH | O_DIRECTORY, nullptr));
    return static_cast<bool>(fd);
}

bool ConfinedFolder::reachable(const std::string& path) const {
    std::optional<std::vector<std::string>> parts = open_->parts(path);
    if (!parts) return false;
    Refusal why;
    Fd fd(open_->openForReading(*parts, O_PATH, &why));
    return fd || ((errno == ENOENT || errno == ENOTDIR) && why.kind == Refusal::None);
}

std::optional<bool> ConfinedFolder::fileAtSpelling(const std::string& path) const {
    std::optional<std::vector<std::string>> parts = open_->parts(path);
    if (!parts || parts->empty()) return std::nullopt;
    struct stat st;
    if (::fstatat(open_->root.get(), joined(*parts, '/').c_str(), &st, 0) != 0) return std::nullopt;
    return S_ISREG(st.st_mode);
}

std::string ConfinedFolder::shownBelow(const std::string& path) const {
    const Open& o = *open_;
    auto whole = [&] { return DisplayPathBelow(o.path, o.path + path); };
    // Only a plain relative name is spelt from the listings; anything else ("..", a full
    // path, a trailing separator) is shown as the whole path's resolution shows it.
    if (!o.remember || path.empty() || NamesRoot(path) || path.back() == '\\' || path.back() == '/')
        return whole();
    std::vector<std::string> host = split(path, true);
    bool listed = true;
    for (std::string& part : host) {
        if (part == "." || part == "..") return whole();
        if (!listed) continue;
        std::vector<std::string> above(host.begin(), host.begin() + (&part - host.data()));
        if (const Open::Listing* names = o.listingOf(above)) {
            const std::string* entry = names->entry(part);
            if (entry) part = *entry;
            listed = entry != nullptr;  // below a name not there, nothing is
        } else if (errno == ENOENT || errno == ENOTDIR) {
            listed = false;  // nothing below is there: the rest keeps its spelling
        } else {
            return whole();  // a folder not listed here (a link out, no access)
        }
    }
    std::string out;
    for (size_t i = 0; i < host.size(); ++i) out += (i ? "/" : "") + programName(host[i]);
    return out;
}

namespace {

// Opens a file below the folder for reading; throws IoError saying why it cannot be.
Fd openReadable(const ConfinedFolder::Open& o, const std::string& path, std::string& shown) {
    std::vector<std::string> parts = partsOrThrow(o, path, "open for reading");
    shown = o.path + joined(parts, '\\');
    if (ReadFailureHooked(shown) || ReadFailureHooked(path))
        throw IoError(shown, "read (read failed)");
    Refusal why;
    Fd fd(o.openForReading(parts, O_RDONLY, &why));
    if (!fd) {
        int err = errno;
        bool named = why.kind == Refusal::None || why.kind == Refusal::Unlisted;
        throw IoError(named ? shown : o.shown(why.link),
                      "open for reading (" + reasonOf(why, err) + ")");
    }
    return fd;
}

// The size of an open file that must be a regular one; throws IoError otherwise.
std::uint64_t regularSize(int fd, const std::string& shown) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        throw IoError(shown, "open for reading (" + errnoText(err) + ")");
    }
    return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace

FileReader ConfinedFolder::openForRead(const std::string& path) const {
    std::string shown;
    Fd fd = openReadable(*open_, path, shown);
    std::uint64_t size = regularSize(fd.get(), shown);
    return FileReader(fd.release(), shown, size);
}

std::string ConfinedFolder::readFile(const std::string& path) const {
    std::string shown;
    Fd fd = openReadable(*open_, path, shown);
    // Most files read here are small: one read shorter than asked is the whole of a regular
    // file. Anything else (nothing read, the buffer filled, a read refused, as of a folder or
    // a pipe) is looked at first, and only a regular file is read on to its end.
    constexpr size_t kSmall = 16 * 1024;
    char small[kSmall];
    ssize_t n;
    do {
        n = ::pread(fd.get(), small, kSmall, 0);
    } while (n < 0 && errno == EINTR);
    if (n > 0 && static_cast<size_t>(n) < kSmall) return std::string(small, static_cast<size_t>(n));
    std::uint64_t size = regularSize(fd.get(), shown);
    std::string out;
    if (!readAllFrom(fd.get(), out, size)) throw IoError(shown, "read (" + errnoText() + ")");
    return out;
}

void ConfinedFolder::replaceFile(const std::string& path, const std::string& bytes) const {
    std::vector<std::string> parts = partsOrThrow(*open_, path, "write");
    Place pl = placeOf(*open_, parts, "write", true);
    open_->forgetResolved();
    if (WriteFailureHooked(pl.shown) || WriteFailureHooked(open_->path + joined(parts, '\\')))
        throw IoError(pl.shown, "write (write failed)");
    const bool existed = pl.there;
    if (existed && !S_ISREG(pl.st.st_mode))
        throw IoError(pl.shown, std::string("write (") + because::kStands + ")");
    if (existed && !writableFile(pl.st, pl.dir.get(), pl.name))
        throw IoError(pl.shown, std::string("write (") + because::kReadOnly + ")");
    for (const std::string& e : entriesOf(pl.dir.get())) {
        struct stat st;
        if (IsOwnTemporary(e, pl.name) &&
            ::fstatat(pl.dir.get(), e.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            ::unlinkat(pl.dir.get(), e.c_str(), 0);
    }
    if (!writableFolder(pl.dir.get())) {
        if (!existed)
            throw IoError(pl.shown, std::string("write (") + because::kFolderReadOnly + ")");
        rewriteInPlace(pl, bytes);
        return;
    }
    std::string tmp;
    Fd fd;
    for (int attempt = 0; attempt < 100 && !fd; ++attempt) {
        tmp = temporaryName(pl.name);
        fd.reset(::openat(pl.dir.get(), tmp.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd && errno != EEXIST) break;
    }
    if (!fd) {
        if (existed && (errno == EACCES || errno == EPERM)) {
            rewriteInPlace(pl, bytes);
            return;
        }
        throw IoError(pl.shown, "write (" + errnoText() + ")");
    }
    auto fail = [&](int err) {
        fd.reset();
        ::unlinkat(pl.dir.get(), tmp.c_str(), 0);
        throw IoError(pl.shown, "write (" + errnoText(err) + ")");
    };
    if (!writeAllAt(fd.get(), bytes)) fail(errno);
    // The new file keeps the old one's owner where we may set it (running as root).
    if (existed && ::geteuid() == 0) {
        int kept = ::fchown(fd.get(), pl.st.st_uid, pl.st.st_gid);
        (void)kept;
    }
    mode_t mode = existed ? (pl.st.st_mode & 07777) : 0644;
    if (::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0) fail(errno);
    if (::close(fd.release()) != 0) fail(errno);
    stage("renaming");
    if (::renameat(pl.dir.get(), tmp.c_str(), pl.dir.get(), pl.name.c_str()) != 0) fail(errno);
    syncFolder(pl.dir.get());
}

bool ConfinedFolder::createFileFrom(
    const std::string& path,
    const std::function<std::size_t(char* out, std::size_t n)>& source) const {
    std::vector<std::string> parts = partsOrThrow(*open_, path, "create");
    Place pl = placeOf(*open_, parts, "create", false);
    open_->forgetResolved();
    if (WriteFailureHooked(pl.shown)) throw IoError(pl.shown, "create (write failed)");
    if (pl.there) return false;
    if (!writableFolder(pl.dir.get()))
        throw IoError(pl.shown, std::string("create (") + because::kFolderReadOnly + ")");
    Fd fd(::openat(pl.dir.get(), pl.name.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd) {
        if (errno == EEXIST) return false;
        throw IoError(pl.shown, "create (" + errnoText() + ")");
    }
    auto removeIt = [&] {
        fd.reset();
        ::unlinkat(pl.dir.get(), pl.name.c_str(), 0);
    };
    try {
        std::string piece(64 * 1024, '\0');
        for (;;) {
            std::size_t got = source(piece.data(), piece.size());
            if (got == 0) break;
            if (!writeAllAt(fd.get(), piece.substr(0, got))) {
                std::string why = errnoText();
                removeIt();
                throw IoError(pl.shown, "write (" + why + ")");
            }
        }
    } catch (...) {
        if (fd) removeIt();
        throw;
    }
    if (::fsync(fd.get()) != 0 || ::close(fd.release()) != 0) {
        std::string why = errnoText();
        removeIt();
        throw IoError(pl.shown, "write (" + why + ")");
    }
    syncFolder(pl.dir.get());
    return true;
}

void ConfinedFolder::removeFile(const std::string& path) const {
    std::vector<std::string> parts = partsOrThrow(*open_, path, "remove");
    Place pl = placeOf(*open_, parts, "remove", false);
    open_->forgetResolved();
    if (!pl.there) return;
    if (S_ISDIR(pl.st.st_mode))
        throw IoError(pl.shown, std::string("remove (") + because::kStands + ")");
    if (WriteFailureHooked(pl.shown)) throw IoError(pl.shown, "remove (write failed)");
    if (::unlinkat(pl.dir.get(), pl.name.c_str(), 0) != 0 && errno != ENOENT)
        throw IoError(pl.shown, "remove (" + errnoText() + ")");
    syncFolder(pl.dir.get());
}

void ConfinedFolder::makeFolder(const std::string& path) const {
    std::vector<std::string> parts = partsOrThrow(*open_, path, "create the folder");
    open_->forgetResolved();
    open_->forgetListings();
    std::vector<std::string> host;
    for (const std::string& part : parts) {
        Refusal why;
        Fd dir(open_->openBeneath(host, O_RDONLY | O_DIRECTORY, 0, &why));
        if (!dir) {
            int err = errno;
            throw IoError(why.kind == Refusal::None ? open_->shown(host) : open_->shown(why.link),
                          "create the folder (" + reasonOf(why, err) + ")");
        }
        std::string name = spelledIn(dir.get(), part);
        struct stat st;
        if (::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (::mkdirat(dir.get(), name.c_str(), 0755) != 0 && errno != EEXIST) {
                host.push_back(name);
                throw IoError(open_->shown(host), "create the folder (" + errnoText() + ")");
            }
        }
        host.push_back(name);
    }
    // What stands at the end must be a folder reached inside (a link to one inside counts).
    Refusal why;
    Fd end(open_->openBeneath(host, O_RDONLY | O_DIRECTORY, 0, &why));
    if (!end) {
        int err = errno;
        throw IoError(why.kind == Refusal::None ? open_->shown(host) : open_->shown(why.link),
                      "create the folder (" + reasonOf(why, err) + ")");
    }
}

std::string ConfinedFolder::makeTemporaryFolder(const std::string& path) const {
    std::vector<std::string> parts = partsOrThrow(*open_, path, "create the folder");
    Place pl = placeOf(*open_, parts, "create the folder", false);
    open_->forgetResolved();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryName(pl.name);
        if (::mkdirat(pl.dir.get(), name.c_str(), 0700) == 0) {
            std::vector<std::string> rel(pl.host.begin(), pl.host.end() - 1);
            rel.push_back(name);
            std::string out;
            for (size_t i = 0; i < rel.size(); ++i) out += (i ? "\\" : "") + programName(rel[i]);
            return out;
        }
        if (errno != EEXIST) throw IoError(pl.shown, "create the folder (" + errnoText() + ")");
    }
    throw IoError(pl.shown, "create the folder (no free name)");
}

void ConfinedFolder::moveInto(const std::string& from, const std::string& to) const {
    Place src = placeOf(*open_, partsOrThrow(*open_, from, "move"), "move", false);
    Place dst = placeOf(*open_, partsOrThrow(*open_, to, "move"), "move", false);
    open_->forgetResolved();
    if (!src.there) throw IoError(src.shown, "move (" + errnoText(ENOENT) + ")");
    if (dst.there) throw IoError(dst.shown, std::string("move (") + because::kStands + ")");
    long done = -1;
#ifdef SYS_renameat2
    done = ::syscall(SYS_renameat2, src.dir.get(), src.name.c_str(), dst.dir.get(),
                     dst.name.c_str(), 1 /* RENAME_NOREPLACE */);
    if (done != 0 && errno == EEXIST)
        throw IoError(dst.shown, std::string("move (") + because::kStands + ")");
    if (done != 0 && errno != ENOSYS && errno != EINVAL)
        throw IoError(dst.shown, "move (" + errnoText() + ")");
#endif
    if (done != 0 &&
        ::renameat(src.dir.get(), src.name.c_str(), dst.dir.get(), dst.name.c_str()) != 0)
        throw IoError(dst.shown, "move (" + errnoText() + ")");
    syncFolder(dst.dir.get());
    syncFolder(src.dir.get());
}

void ConfinedFolder::removeTemporaryFolder(const std::string& path) const {
    Place pl = placeOf(*open_, partsOrThrow(*open_, path, "remove"), "remove", false);
    open_->forgetResolved();
    if (!pl.there) return;
    const std::string& n = pl.name;
    bool ours = n.size() > 16 && n[0] == '.' &&
                IsOwnTemporary(n, std::string_view(n).substr(1, n.size() - 16));
    if (!ours || !S_ISDIR(pl.st.st_mode))
        throw IoError(pl.shown, std::string("remove (") + because::kStands + ")");
    removeTree(pl.dir.get(), pl.name);
}

void ConfinedFolder::removeStaleTemporaries(const std::string& path) const {
    std::optional<std::vector<std::string>> parts = open_->parts(path);
    if (!parts || parts->empty()) return;
    try {
        Place pl = placeOf(*open_, *parts, "write", true);
        for (const std::string& e : entriesOf(pl.dir.get())) {
            struct stat st;
            if (IsOwnTemporary(e, pl.name) &&
                ::fstatat(pl.dir.get(), e.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(st.st_mode))
                ::unlinkat(pl.dir.get(), e.c_str(), 0);
        }
    } catch (const IoError&) {
    }
    open_->forgetResolved();
}

std::vector<InterruptedRewrite> RestoreInterruptedRewrites() {
    std::vector<InterruptedRewrite> out;
    std::string folder = journalFolder();
    if (folder.empty() || !FolderExists(folder)) return out;
    std::string dirHost = HostPath(folder);
    Fd dir(::open(dirHost.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir) return out;
    std::vector<std::string> names = entriesOf(dir.get());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (!StartsWith(name, "rewrite-") || name.size() < 8 ||
            name.compare(name.size() - 8, 8, ".journal") != 0)
            continue;
        InterruptedRewrite r;
        r.journal = ProgramPath(dirHost + "/" + name);
        std::string bytes;
        Fd jf(::openat(dir.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        // Locked: a copy of the program is rewriting that file right now. Gone once locked: it
        // finished in between.
        struct stat js;
        if (!jf || ::flock(jf.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(jf.get(), &js) != 0 ||
            js.st_nlink == 0 || !readAllFrom(jf.get(), bytes))
            continue;
        // The head: the folder, the name, the file's identity, the old size; then the bytes.
        std::vector<std::string> head;
        size_t at = 0;
        for (int i = 0; i < 5 && at <= bytes.size(); ++i) {
            size_t end = bytes.find('\n', at);
            if (end == std::string::npos) break;
            head.push_back(bytes.substr(at, end - at));
            at = end + 1;
        }
        if (head.size() < 5 || head[0] + "\n" != kJournalHead) continue;
        r.file = ProgramPath(head[1] + "/" + head[2]);
        std::string old = bytes.substr(at);
        if (std::to_string(old.size()) != head[4]) {
            // Cut short: the journal never finished, so the rewrite never began.
            ::unlinkat(dir.get(), name.c_str(), 0);
            continue;
        }
        Fd folderFd(::open(head[1].c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        Fd fd(folderFd ? ::openat(folderFd.get(), head[2].c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC)
                       : -1);
        struct stat st;
        if (!fd || ::fstat(fd.get(), &st) != 0) {
            r.reason = errnoText();
        } else if (std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) != head[3]) {
            r.reason = "another file stands in its place";
        } else if (!overwrite(fd.get(), old, false)) {
            r.reason = errnoText();
        } else {
            r.restored = true;
        }
        if (!r.restored) {
            // The old bytes stay, as a plain file beside the journal, and are said once.
            std::string kept = name.substr(0, name.size() - 8) + ".old";
            Fd copy(::openat(dir.get(), kept.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (!copy || !writeAllAt(copy.get(), old) || ::fsync(copy.get()) != 0) {
                if (copy) ::unlinkat(dir.get(), kept.c_str(), 0);
                continue;  // the journal stays, to be tried again at the next start
            }
            r.journal = ProgramPath(dirHost + "/" + kept);
        }
        ::unlinkat(dir.get(), name.c_str(), 0);
        syncFolder(dir.get());
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace quarlen
