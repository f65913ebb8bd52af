#include "platform/own_programs.h"

#include <windows.h>

#include <string>

#include "platform/windows/wide.h"

namespace quarlen {

namespace {

std::wstring ownFolder() {
    std::wstring buf(32768, L'\0');
    DWORD n = ::GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0 || n >= buf.size()) return L"";
    buf.resize(n);
    size_t slash = buf.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : buf.substr(0, slash + 1);
}

bool isFile(const std::wstring& path) {
    DWORD a = ::GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string OwnProgram(const std::string& name, const std::string& fromBin) {
    std::wstring folder = ownFolder();
    if (folder.empty()) return {};
    std::wstring exe = win::WideFromUtf8(name + ".exe");
    for (const std::wstring& candidate :
         {folder + exe, folder + win::WideFromUtf8(fromBin) + L"\\" + exe})
        if (isFile(candidate)) return win::Utf8(candidate);
    return {};
}

// Windows cannot run another program in this process's place: it is started with the same
// arguments, waited for, and its exit status becomes this one's.
std::string ReplaceProcess(const std::string& path, char** argv) {
    std::wstring exe = win::WideFromUtf8(path);
    std::wstring line = win::QuotedArgument(exe);
    for (char** a = argv + 1; *a; ++a) line += L" " + win::QuotedArgument(win::WideFromUtf8(*a));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return win::LastErrorText();
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hProcess);
    ::ExitProcess(status);
}

}  // namespace quarlen
