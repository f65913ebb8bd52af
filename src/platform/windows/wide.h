#pragma once
// The one place where the program's paths meet Windows' own names: the program keeps paths
// as Windows-1252 text (what the engine files hold), Windows names files in UTF-16.
#include <optional>
#include <string>
#include <string_view>

namespace quarlen::win {

// A program-form text in UTF-16. The program holds a name as Windows-1252 bytes, or as UTF-8
// when it has a character that code page lacks (as names from the disk and the command line
// come in): UTF-8 that holds such a character is read as UTF-8, anything else as
// Windows-1252, where every byte has a character.
std::wstring Wide(std::string_view programText);
// A UTF-16 name in program form, by the same rule: Windows-1252 when every character fits,
// otherwise UTF-8, so no name is mangled into question marks.
std::string Narrow(std::wstring_view wide);
// UTF-16 to UTF-8 and back, for the texts the system gives (error messages, folders).
std::string Utf8(std::wstring_view wide);
std::wstring WideFromUtf8(std::string_view utf8);

// The system's own text for an error code (GetLastError), in UTF-8, without its line end.
std::string ErrorText(unsigned long code);
std::string LastErrorText();

// The final path of an open handle (a HANDLE): links, junctions and mount points resolved,
// without the "\\\\?\\" the system puts before it; empty when it cannot be told.
std::wstring FinalPathOf(void* handle);
// Whether `real` is the folder `floor` or below it, letter case aside.
bool SameOrBelow(const std::wstring& real, const std::wstring& floor);

// One argument quoted so the C runtime's split of a command line gives it back unchanged.
std::wstring QuotedArgument(const std::wstring& arg);

}  // namespace quarlen::win
