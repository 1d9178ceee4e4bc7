// The built-in help command, which the layer lists beside a table's commands.
#pragma once

#include <string_view>

#include "cmdline/descriptors.h"
#include "cmdline/errors.h"

namespace cmdline {

// No positional argument: the application help screen. Otherwise the first one is a help
// topic (Result of showCommandHelp). Also the application's default action.
// Defined with the command runs, in dispatch.cpp.
Result helpTopicAction(const RunContext& context);

inline constexpr std::string_view kHelpCommandAliases[] = {"h"};

inline constexpr CommandDescriptor kHelpCommand{
    .name = "help",
    .aliases = kHelpCommandAliases,
    .usage = "Shows a list of commands or help for one command",
    .argsUsage = "[command]",
    .action = helpTopicAction,
};

}  // namespace cmdline
