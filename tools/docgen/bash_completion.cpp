#include <string>

#include "completion_templates.h"
#include "completion_words.h"
#include "documents.h"
#include "shell_quoting.h"

namespace docgen {
namespace {

// Assignments of the arrays that the functions read for one level: the words to propose,
// then the arrays the bash and zsh scripts share.
std::string levelArrays(const LevelWords& level, std::string_view indent) {
  std::vector<std::string> words;
  for (const DashedOption& option : level.options) {
    words.push_back(option.word);
  }
  return std::string(indent) + "options=(" + shellWords(words) + " )\n" +
         sharedLevelArrays(level, indent);
}

}  // namespace

std::string bashCompletion(const AppModel& app) {
  // The program name is a word of the table like any other; the function name must be a
  // valid identifier.
  const std::string function = std::string("_").append(shellIdentifier(app.name));
  std::vector<std::string> commandNames, commandNumbers, topics;
  // An alias repeats its command's number, which keeps both lists the same length.
  for (const CommandWord& word : commandWords(app)) {
    commandNames.push_back(word.word);
    commandNumbers.push_back(std::to_string(word.number));
  }
  for (const CommandModel& command : app.commands) {
    topics.push_back(command.name);
  }
  return fillTemplate(
      kBashCompletionTemplate,
      {
          {"PROGRAM", oneLine(app.name)},
          {"QUOTED_PROGRAM", shellQuote(app.name)},
          {"FUNCTION", function},
          {"LEVELS", levelFunctions(app, function, "()\n{", levelArrays, "topics=1")},
          {"COMMAND_WORDS", shellWords(commandNames)},
          {"COMMAND_NUMBERS", shellWords(commandNumbers)},
          {"TOPICS", shellWords(topics)},
      });
}

}  // namespace docgen
