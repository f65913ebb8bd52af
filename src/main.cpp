// Quarlen MUGEN Configuration: configures an installation of the MUGEN engine.
// The commands without a window (the roster check) are answered here on the core alone,
// without loading the toolkit; any other command line starts the window program.
#include <iostream>
#include <string>
#include <vector>

#include "compose/windowless.h"
#include "platform/own_programs.h"

int main(int argc, char** argv) {
    using namespace quarlen;
    const std::vector<std::string> args = CommandLineArguments(argc, argv);
    if (std::optional<int> status = RunWindowless(args, std::cout, std::cerr)) return *status;
    const std::string window = OwnProgram(kWindowProgram, QUARLEN_WINDOW_FROM_BIN);
    if (window.empty()) {
        std::cerr << "quarlen-mugen-config: the window program " << kWindowProgram
                  << " is not installed with this one\n";
        return 2;
    }
    const std::string why = ReplaceProcess(window, argv);
    std::cerr << "quarlen-mugen-config: cannot start " << window << ": " << why << '\n';
    return 2;
}
