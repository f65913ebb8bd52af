#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include "text/encoding.h"
#include "text/errors.h"
#include "text/text.h"

namespace quarlen {

namespace {

std::function<bool(const std::string&)>& writeHook() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

std::function<bool(const std::string&)>& readHook() {
    static std::function<bool(const std::string&)> hook;
    return hook;
}

std::vector<std::string> components(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

bool hasDrive(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

bool existsHost(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

// A host file name as the program holds it: Windows-1252, like the engine's own files, when
// the name can be written so; otherwise its bytes as they are.
std::string programName(const std::string& hostName) {
    return Utf8ToCp1252Exact(hostName).value_or(hostName);
}

// Finds `name` in the host folder `dir`: exact spelling first, else the first entry equal
// to it without regard to letter case, in its own bytes or in the program's form.
std::string matchEntry(const std::string& dir, const std::string& name) {
    std::string joined = dir.empty() ? name : (dir == "/" ? "/" + name : dir + "/" + name);
    if (name == "." || name == ".." || existsHost(joined)) return name;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return name;
    std::string found = name;
    std::vector<std::string> candidates;
    while (dirent* e = ::readdir(d)) {
        if (SameText(e->d_name, name) || SameText(programName(e->d_name), name))
            candidates.emplace_back(e->d_name);
    }
    ::closedir(d);
    if (!candidates.empty()) {
        std::sort(candidates.begin(), candidates.end());
        found = candidates.front();
    }
    return found;
}

std::string errnoText() {
    return std::strerror(errno);
}

// Writes every byte; false with errno set on a failure (a full disk among them).
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

int folderWritable(const std::string& hostFile) {
    std::string dir = hostFile;
    size_t slash = dir.rfind('/');
    dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : dir.substr(0, slash));
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0) return -1;
    return (st.st_mode & 0222) != 0 ? 1 : 0;
}

std::vector<std::string> listEntries(const std::string& folder, bool wantFolders) {
    std::vector<std::string> names;
    std::string host = HostPath(folder);
    DIR* d = ::opendir(host.empty() ? "." : host.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        std::string full = (host.empty() ? std::string(".") : host) + "/" + name;
        if (::stat(full.c_str(), &st) != 0) continue;
        bool isFolder = S_ISDIR(st.st_mode);
        if (isFolder == wantFolders && (isFolder || S_ISREG(st.st_mode)))
            names.push_back(programName(name));
    }
    ::closedir(d);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string ua = UpperCase(a), ub = UpperCase(b);
        return ua != ub ? ua < ub : a < b;
    });
    return names;
}

}  // namespace

std::string HostPath(const std::string& path) {
    std::string p = path;
    bool absolute = false;
    if (hasDrive(p)) {
        p = p.substr(2);
        absolute = true;
    }
    if (!p.empty() && (p[0] == '\\' || p[0] == '/')) absolute = true;
    std::string result = absolute ? "/" : "";
    for (const std::string& part : components(p)) {
        std::string name = matchEntry(result, part);
        if (result.empty())
            result = name;
        else if (result == "/")
            result += name;
        else
            result += "/" + name;
    }
    if (result.empty() && !path.empty()) result = ".";
    return result;
}

std::string ProgramPath(const std::string& hostPath) {
    std::string out;
    size_t start = 0;
    while (true) {
        size_t slash = hostPath.find('/', start);
        out +=
            programName(hostPath.substr(start, slash == std::string::npos ? slash : slash - start));
        if (slash == std::string::npos) break;
        out += '\\';
        start = slash + 1;
    }
    return out;
}

std::string CurrentFolder() {
    std::vector<char> buf(4096);
    if (!::getcwd(buf.data(), buf.size())) return "";
    std::string cwd = buf.data();
    if (cwd == "/") return "";
    return ProgramPath(cwd);
}

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    struct stat st;
    return ::stat(HostPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat st;
    return ::stat(HostPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool StaysInside(const std::string& relative) {
    if (hasDrive(relative)) return false;
    if (!relative.empty() && (relative[0] == '\\' || relative[0] == '/')) return false;
    int depth = 0;
    for (const std::string& part : components(relative)) {
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (part != ".") {
            ++depth;
        }
    }
    return true;
}

std::string ReadFile(const std::string& path) {
    std::string host = HostPath(path);
    if (readHook() && readHook()(path)) throw IoError(path, "read (read failed)");
    int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw IoError(path, "open for reading (" + errnoText() + ")");
    std::string bytes;
    char buf[65536];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string why = errnoText();
            ::close(fd);
            throw IoError(path, "read (" + why + ")");
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

void WriteFileReplacing(const std::string& path, const std::string& bytes) {
    std::string host = HostPath(path);
    if (writeHook() && writeHook()(path)) throw IoError(path, "write (write failed)");
    // A link is followed: the file it names is replaced, and the link stays a link.
    if (char* real = ::realpath(host.c_str(), nullptr)) {
        host = real;
        std::free(real);
    }
    struct stat st;
    mode_t mode = 0644;
    bool existed = ::stat(host.c_str(), &st) == 0;
    if (existed) {
        mode = st.st_mode & 07777;
        // Refuse read-only files even where the user could override it (as root).
        if ((mode & 0222) == 0) throw IoError(path, "write (the file is read-only)");
    }
    if (folderWritable(host) == 0) throw IoError(path, "write (the folder is not writable)");
    std::random_device rd;
    std::string tmp = host + ".tmp" + std::to_string(rd() % 1000000);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw IoError(path, "write (" + errnoText() + ")");
    if (!writeAll(fd, bytes)) {
        std::string why = errnoText();
        ::close(fd);
        ::unlink(tmp.c_str());
        throw IoError(path, "write (" + why + ")");
    }
    // The new file keeps the old one's owner where we may set it (running as root).
    if (existed && ::geteuid() == 0) {
        int kept = ::fchown(fd, st.st_uid, st.st_gid);
        (void)kept;
    }
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = errnoText();
        ::unlink(tmp.c_str());
        throw IoError(path, "write (" + why + ")");
    }
    if (::rename(tmp.c_str(), host.c_str()) != 0) {
        std::string why = errnoText();
        ::unlink(tmp.c_str());
        throw IoError(path, "write (" + why + ")");
    }
}

void WriteFileCreating(const std::string& path, const std::string& bytes) {
    if (FileExists(path)) {
        WriteFileReplacing(path, bytes);
        return;
    }
    std::string host = HostPath(path);
    if (writeHook() && writeHook()(path)) throw IoError(path, "create (write failed)");
    int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw IoError(path, "create (" + errnoText() + ")");
    // A file cut short is removed: a partial backup would otherwise count as made and be
    // kept (and restored) for good.
    if (!writeAll(fd, bytes)) {
        std::string why = errnoText();
        ::close(fd);
        ::unlink(host.c_str());
        throw IoError(path, "write (" + why + ")");
    }
    if (::close(fd) != 0) {
        std::string why = errnoText();
        ::unlink(host.c_str());
        throw IoError(path, "close (" + why + ")");
    }
}

bool CopyFileTo(const std::string& from, const std::string& to, bool overwrite) {
    if (!FileExists(from)) return false;
    if (!overwrite && (FileExists(to) || FolderExists(to))) return false;
    try {
        std::string bytes = ReadFile(from);
        if (FileExists(to))
            WriteFileReplacing(to, bytes);
        else
            WriteFileCreating(to, bytes);
        return true;
    } catch (const IoError&) {
        return false;
    }
}

std::vector<std::string> ListFolders(const std::string& folder) {
    return listEntries(folder, true);
}
std::vector<std::string> ListFiles(const std::string& folder) {
    return listEntries(folder, false);
}

void SetWriteFailureHook(std::function<bool(const std::string& path)> hook) {
    writeHook() = std::move(hook);
}

void SetReadFailureHook(std::function<bool(const std::string& path)> hook) {
    readHook() = std::move(hook);
}

}  // namespace quarlen
