#include "platform/engine_start.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/places.h"
#include "text/text.h"

extern char** environ;

namespace quarlen {

namespace {

// A host path made absolute against the current folder, so it names the same file after the
// child changes folder.
std::string absolute(const std::string& host) {
    if (!host.empty() && host[0] == '/') return host;
    std::vector<char> buf(4096);
    if (!::getcwd(buf.data(), buf.size())) return host;
    std::string cwd = buf.data();
    if (host.empty() || host == ".") return cwd;
    return (cwd == "/" ? "" : cwd) + "/" + (host.compare(0, 2, "./") == 0 ? host.substr(2) : host);
}

std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return "";
    std::string all = path;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string dir = all.substr(start, end - start);
        if (!dir.empty()) {
            std::string candidate = dir + "/" + name;
            if (::access(candidate.c_str(), X_OK) == 0) return absolute(candidate);
        }
        start = end + 1;
    }
    return "";
}

// Native executables and scripts with a "#!" line can be run directly; a Windows program
// ("MZ") cannot, unless the system has a handler for it, which we do not rely on.
bool runsDirectly(const std::string& exe) {
    if (::access(exe.c_str(), X_OK) != 0) return false;
    int fd = ::open(exe.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char head[4] = {0, 0, 0, 0};
    ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    if (n >= 2 && head[0] == '#' && head[1] == '!') return true;
    if (n >= 4 && head[0] == 0x7f && head[1] == 'E' && head[2] == 'L' && head[3] == 'F')
        return true;
    return false;
}

// Starts the program in `dir` in its own session and does not wait for it. A short-lived
// intermediate child is reaped so no zombie stays behind.
std::string spawnDetached(const std::string& dir, const std::vector<std::string>& argv) {
    // Everything the child needs is made before the fork: after it, only async-signal-safe
    // calls are made (the window toolkit runs threads of its own).
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int pipefd[2];
    if (::pipe2(pipefd, O_CLOEXEC) != 0) return std::strerror(errno);
    pid_t child = ::fork();
    if (child < 0) {
        int err = errno;
        ::close(pipefd[0]);
        ::close(pipefd[1]);
        return std::strerror(err);
    }
    if (child == 0) {
        ::close(pipefd[0]);
        ::setsid();
        int err = 0;
        pid_t grandchild = ::fork();
        if (grandchild > 0) _exit(0);
        if (grandchild < 0) {
            err = errno;  // the engine was not started: say so
        } else {
            int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                ::dup2(null, 0);
                ::dup2(null, 1);
                ::dup2(null, 2);
            }
            if (::chdir(dir.c_str()) != 0) {
                err = errno;
            } else {
                ::execv(args[0], args.data());
                err = errno;
            }
        }
        ssize_t ignored = ::write(pipefd[1], &err, sizeof err);
        (void)ignored;
        _exit(127);
    }
    ::close(pipefd[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    int err = 0;
    ssize_t n = ::read(pipefd[0], &err, sizeof err);
    ::close(pipefd[0]);
    if (n == static_cast<ssize_t>(sizeof err)) return std::strerror(err);
    return "";
}

}  // namespace

void StartEngine(const std::string& folder, const std::vector<std::string>& args) {
    // Everything the child runs is named by an absolute path: it changes folder before it
    // starts the engine, and a relative name would then mean another file.
    std::string hostDir = absolute(HostPath(folder.empty() ? std::string(".") : folder));
    std::string exePath = folder + "mugen.exe";
    if (!FileExists(exePath)) throw StartError(kNoEngineFile);
    std::string exe = absolute(HostPath(exePath));
    std::vector<std::string> argv;
    if (runsDirectly(exe)) {
        argv.push_back(exe);
    } else {
        std::string wine = findOnPath("wine");
        if (wine.empty()) throw StartError(kNeedsWine);
        argv.push_back(wine);
        argv.push_back(exe);
    }
    for (const auto& a : args) argv.push_back(a);
    std::string failure = spawnDetached(hostDir, argv);
    if (!failure.empty()) throw StartError(failure);
}

}  // namespace quarlen
