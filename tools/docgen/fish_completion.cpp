#include <string>

#include "completion_templates.h"
#include "completion_words.h"
#include "documents.h"
#include "shell_quoting.h"

namespace docgen {
namespace {

// fish evaluates the texts of `complete -n` and `complete -a` as code, so a word that goes
// into them is quoted once for that code and once more as the argument itself.
std::string codeArgument(std::string_view code) {
  return fishQuote(code);
}

std::string wordList(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) {
    out += ' ' + fishQuote(word);
  }
  return out;
}

// What the names of the script's functions and variables begin with.
std::string functionPrefix(const AppModel& app) {
  return "__" + shellIdentifier(app.name);
}

// The start of every declaration of the script.
std::string completeCommand(const AppModel& app) {
  return "complete -c " + fishQuote(app.name);
}

// What an option's value gets proposed: file names, directory names, or nothing.
std::string valuesFunction(const OptionModel& option) {
  switch (option.valueKind) {
    case cmdline::ValueKind::kFile:
      return "_values files";
    case cmdline::ValueKind::kDirectory:
      return "_values directories";
    case cmdline::ValueKind::kText:
      break;
  }
  return "";
}

// One candidate per name and, for a long name, another for the same name after one dash,
// then one for the option's value. Each is offered only where the grammar reads an option
// of `level` (0 for the application, otherwise the command's number; a condition that fish
// asks once for all) and no other name of the option was given.
std::string optionDeclarations(const AppModel& app, std::size_t level, const OptionModel& option) {
  const std::string function = functionPrefix(app);
  const std::string complete = completeCommand(app);
  const std::string atLevel =
      " -n " + codeArgument(function + "_at_level " + std::to_string(level));
  const std::string description =
      option.description.empty() ? "" : " -d " + fishQuote(oneLine(option.description));
  std::string out;
  for (const std::string& name : option.names) {
    std::string others;
    for (const std::string& other : option.names) {
      if (other != name) {
        others += ' ' + fishQuote(other);
      }
    }
    const auto declare = [&](bool oneDash, const std::string& word) {
      std::string offers = function + "_offers ";
      offers += (oneDash ? "1 " : "0 ") + fishQuote(name) + others;
      out += complete + atLevel;
      out += " -n " + codeArgument(offers);
      out += " -a " + codeArgument(fishQuote(word)) + description + '\n';
    };
    // A long name may also be begun with one dash.
    const std::string word = dashedName(name);
    declare(false, word);
    if (word.starts_with("--")) {
      declare(true, "-" + name);
    }
  }
  const std::string values = valuesFunction(option);
  if (!values.empty()) {
    out += complete + atLevel + " -n " +
           codeArgument(function + "_takes_value" + wordList(option.names)) + " -a " +
           codeArgument("(" + function + values + ")") + '\n';
  }
  return out;
}

// The branches of __@NAME@_read_place that find the command of the command word $word: its
// number and the names of its options that take a value.
std::string commandBranches(const AppModel& app) {
  std::string out;
  std::size_t number = 0;
  for (const CommandModel& command : app.commands) {
    ++number;
    out += std::string(number == 1 ? "        if" : "        else if") + " contains -- $word" +
           wordList(namesOf(command)) + "\n";
    out += "            set level " + std::to_string(number) + "\n";
    out += "            set valued" + wordList(commandLevel(app, command).valued) + "\n";
  }
  out +=
      app.commands.empty() ? "        return 1" : "        else\n            return 1\n        end";
  return out;
}

}  // namespace

std::string fishCompletion(const AppModel& app) {
  const std::string function = functionPrefix(app);
  const std::string complete = completeCommand(app);
  const std::string atCommand = " -n " + codeArgument(function + "_at_command");
  std::string declarations;
  for (const CommandWord& word : commandWords(app)) {
    declarations += complete + atCommand + " -a " + codeArgument(fishQuote(word.word));
    if (!word.command->usage.empty()) {
      declarations += " -d " + fishQuote(oneLine(word.command->usage));
    }
    declarations += '\n';
  }
  for (const OptionModel& option : app.globalOptions) {
    declarations += optionDeclarations(app, 0, option);
  }

  std::size_t number = 0;
  for (const CommandModel& command : app.commands) {
    ++number;
    declarations += "\n# " + oneLine(command.name) + '\n';
    for (const OptionModel& option : command.options) {
      declarations += optionDeclarations(app, number, option);
    }
    declarations += optionDeclarations(app, number, app.commandHelpOption);
    if (command.takesHelpTopic) {
      const std::string condition = function + "_wants_topic " + std::to_string(number);
      for (const CommandModel& topic : app.commands) {
        declarations += complete + " -n " + codeArgument(condition) + " -a " +
                        codeArgument(fishQuote(topic.name));
        if (!topic.usage.empty()) {
          declarations += " -d " + fishQuote(oneLine(topic.usage));
        }
        declarations += '\n';
      }
    }
  }
  // The template ends the last line.
  if (!declarations.empty() && declarations.back() == '\n') {
    declarations.pop_back();
  }
  return fillTemplate(kFishCompletionTemplate,
                      {
                          {"PROGRAM", oneLine(app.name)},
                          {"NAME", shellIdentifier(app.name)},
                          {"QUOTED_PROGRAM", fishQuote(app.name)},
                          {"GLOBAL_VALUED", wordList(globalLevel(app).valued)},
                          {"COMMAND_LEVELS", commandBranches(app)},
                          {"DECLARATIONS", declarations},
                      });
}

}  // namespace docgen
