// What the layer cannot serve in a command table, found when the table is compiled; the
// same check answers for tables built at run time.
#pragma once

#include <optional>
#include <string_view>

#include "cmdline/application.h"
#include "cmdline/descriptors.h"
#include "cmdline/option_set.h"

namespace cmdline {

enum class TableProblemKind {
  kEmptyName,              // an option, command or alias name is empty
  kTooManyOptionNames,     // an option has more than kMaxOptionNames names
  kTooManyOptions,         // a level has more than kMaxLevelOptions options
  kOptionNameGivenTwice,   // two options of one level share a name, the built-ins included
  kCommandNameGivenTwice,  // two commands share a name or alias, or one names itself twice
};

struct TableProblem {
  TableProblemKind kind;
  std::string_view level;  // the command's name; empty for the application level
  std::string_view name;   // the name at fault; empty for kTooManyOptions
};

namespace table_check_detail {

constexpr std::optional<TableProblem> checkOptions(const OptionList& options,
                                                   std::string_view level) {
  if (options.size() > kMaxLevelOptions) {
    return TableProblem{TableProblemKind::kTooManyOptions, level, {}};
  }
  for (std::size_t option = 0; option < options.size(); ++option) {
    const OptionNames& names = options[option].names;
    if (names.tooMany()) {
      return TableProblem{TableProblemKind::kTooManyOptionNames, level, names.front()};
    }
    for (std::size_t index = 0; index < names.size(); ++index) {
      const std::string_view name = names[index];
      if (name.empty()) {
        return TableProblem{TableProblemKind::kEmptyName, level, name};
      }
      // Against every name before this one in the level, this option's own included.
      for (std::size_t earlier = 0; earlier <= option; ++earlier) {
        const OptionNames& earlierNames = options[earlier].names;
        const std::size_t end = earlier == option ? index : earlierNames.size();
        for (std::size_t other = 0; other < end; ++other) {
          if (earlierNames[other] == name) {
            return TableProblem{TableProblemKind::kOptionNameGivenTwice, level, name};
          }
        }
      }
    }
  }
  return std::nullopt;
}

// The names of a command in order: its name, then its aliases.
constexpr std::string_view commandNameAt(const CommandDescriptor& command, std::size_t index) {
  return index == 0 ? command.name : command.aliases[index - 1];
}

constexpr std::optional<TableProblem> checkCommandNames(const CommandList& commands) {
  for (std::size_t command = 0; command < commands.size(); ++command) {
    const std::size_t nameCount = 1 + commands[command].aliases.size();
    for (std::size_t index = 0; index < nameCount; ++index) {
      const std::string_view name = commandNameAt(commands[command], index);
      if (name.empty()) {
        return TableProblem{TableProblemKind::kEmptyName, commands[command].name, name};
      }
      for (std::size_t earlier = 0; earlier <= command; ++earlier) {
        const std::size_t end = earlier == command ? index : 1 + commands[earlier].aliases.size();
        for (std::size_t other = 0; other < end; ++other) {
          if (commandNameAt(commands[earlier], other) == name) {
            return TableProblem{TableProblemKind::kCommandNameGivenTwice, {}, name};
          }
        }
      }
    }
  }
  return std::nullopt;
}

// Not constexpr on purpose: a table check that reaches one fails to compile, and the
// compiler's message names the problem.
void tableHasAnEmptyName();
void tableHasAnOptionWithTooManyNames();
void tableHasALevelWithTooManyOptions();
void tableHasAnOptionNameGivenTwiceInOneLevel();
void tableHasACommandNameOrAliasGivenTwice();

}  // namespace table_check_detail

// The first problem of `app` with the layer's built-ins beside its entries, or none.
constexpr std::optional<TableProblem> checkTable(const AppDescriptor& app) {
  using table_check_detail::checkOptions;
  const CommandList commands = applicationCommands(app, kHelpCommandTexts);
  if (auto problem = table_check_detail::checkCommandNames(commands)) {
    return problem;
  }
  if (auto problem = checkOptions(applicationOptions(app), {})) {
    return problem;
  }
  for (const CommandDescriptor& command : commands) {
    if (auto problem = checkOptions(commandOptions(command), command.name)) {
      return problem;
    }
  }
  return std::nullopt;
}

// For a table written as constexpr data: `app` itself, or a compile error naming its problem.
consteval AppDescriptor validated(AppDescriptor app) {
  namespace detail = table_check_detail;
  if (const std::optional<TableProblem> problem = checkTable(app)) {
    switch (problem->kind) {
      case TableProblemKind::kEmptyName:
        detail::tableHasAnEmptyName();
        break;
      case TableProblemKind::kTooManyOptionNames:
        detail::tableHasAnOptionWithTooManyNames();
        break;
      case TableProblemKind::kTooManyOptions:
        detail::tableHasALevelWithTooManyOptions();
        break;
      case TableProblemKind::kOptionNameGivenTwice:
        detail::tableHasAnOptionNameGivenTwiceInOneLevel();
        break;
      case TableProblemKind::kCommandNameGivenTwice:
        detail::tableHasACommandNameOrAliasGivenTwice();
        break;
    }
  }
  return app;
}

}  // namespace cmdline
