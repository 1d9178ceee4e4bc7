// A command table as the layer serves it: each level's commands and options, the table's
// own and beside them the built-ins the layer adds. The lists refer to the table's entries
// where they lie.
#pragma once

#include <algorithm>
#include <string_view>

#include "cmdline/command_lookup.h"
#include "cmdline/descriptors.h"
#include "cmdline/errors.h"

namespace cmdline {

// The built-ins: the help and version options and the help command.
inline constexpr OptionDescriptor kHelpOption{
    .kind = OptionKind::kBoolean, .names = "help, h", .usage = "show help"};
inline constexpr OptionDescriptor kVersionOption{
    .kind = OptionKind::kBoolean, .names = "version, v", .usage = "print the version"};

// The help command's action, also the application's default one: no positional argument,
// the application help screen; otherwise the first one is a help topic (showCommandHelp).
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

// The table's commands, then the built-in help command unless one answers to "help".
constexpr CommandList applicationCommands(const AppDescriptor& app) {
  CommandList commands(app.commands);
  if (findCommand(app.commands, kHelpCommand.name) == nullptr) {
    commands.add(kHelpCommand);
  }
  return commands;
}

// The table's global options, then the help option (when the built-in help command is
// listed) and the version option, each unless the table declares an equal one.
constexpr OptionList applicationOptions(const AppDescriptor& app) {
  OptionList options(app.options);
  const auto declares = [&app](const OptionDescriptor& option) {
    return std::find(app.options.begin(), app.options.end(), option) != app.options.end();
  };
  if (findCommand(app.commands, kHelpCommand.name) == nullptr && !declares(kHelpOption)) {
    options.add(kHelpOption);
  }
  if (!declares(kVersionOption)) {
    options.add(kVersionOption);
  }
  return options;
}

// A command's options, then the help option, which every command accepts.
constexpr OptionList commandOptions(const CommandDescriptor& command) {
  OptionList options(command.options);
  options.add(kHelpOption);
  return options;
}

// A table as the layer serves it: its own entries with the built-ins beside them. Made
// when the table is compiled for a constexpr table, so a run works none of it out.
struct Application {
  constexpr explicit Application(const AppDescriptor& descriptor)
      : table(descriptor),
        commands(applicationCommands(descriptor)),
        options(applicationOptions(descriptor)) {}

  const AppDescriptor& table;
  CommandList commands;  // the table's, then the built-in help command
  OptionList options;    // the application's: the table's, then the help and version options
};

}  // namespace cmdline
