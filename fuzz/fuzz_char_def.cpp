// Any bytes as a character definition file: names and compatibility.
#include <cstdint>
#include <string_view>

#include "roster/char_def.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto names = quarlen::roster::ParseCharNames(bytes);
    for (const auto& n : names.names) (void)quarlen::roster::Unquote(n);
    return 0;
}
