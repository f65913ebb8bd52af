// Any bytes as a character definition file: its names and whether it is of this engine
// release. What was read, written back as a definition file of its own, reads to the same
// names and the same verdict.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "roster/char_def.h"

namespace {

std::string Written(const quarlen::roster::CharNames& read) {
    std::string out = "[Info]\r\n";
    for (const std::string& name : read.names) out += "name = \"" + name + "\"\r\n";
    if (!read.compatible) out += "displayname = unquoted\r\n";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    quarlen::roster::CharNames names = quarlen::roster::ParseCharNames(bytes);
    for (const auto& n : names.names) (void)quarlen::roster::Unquote(n);

    quarlen::roster::CharNames again = quarlen::roster::ParseCharNames(Written(names));
    if (again.names != names.names || again.compatible != names.compatible) std::abort();
    return 0;
}
