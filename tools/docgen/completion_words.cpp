#include "completion_words.h"

#include "shell_quoting.h"

namespace docgen {
namespace {

void addOptions(LevelWords& level, std::span<const OptionModel> options) {
  for (const OptionModel& option : options) {
    // Continues from the last entry, so a second call on the same level starts a new number: two
    // options with two names each get 0, 0, 1, 1, and a help option added next gets 2. Taken
    // before the inner loop so that the names of one option share it.
    const std::size_t group = level.options.empty() ? 0 : level.options.back().group + 1;
    for (const std::string& name : option.names) {
      level.options.push_back({dashedName(name), name, group, oneLine(option.description)});
      if (!option.takesValue) {
        continue;
      }
      level.valued.push_back(name);
      if (option.valueKind == cmdline::ValueKind::kFile) {
        level.files.push_back(name);
      } else if (option.valueKind == cmdline::ValueKind::kDirectory) {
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
  std::size_t number = 0;
  for (const CommandModel& command : app.commands) {
    ++number;
    for (const std::string& name : namesOf(command)) {
      // The pointer refers into app.commands, so the words must not outlive the model.
      words.push_back({name, &command, number});
    }
  }
  return words;
}

std::vector<std::string> namesOf(const CommandModel& command) {
  std::vector<std::string> names{command.name};
  names.insert(names.end(), command.aliases.begin(), command.aliases.end());
  return names;
}

std::string shellIdentifier(std::string_view name) {
  std::string identifier(name);
  // Works byte by byte: my-app becomes my_app, and a character of three UTF-8 bytes becomes three
  // underscores. A leading digit stays, so callers put a prefix first.
  for (char& c : identifier) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    c = plain ? c : '_';
  }
  return identifier;
}

std::string sharedLevelArrays(const LevelWords& level, std::string_view indent) {
  std::vector<std::string> names, groups;
  for (const DashedOption& option : level.options) {
    names.push_back(option.name);
    groups.push_back(std::to_string(option.group));
  }
  const std::string prefix(indent);
  return prefix + "names=(" + shellWords(names) + " )\n" + prefix + "groups=(" +
         shellWords(groups) + " )\n" + prefix + "valued=(" + shellWords(level.valued) + " )\n" +
         prefix + "files=(" + shellWords(level.files) + " )\n" + prefix + "directories=(" +
         shellWords(level.directories) + " )";
}

std::string levelFunctions(const AppModel& app, std::string_view prefix, std::string_view open,
                           std::string (*levelArrays)(const LevelWords&, std::string_view),
                           std::string_view topicLine) {
  const auto function = [&](std::size_t number, const LevelWords& level, bool topics) {
    std::string out = std::string(prefix) + "_level_" + std::to_string(number) + std::string(open) +
                      '\n' + levelArrays(level, "  ") + '\n';
    if (topics) {
      out += "  " + std::string(topicLine) + '\n';
    }
    return out + "}";
  };
  std::string out = function(0, globalLevel(app), false);
  std::size_t number = 0;
  for (const CommandModel& command : app.commands) {
    out += "\n\n" + function(++number, commandLevel(app, command), command.takesHelpTopic);
  }
  return out;
}

std::string fillTemplate(std::string_view script, std::initializer_list<TemplateValue> values) {
  std::string out;
  out.reserve(script.size());
  for (std::size_t pos = 0; pos < script.size();) {
    // When no @ is left, at is npos and substr cuts the huge count down to the rest of the script.
    const std::size_t at = script.find('@', pos);
    out += script.substr(pos, at - pos);
    if (at == std::string_view::npos) {
      break;
    }
    std::size_t end = at + 1;
    while (end < script.size() &&
           ((script[end] >= 'A' && script[end] <= 'Z') || script[end] == '_')) {
      ++end;
    }
    const TemplateValue* value = nullptr;
    if (end < script.size() && script[end] == '@') {
      const std::string_view key = script.substr(at + 1, end - at - 1);
      // Without an early exit, the last value wins if a key is listed twice.
      for (const TemplateValue& candidate : values) {
        if (candidate.key == key) {
          value = &candidate;
        }
      }
    }
    if (value != nullptr) {
      out += value->value;
      pos = end + 1;
    } else {
      // Only the @ itself is consumed, so the closing @ of an unknown key may open a known one:
      // @X@LEVELS@ with no value for X gives @X followed by the value of LEVELS.
      out += '@';
      pos = at + 1;
    }
  }
  return out;
}

}  // namespace docgen
