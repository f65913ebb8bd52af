// A stand-in for the engine, built with the tests: it records how it was started (its
// folder and its arguments) in mugen-run.log in the folder it runs in, then exits. The same
// program serves on every system, so a test of the engine start checks the same record.
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    std::filesystem::path here = std::filesystem::current_path();
    std::FILE* log = std::fopen((here / "mugen-run.log").string().c_str(), "ab");
    if (!log) return 1;
    std::fprintf(log, "cwd=%s\nargc=%d\n", here.string().c_str(), argc - 1);
    for (int i = 1; i < argc; ++i) std::fprintf(log, "arg=%s\n", argv[i]);
    std::fclose(log);
    return 0;
}
