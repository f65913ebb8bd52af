/*
 * Finds companion programs from the running executable's own location and can replace the process
 * with one through execv.
 */
#include "platform/own_programs.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quarlen {

namespace {

// The folder of the running program's file, with its trailing "/"; empty when unknown.
std::string OwnFolder() {
    char buf[4096];
    // readlink writes no terminating zero, and a result that fills the buffer may be cut off, so
    // it counts as unknown.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) return {};
    std::string self(buf, static_cast<size_t>(n));
    size_t slash = self.rfind('/');
    return slash == std::string::npos ? std::string() : self.substr(0, slash + 1);
}

bool Executable(const std::string& path) {
    return ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string OwnProgram(const std::string& name, const std::string& fromBin) {
    std::string folder = OwnFolder();
    if (folder.empty()) return {};
    // From "/opt/q/bin/" with fromBin "../libexec", the second candidate is
    // "/opt/q/bin/../libexec/" plus the name.
    for (const std::string& candidate : {folder + name, folder + fromBin + "/" + name})
        if (Executable(candidate)) return candidate;
    return {};
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

std::string ReplaceProcess(const std::string& path, char** argv) {
    ::execv(path.c_str(), argv);
    // execv comes back only on failure, so errno holds its reason here.
    return std::strerror(errno);
}

}  // namespace quarlen
