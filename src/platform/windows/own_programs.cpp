#include "platform/own_programs.h"

#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <string>
#include <vector>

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

// The C runtime's argv is the command line in the ANSI code page, where a character that page
// lacks becomes a question mark; the wide command line keeps every name. Should the two ever
// disagree on the count, argv is what the caller has.
std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int n = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &n);
    std::vector<std::string> out;
    if (wide && n == argc)
        for (int i = 0; i < n; ++i) out.push_back(win::Utf8(wide[i]));
    else
        out.assign(argv, argv + argc);
    if (wide) ::LocalFree(wide);
    return out;
}

// Windows cannot run another program in this process's place: it is started with the same
// arguments, waited for, and its exit status becomes this one's.
std::string ReplaceProcess(const std::string& path, char** argv) {
    std::wstring exe = win::WideFromUtf8(path);
    std::wstring line = win::QuotedArgument(exe);
    int argc = 0;
    while (argv[argc]) ++argc;
    const std::vector<std::string> args = CommandLineArguments(argc, argv);
    for (size_t i = 1; i < args.size(); ++i)
        line += L" " + win::QuotedArgument(win::WideFromUtf8(args[i]));
    // The window program is a window program to Windows, which gives it no console: it
    // writes its help and its reports to this one's.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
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
