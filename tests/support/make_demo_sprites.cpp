// Writes the demo installation's sprite files:  make_demo_sprites examples/mugen
#include <filesystem>
#include <fstream>
#include <iostream>

#include "demo_sprites.h"

// Goes through the in-memory files and writes each under the given folder, whose subfolders must
// already exist because an output stream creates none. A failed open also shows in the check after
// the write, and the first failure ends the run.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_demo_sprites <engine folder>\n";
        return 2;
    }
    for (const auto& [relative, bytes] : quarlen::test::demo::Files()) {
        std::filesystem::path file = std::filesystem::path(argv[1]) / relative;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) {
            std::cerr << "cannot write " << file << "\n";
            return 1;
        }
        std::cout << file.string() << ": " << bytes.size() << " bytes\n";
    }
    return 0;
}
