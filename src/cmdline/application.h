// A command table as the layer serves it: each level's commands and options, the table's
// own and beside them the built-ins the layer adds. The lists refer to the table's entries
// where they lie.
#pragma once

#include <algorithm>
#include <string_view>

#include "cmdline/command_lookup.h"
#include "cmdline/descriptors.h"

namespace cmdline {

// The built-ins: the help and version options and the help command.
inline constexpr OptionDescriptor kHelpOption{
    .kind = OptionKind::kBoolean, .names = "help, h", .usage = "show help"};
inline constexpr OptionDescriptor kVersionOption{
    .kind = OptionKind::kBoolean, .names = "version, v", .usage = "print the version"};

inline constexpr std::string_view kHelpCommandAliases[] = {"h"};

// The built-in help command's names and texts, without its action: all the table check and
// the rule for the help option read. Its action, helpTopicAction, is the run's, and the run
// assembles the command it serves from these (kHelpCommand, help_command.h).
inline constexpr CommandDescriptor kHelpCommandTexts{
    .name = "help",
    .aliases = kHelpCommandAliases,
    .usage = "Shows a list of commands or help for one command",
    .argsUsage = "[command]",
};

// The table's commands, then `helpCommand`, the built-in help command, unless one answers to
// "help".
constexpr CommandList applicationCommands(const AppDescriptor& app,
                                          const CommandDescriptor& helpCommand) {
  CommandList commands(app.commands);
  if (findCommand(app.commands, kHelpCommandTexts.name) == nullptr) {
    commands.add(helpCommand);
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
  if (findCommand(app.commands, kHelpCommandTexts.name) == nullptr && !declares(kHelpOption)) {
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
// when the table is compiled for a constexpr table, so a run works none of it out. The run
// makes it (servedApplication, help_command.h), as it holds the help command's action.
struct Application {
  constexpr Application(const AppDescriptor& descriptor, const CommandDescriptor& helpCommand)
      : table(descriptor),
        commands(applicationCommands(descriptor, helpCommand)),
        options(applicationOptions(descriptor)) {}

  const AppDescriptor& table;
  CommandList commands;  // the table's, then the built-in help command
  OptionList options;    // the application's: the table's, then the help and version options
};

}  // namespace cmdline
