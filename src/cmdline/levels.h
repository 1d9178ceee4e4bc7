// What each level of a run has: the table's commands and options, and beside them the
// built-ins the layer adds. The lists refer to the table's entries where they lie.
#pragma once

#include <algorithm>
#include <string_view>

#include "cmdline/command_lookup.h"
#include "cmdline/descriptors.h"
#include "cmdline/help_command.h"

namespace cmdline {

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

namespace levels_detail {

constexpr bool holdsTabOrLineEnd(std::string_view text) {
  return text.find_first_of("\t\n") != std::string_view::npos;
}

template <class Options>
constexpr bool optionTextsHoldTabOrLineEnd(const Options& options) {
  for (const OptionDescriptor& option : options) {
    for (std::string_view name : option.names) {
      if (holdsTabOrLineEnd(name)) {
        return true;
      }
    }
    if (holdsTabOrLineEnd(option.usage)) {
      return true;
    }
  }
  return false;
}

}  // namespace levels_detail

// Whether a text of `app` that a help screen shows as it is holds a TAB or a line end: the
// screens then search their whole text for them, so that they shape the layout as the
// screen's own do. Default values are shown quoted, which escapes both.
constexpr bool tableTextsHoldTabOrLineEnd(const AppDescriptor& app) {
  using levels_detail::holdsTabOrLineEnd;
  using levels_detail::optionTextsHoldTabOrLineEnd;
  for (std::string_view text : {app.name, app.usage, app.version, app.copyright}) {
    if (holdsTabOrLineEnd(text)) {
      return true;
    }
  }
  for (const Author& author : app.authors) {
    if (holdsTabOrLineEnd(author.name) || holdsTabOrLineEnd(author.email)) {
      return true;
    }
  }
  if (optionTextsHoldTabOrLineEnd(applicationOptions(app))) {
    return true;
  }
  for (const CommandDescriptor& command : applicationCommands(app)) {
    for (std::string_view text :
         {command.name, command.usage, command.usageText, command.argsUsage}) {
      if (holdsTabOrLineEnd(text)) {
        return true;
      }
    }
    for (std::string_view alias : command.aliases) {
      if (holdsTabOrLineEnd(alias)) {
        return true;
      }
    }
    if (optionTextsHoldTabOrLineEnd(commandOptions(command))) {
      return true;
    }
  }
  return false;
}

// A table as the layer serves it: its own entries with the built-ins beside them. Made
// when the table is compiled for a constexpr table, so a run works none of it out.
struct Application {
  constexpr explicit Application(const AppDescriptor& descriptor)
      : table(descriptor),
        commands(applicationCommands(descriptor)),
        options(applicationOptions(descriptor)),
        textsHoldTabOrLineEnd(tableTextsHoldTabOrLineEnd(descriptor)) {}

  const AppDescriptor& table;
  CommandList commands;
  OptionList options;
  bool textsHoldTabOrLineEnd;  // of the texts the help screens show as they are
};

}  // namespace cmdline
