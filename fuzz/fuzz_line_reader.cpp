// The shared line reader and whole-line reads over any bytes. Every line they give is a
// piece of the input (nothing outside it is read or made up), and the lines written back
// one per line read to the same lines.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "text/line_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    auto inInput = [&](const std::string& piece) {
        return piece.empty() || bytes.find(piece) != std::string::npos;
    };
    for (bool cut : {false, true}) {
        quarlen::ReaderSettings s;
        s.headers = {{"[OPTIONS]", "O", nullptr}, {"[FILES]", "F", nullptr}};
        s.cutComments = cut;
        s.keepBlank = [](const std::string& tag) { return tag == "F"; };
        size_t total = 0;
        s.parser = [&](const std::string& tag, const std::string& line) {
            if (!tag.empty() && tag != "O" && tag != "F") std::abort();
            if (!inInput(line)) std::abort();
            total += line.size();
        };
        quarlen::ReadEngineText(bytes, s);
        if (total > bytes.size()) std::abort();
    }

    const std::vector<std::string> lines = quarlen::SplitLines(bytes);
    size_t total = 0;
    for (const std::string& line : lines) {
        if (!inInput(line)) std::abort();
        total += line.size();
    }
    if (total > bytes.size()) std::abort();
    // A first line that itself starts with a byte-order mark loses it on the second read,
    // as any file's first mark is; the rest read alike.
    std::vector<std::string> again = quarlen::SplitLines(quarlen::JoinLines(lines));
    if (!lines.empty() && !again.empty() && lines[0].rfind("\xEF\xBB\xBF", 0) == 0)
        again[0] = lines[0];
    if (again != lines) std::abort();
    return 0;
}
