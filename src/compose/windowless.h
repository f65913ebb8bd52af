#pragma once
// The commands that do their work without a window (the roster check, installing archives). The
// program's own executable answers them on the core alone, without loading the toolkit, and hands
// every other command line to the window program.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace quarlen {

// The window program, installed beside the program or in its libexec folder.
inline constexpr const char* kWindowProgram = "quarlen-mugen-config-window";

// Runs the command `args` (argv, the program's name first) asks for when it is one of the
// window-less commands in its plain form ("--check FOLDER", "--check=FOLDER") and returns its
// exit status; nothing for anything else, which the window program reads in full (help,
// version, mistakes on the command line, the toolkit's own options).
std::optional<int> RunWindowless(const std::vector<std::string>& args, std::ostream& out,
                                 std::ostream& err);

}  // namespace quarlen
