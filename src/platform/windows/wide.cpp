#include "platform/windows/wide.h"

#include <windows.h>

#include <algorithm>

#include "text/encoding.h"

namespace quarlen::win {

namespace {

bool validUtf8(std::string_view s) {
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(),
                                 static_cast<int>(s.size()), nullptr, 0) > 0;
}

}  // namespace

std::wstring Wide(std::string_view programText) {
    bool ascii = std::all_of(programText.begin(), programText.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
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
    return ErrorText(::GetLastError());
}

}  // namespace quarlen::win
