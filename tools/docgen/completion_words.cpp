#include "completion_words.h"

#include "shell_quoting.h"

namespace docgen {
namespace {

void addOptions(LevelWords& level, std::span<const OptionModel> options) {
  for (const OptionModel& option : options) {
    for (const std::string& name : option.names) {
      level.options.push_back({dashedName(name), oneLine(option.description)});
      if (!option.takesValue) {
        continue;
      }
      level.valued.push_back(name);
      if (option.valueKind == ValueKind::kFile) {
        level.files.push_back(name);
      } else if (option.valueKind == ValueKind::kDirectory) {
        level.directories.push_back(name);
      }
    }
  }
}

}  // namespace

LevelWords globalLevel(const AppModel& app) {
  LevelWords level;
  addOptions(level, app.globalOptions);
  return level;
}

LevelWords commandLevel(const AppModel& app, const CommandModel& command) {
  LevelWords level;
  addOptions(level, command.options);
  addOptions(level, std::span(&app.commandHelpOption, 1));
  return level;
}

std::vector<CommandWord> commandWords(const AppModel& app) {
  std::vector<CommandWord> words;
  for (const CommandModel& command : app.commands) {
    for (const std::string& name : namesOf(command)) {
      words.push_back({name, &command});
    }
  }
  return words;
}

std::vector<std::string> namesOf(const CommandModel& command) {
  std::vector<std::string> names{command.name};
  names.insert(names.end(), command.aliases.begin(), command.aliases.end());
  return names;
}

bool anyCommandTakesTopic(const AppModel& app) {
  for (const CommandModel& command : app.commands) {
    if (command.takesHelpTopic) {
      return true;
    }
  }
  return false;
}

}  // namespace docgen
