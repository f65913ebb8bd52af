#pragma once
// What the error box says about a failure, in the caption set shown: a failed read or write
// names the real path and the reason, a bad number the file, section, key and value.
#include <exception>
#include <string>

namespace quarlen {

class Program;

std::string ErrorText(Program& p, const std::exception& e);

}  // namespace quarlen
