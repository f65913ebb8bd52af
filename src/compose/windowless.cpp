#include "compose/windowless.h"

#include <ostream>
#include <string_view>

#include "compose/check_command.h"
#include "compose/install_command.h"

namespace quarlen {

namespace {

// A window-less command: its option, and what it does with its one value.
struct Command {
    std::string_view option;
    int (*run)(const std::string& value, std::ostream& out, std::ostream& err);
};

const Command kCommands[] = {
    {"--check", RunCheckCommand},
};

// The value of `--option VALUE` or `--option=VALUE` when that is the whole command line and
// the value is a plain one (not empty, not another option).
std::optional<std::string> PlainValue(const std::vector<std::string>& args,
                                      std::string_view option) {
    std::string value;
    if (args.size() == 3 && args[1] == option) {
        value = args[2];
    } else if (args.size() == 2 && args[1].size() > option.size() &&
               args[1].compare(0, option.size(), option) == 0 && args[1][option.size()] == '=') {
        value = args[1].substr(option.size() + 1);
    } else {
        return std::nullopt;
    }
    if (value.empty() || value[0] == '-') return std::nullopt;
    return value;
}

// "--install ARCHIVE... [--engine FOLDER]" (each option also as "--option=VALUE"): the
// archives and the folder; nothing when the command line is not an install.
struct InstallArgs {
    std::vector<std::string> archives;
    std::string engine;
    std::string mistake;
};
std::optional<InstallArgs> InstallCommand(const std::vector<std::string>& args) {
    if (args.size() < 2) return std::nullopt;
    const std::string install = "--install", engine = "--engine";
    auto valueOf = [](const std::string& arg, const std::string& option) {
        return arg.size() > option.size() && arg.compare(0, option.size() + 1, option + "=") == 0
                   ? std::optional<std::string>(arg.substr(option.size() + 1))
                   : std::nullopt;
    };
    if (args[1] != install && !valueOf(args[1], install)) return std::nullopt;
    InstallArgs out;
    if (auto first = valueOf(args[1], install)) out.archives.push_back(*first);
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == engine) {
            if (i + 1 >= args.size()) {
                out.mistake = "--engine needs a folder.";
                return out;
            }
            out.engine = args[++i];
        } else if (auto folder = valueOf(args[i], engine)) {
            out.engine = *folder;
        } else if (args[i] == "--") {
            out.archives.insert(out.archives.end(), args.begin() + static_cast<long>(i) + 1,
                                args.end());
            break;
        } else if (!args[i].empty() && args[i][0] == '-') {
            out.mistake = "Unknown option with --install: " + args[i];
            return out;
        } else {
            out.archives.push_back(args[i]);
        }
    }
    if (out.archives.empty()) out.mistake = "--install needs at least one archive.";
    return out;
}

}  // namespace

std::optional<int> RunWindowless(const std::vector<std::string>& args, std::ostream& out,
                                 std::ostream& err) {
    if (std::optional<InstallArgs> install = InstallCommand(args)) {
        if (!install->mistake.empty()) {
            err << install->mistake << "\nTry --help.\n";
            return 2;
        }
        return RunInstallCommand(install->archives, install->engine, out, err);
    }
    for (const Command& command : kCommands)
        if (std::optional<std::string> value = PlainValue(args, command.option))
            return command.run(*value, out, err);
    return std::nullopt;
}

}  // namespace quarlen
