/*
 * Converts names and messages between program text, UTF-8 and UTF-16, and puts what Windows
 * reports into a form the program can use. The program-text conversions add the code page rule on
 * top of the plain UTF-8 ones, which call the system twice: once to measure, once to convert.
 * Error texts, final paths, folder comparison and argument quoting build on the same strings.
 */
#include "platform/windows/wide.h"

#include <windows.h>

#include <algorithm>

#include "text/encoding.h"
#include "text/text.h"

namespace quarlen::win {

namespace {

// The flag makes the call return 0 at the first malformed sequence. Empty text also yields 0, but
// Wide() never asks about it because it counts as ASCII.
bool validUtf8(std::string_view s) {
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(),
                                 static_cast<int>(s.size()), nullptr, 0) > 0;
}

}  // namespace

std::wstring Wide(std::string_view programText) {
    bool ascii = std::all_of(programText.begin(), programText.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // The bytes C3 A9 are valid UTF-8 for a character Windows-1252 has, so they are read as two
    // Windows-1252 characters; C4 80 stands for one it lacks and is read as UTF-8.
    if (!ascii && validUtf8(programText) && !Utf8ToCp1252Exact(programText))
        return WideFromUtf8(programText);
    return WideFromUtf8(Cp1252ToUtf8(programText));
}

std::string Narrow(std::wstring_view wide) {
    return CanonicalText(Utf8(wide));
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                  0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                          nullptr, nullptr);
    return out;
}

std::wstring WideFromUtf8(std::string_view utf8) {
    if (utf8.empty()) return {};
    int n =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string ErrorText(unsigned long code) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer to its own buffer in text, hence the cast
    // and the LocalFree below.
    DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string out = n ? Utf8(std::wstring_view(text, n)) : "error " + std::to_string(code);
    if (text) ::LocalFree(text);
    while (!out.empty() &&
           (out.back() == '\n' || out.back() == '\r' || out.back() == ' ' || out.back() == '.'))
        out.pop_back();
    return out;
}

std::string LastErrorText() {
    // Call this straight after the failing function, as a later system call may replace the error
    // code.
    return ErrorText(::GetLastError());
}

std::wstring FinalPathOf(void* handle) {
    std::wstring buf(1024, L'\0');
    DWORD n = ::GetFinalPathNameByHandleW(handle, buf.data(), static_cast<DWORD>(buf.size()),
                                          FILE_NAME_NORMALIZED);
    // A buffer that is too short makes the call return the size it needs, otherwise the length
    // written; n >= size therefore means try again with more room.
    if (n >= buf.size()) {
        buf.resize(n + 1);
        n = ::GetFinalPathNameByHandleW(handle, buf.data(), static_cast<DWORD>(buf.size()),
                                        FILE_NAME_NORMALIZED);
    }
    if (n == 0 || n >= buf.size()) return L"";
    buf.resize(n);
    // "\\?\UNC\server\share" becomes "\\server\share". This test comes first because the shorter
    // prefix below matches such a path too.
    if (buf.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + buf.substr(8);
    if (buf.rfind(L"\\\\?\\", 0) == 0) return buf.substr(4);
    return buf;
}

bool SameOrBelow(const std::wstring& real, const std::wstring& floor) {
    if (real.empty() || floor.empty()) return false;
    std::string r = UpperCase(Utf8(real)), f = UpperCase(Utf8(floor));
    while (f.size() > 3 && f.back() == '\\') f.pop_back();
    if (r == f) return true;
    // A drive root such as "C:\" keeps its backslash, so a plain prefix test is enough. Other
    // floors need a separator after the prefix: "C:\DATABASE" is not below "C:\DATA".
    if (f.back() == '\\') return r.compare(0, f.size(), f) == 0;
    return r.size() > f.size() && r.compare(0, f.size(), f) == 0 && r[f.size()] == '\\';
}

std::wstring QuotedArgument(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special to the C runtime only before a quote, so there they are doubled
        // and one more escapes the quote: one backslash and a quote become three and a quote.
        // Elsewhere they are copied as they are.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    // Doubled because the closing quote follows; a single trailing backslash would escape it and
    // run this argument into the next.
    out.append(backslashes * 2, L'\\');
    return out + L'"';
}

}  // namespace quarlen::win
