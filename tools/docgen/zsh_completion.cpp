#include <string>

#include "completion_templates.h"
#include "completion_words.h"
#include "documents.h"
#include "shell_quoting.h"

namespace docgen {
namespace {

// An item of _describe: the match, a colon, the description.
std::string describeItem(std::string_view word, std::string_view description) {
  // Escaping for _describe comes before the separating colon is added, and shell quoting comes
  // last, around the whole item. The word a:b with the description it's becomes a\:b:it's and then
  // 'a\:b:it'\''s'.
  std::string item = zshDescribeText(word);
  if (!description.empty()) {
    item += ':';
    item += zshDescribeText(oneLine(description));
  }
  return shellQuote(item);
}

// Assignments of the arrays that the functions read for one level: the items to describe,
// with and without a second dash, then the arrays the bash and zsh scripts share.
std::string levelArrays(const LevelWords& level, std::string_view indent) {
  const std::string prefix(indent);
  std::string out = prefix + "options=(";
  for (const DashedOption& option : level.options) {
    out += ' ' + describeItem(option.word, option.description);
  }
  out += " )\n" + prefix + "dashed=(";
  for (const DashedOption& option : level.options) {
    out += ' ' + describeItem("-" + option.name, option.description);
  }
  return out + " )\n" + sharedLevelArrays(level, indent);
}

}  // namespace

std::string zshCompletion(const AppModel& app) {
  const std::string function = std::string("_").append(shellIdentifier(app.name));
  std::string commandItems, topicItems;
  std::vector<std::string> commandNames, commandNumbers;
  // Names and numbers grow together: the number at an index belongs to the word at that index.
  for (const CommandWord& word : commandWords(app)) {
    commandItems += ' ' + describeItem(word.word, word.command->usage);
    commandNames.push_back(word.word);
    commandNumbers.push_back(std::to_string(word.number));
  }
  // Topics use the command's name and leave out its aliases.
  for (const CommandModel& command : app.commands) {
    topicItems += ' ' + describeItem(command.name, command.usage);
  }
  return fillTemplate(
      kZshCompletionTemplate,
      {
          {"PROGRAM", oneLine(app.name)},
          {"QUOTED_PROGRAM", shellQuote(app.name)},
          {"FUNCTION", function},
          {"LEVELS", levelFunctions(app, function, "() {", levelArrays, "wants_topic=1")},
          {"COMMAND_ITEMS", commandItems},
          {"TOPIC_ITEMS", topicItems},
          {"COMMAND_WORDS", shellWords(commandNames)},
          {"COMMAND_NUMBERS", shellWords(commandNumbers)},
      });
}

}  // namespace docgen
