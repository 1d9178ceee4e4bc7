// What each level of a run has: the table's commands and options, and beside them the
// built-ins the layer adds. Nothing is appended to the table or copied from it.
#pragma once

#include <algorithm>

#include "cmdline/command_lookup.h"
#include "cmdline/descriptors.h"
#include "cmdline/help_command.h"
#include "cmdline/help_screens.h"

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

// A table as the layer serves it: its own entries with the built-ins beside them. Made
// when the table is compiled for a constexpr table, so a run works none of it out.
struct Application {
  constexpr explicit Application(const AppDescriptor& descriptor)
      : table(descriptor),
        commands(applicationCommands(descriptor)),
        options(applicationOptions(descriptor)),
        plainTexts(textsArePlain()),
        commandsBlockWidth(widestCommandCell() + kColumnPadding),
        asciiCommandNames(commandNamesAreAscii()) {}

  const AppDescriptor& table;
  CommandList commands;
  OptionList options;
  // No text a help screen shows holds a TAB or a line end: each screen's lines and cells
  // are then the ones its layout writes (defaults are shown quoted, which escapes both).
  bool plainTexts;
  // How wide the command list's first column is on the screens that list the commands.
  std::size_t commandsBlockWidth;
  // Every command name and alias is ASCII: a command line's first cell is as wide as it is long.
  bool asciiCommandNames;

 private:
  constexpr bool commandNamesAreAscii() const {
    const auto ascii = [](std::string_view text) {
      for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
          return false;
        }
      }
      return true;
    };
    for (const CommandDescriptor& command : commands) {
      if (!ascii(command.name)) {
        return false;
      }
      for (std::string_view alias : command.aliases) {
        if (!ascii(alias)) {
          return false;
        }
      }
    }
    return true;
  }

  constexpr std::size_t widestCommandCell() const {
    std::size_t widest = 0;
    for (const CommandDescriptor& command : commands) {
      widest = std::max(widest, commandCellWidth(command));
    }
    return widest;
  }

  static constexpr bool optionIsPlain(const OptionDescriptor& option) {
    for (std::string_view name : option.names) {
      if (holdsTabOrLineEnd(name)) {
        return false;
      }
    }
    return !holdsTabOrLineEnd(option.usage);
  }

  constexpr bool textsArePlain() const {
    for (std::string_view text : {table.name, table.usage, table.version, table.copyright}) {
      if (holdsTabOrLineEnd(text)) {
        return false;
      }
    }
    for (const Author& author : table.authors) {
      if (holdsTabOrLineEnd(author.name) || holdsTabOrLineEnd(author.email)) {
        return false;
      }
    }
    for (const OptionDescriptor& option : options) {
      if (!optionIsPlain(option)) {
        return false;
      }
    }
    for (const CommandDescriptor& command : commands) {
      for (std::string_view text :
           {command.name, command.usage, command.usageText, command.argsUsage}) {
        if (holdsTabOrLineEnd(text)) {
          return false;
        }
      }
      for (std::string_view alias : command.aliases) {
        if (holdsTabOrLineEnd(alias)) {
          return false;
        }
      }
      for (const OptionDescriptor& option : command.options) {
        if (!optionIsPlain(option)) {
          return false;
        }
      }
    }
    return true;
  }
};

}  // namespace cmdline
