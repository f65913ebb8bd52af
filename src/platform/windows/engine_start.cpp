#include "platform/engine_start.h"

#include <windows.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/windows/wide.h"

namespace quarlen {

namespace {

// The engine's arguments come from the program (a motif's path, a port), never a shell; each
// is quoted so the engine's C runtime splits them back as they were.
std::wstring engineCommandLine(const std::wstring& exe, const std::vector<std::string>& args) {
    std::wstring line = win::QuotedArgument(exe);
    for (const auto& a : args) line += L" " + win::QuotedArgument(win::Wide(a));
    return line;
}

}  // namespace

void StartEngine(const std::string& folder, const std::vector<std::string>& args) {
    std::string exePath = folder + "mugen.exe";
    if (!FileExists(exePath)) throw StartError(kNoEngineFile);
    std::wstring exe = win::WideFromUtf8(HostPath(exePath));
    std::wstring dir = win::WideFromUtf8(HostPath(folder.empty() ? std::string(".") : folder));
    std::wstring line = engineCommandLine(exe, args);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The program is named by itself (no search of PATH) and started in the engine folder,
    // where it finds its data; it is not waited for.
    if (!::CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE,
                          DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr, dir.c_str(),
                          &startup, &process))
        throw StartError(win::LastErrorText());
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}

}  // namespace quarlen
