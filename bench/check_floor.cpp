// The floor of the check as a whole process: the plain work of plain_check.h, then exit.
//     check_floor ENGINE_FOLDER
#include <cstdio>
#include <string>

#include "plain_check.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::string root = argv[1];
    if (root.empty() || root.back() != '/') root += '/';
    std::printf("%zu\n", quarlen::bench::PlainCheck(root));
    return 0;
}
