// Command dispatch: choosing the command, reordering its arguments, running it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "cmdline/descriptors.h"
#include "cmdline/errors.h"

namespace cmdline {

struct RunContext;

// The first command, in table order, among whose names `word` occurs exactly.
const CommandDescriptor* findCommand(std::span<const CommandDescriptor> table,
                                     std::string_view word);

// Moves the first run of option-like tokens (up to a "--") in front of the positional
// arguments that precede it, so options may follow positional arguments.
std::vector<std::string_view> reorderCommandArguments(std::span<const std::string_view> tokens);

// Runs `command` with the tokens after the command word in the parent's positionals.
Result runCommand(const CommandDescriptor& command, const RunContext& parentContext);

// The built-in help command's action, also the application's default action.
Result helpTopicAction(const RunContext& context);

}  // namespace cmdline
