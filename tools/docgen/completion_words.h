// The words a completion script proposes at each level of a command line, shared by the
// generators of the three shells.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_model.h"

namespace docgen {

struct DashedOption {
  std::string word;  // "--config" or "-c", as help screens show it
  std::string name;  // "config" or "c"
  // Which option of the level the name belongs to, counted from 0: the grammar refuses
  // two names of one option at one level.
  std::size_t group = 0;
  std::string description;
};

// One level: the application before the command word, or one command after it.
struct LevelWords {
  std::vector<DashedOption> options;  // every name of every option, in declared order
  // Names without dashes of the options that take a value, and of those whose value is a
  // file or a directory. Options that take a value of neither kind get no proposals.
  std::vector<std::string> valued;
  std::vector<std::string> files;
  std::vector<std::string> directories;
};

LevelWords globalLevel(const AppModel& app);

// The command's options, then the help option that every command accepts.
LevelWords commandLevel(const AppModel& app, const CommandModel& command);

struct CommandWord {
  std::string word;  // a command's name or one of its aliases
  const CommandModel* command;
  std::size_t number;  // the command's place in the table, counted from 1
};

// The names and aliases of every command, in table order.
std::vector<CommandWord> commandWords(const AppModel& app);

// A command's name followed by its aliases.
std::vector<std::string> namesOf(const CommandModel& command);

// The name with every byte but ASCII letters, digits and "_" made "_": what the scripts
// name their functions and variables after.
std::string shellIdentifier(std::string_view name);

// The assignments of the arrays that the bash and zsh functions of a level both read, one a
// line after `indent`, the last without a line end: the option names without dashes, the
// option each belongs to (`groups`), and the names that take a value, a file or a directory.
std::string sharedLevelArrays(const LevelWords& level, std::string_view indent);

// What @LEVELS@ stands for in the bash and zsh templates: a function `prefix`_level_0 for
// the application and `prefix`_level_N for the Nth command, each setting the level's
// arrays as `levelArrays` writes them, and running `topicLine` for a command that takes a
// help topic. `open` stands between a function's name and its body.
std::string levelFunctions(const AppModel& app, std::string_view prefix, std::string_view open,
                           std::string (*levelArrays)(const LevelWords&, std::string_view),
                           std::string_view topicLine);

struct TemplateValue {
  std::string_view key;
  std::string value;
};

// `script` with each @KEY@ (capital letters and underscores) replaced by its value, in one
// pass, so that a value is never searched for keys; an unknown key stays as it is.
std::string fillTemplate(std::string_view script, std::initializer_list<TemplateValue> values);

}  // namespace docgen
