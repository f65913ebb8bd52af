// The shared line reader and whole-line reads over any bytes.
#include <cstdint>
#include <string>

#include "text/line_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    for (bool cut : {false, true}) {
        quarlen::ReaderSettings s;
        s.headers = {{"[OPTIONS]", "O", nullptr}, {"[FILES]", "F", nullptr}};
        s.cutComments = cut;
        s.keepBlank = [](const std::string& tag) { return tag == "F"; };
        size_t total = 0;
        s.parser = [&](const std::string&, const std::string& line) { total += line.size(); };
        quarlen::ReadEngineText(bytes, s);
    }
    (void)quarlen::SplitLines(bytes);
    return 0;
}
