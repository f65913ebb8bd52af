#include "compose/windowless.h"

#include <string_view>

#include "compose/check_command.h"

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

}  // namespace

std::optional<int> RunWindowless(const std::vector<std::string>& args, std::ostream& out,
                                 std::ostream& err) {
    for (const Command& command : kCommands)
        if (std::optional<std::string> value = PlainValue(args, command.option))
            return command.run(*value, out, err);
    return std::nullopt;
}

}  // namespace quarlen
