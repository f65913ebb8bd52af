#include "platform/engine_start.h"

#include <windows.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/windows/wide.h"

namespace quarlen {

namespace {

// One argument quoted so the C runtime's command-line split gives it back unchanged: the
// engine's arguments come from the program (a character name, a port), never a shell.
std::wstring quoted(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"')
            out.append(backslashes * 2 + 1, L'\\');
        else
            out.append(backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    out += L'"';
    return out;
}

}  // namespace

std::wstring EngineCommandLine(const std::wstring& exe, const std::vector<std::string>& args);

std::wstring EngineCommandLine(const std::wstring& exe, const std::vector<std::string>& args) {
    std::wstring line = quoted(exe);
    for (const auto& a : args) line += L" " + quoted(win::Wide(a));
    return line;
}

void StartEngine(const std::string& folder, const std::vector<std::string>& args) {
    std::string exePath = folder + "mugen.exe";
    if (!FileExists(exePath)) throw StartError(kNoEngineFile);
    std::wstring exe = win::WideFromUtf8(HostPath(exePath));
    std::wstring dir = win::WideFromUtf8(HostPath(folder.empty() ? std::string(".") : folder));
    std::wstring line = EngineCommandLine(exe, args);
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
