#include "cmdline/dispatch.h"

#include <algorithm>

#include "cmdline/help_screens.h"
#include "cmdline/option_set.h"
#include "cmdline/run.h"

namespace cmdline {
namespace {

bool answersTo(const CommandDescriptor& command, std::string_view word) {
  return command.name == word ||
         std::find(command.aliases.begin(), command.aliases.end(), word) != command.aliases.end();
}

bool isOptionLike(std::string_view token) {
  return token.size() > 1 && token[0] == '-';
}

}  // namespace

const CommandDescriptor* findCommand(std::span<const CommandDescriptor> table,
                                     std::string_view word) {
  if (word.empty()) {
    return nullptr;
  }
  for (const CommandDescriptor& command : table) {
    if (answersTo(command, word)) {
      return &command;
    }
  }
  return nullptr;
}

std::vector<std::string_view> reorderCommandArguments(std::span<const std::string_view> tokens) {
  const auto terminator = std::find(tokens.begin(), tokens.end(), std::string_view("--"));
  const auto firstOption = std::find_if(tokens.begin(), terminator, isOptionLike);
  std::vector<std::string_view> parseList(tokens.begin(), tokens.end());
  // The stretch of options moves as a whole, so separate values stay with their options.
  std::rotate(parseList.begin(), parseList.begin() + (firstOption - tokens.begin()),
              parseList.begin() + (terminator - tokens.begin()));
  return parseList;
}

Result runCommand(const CommandDescriptor& command, const RunContext& parentContext) {
  // The help option goes into a private copy: the table's descriptor, which the help
  // screens list, keeps its declared options.
  CommandDescriptor runnable = command;
  runnable.options.push_back(builtinHelpOption());

  const std::vector<std::string_view> parseList =
      reorderCommandArguments(positionalTail(parentContext.optionSet));
  RunContext context{parentContext.app, &runnable, buildOptionSet(runnable.options),
                     &parentContext};
  const Result parseResult = parseOptions(context.optionSet, parseList);
  Result normaliseResult = normaliseOptionForms(context.optionSet, runnable.options);
  OutputStream& output = *context.app.output;

  if (normaliseResult) {
    writeJoined(output, {normaliseResult->message, "\n\n"});
    showCommandHelp(context, command.name);
    return normaliseResult;
  }
  if (parseResult) {
    writeJoined(output, {"Incorrect Usage: ", parseResult->message, "\n\n"});
    showCommandHelp(context, command.name);
    return parseResult;
  }
  if (optionBool(context.optionSet, "h") || optionBool(context.optionSet, "help")) {
    showCommandHelp(context, command.name);
    return std::nullopt;
  }
  Result result = invokeAction(runnable.action, context);
  applyExitStatus(result);
  return result;
}

Result helpTopicAction(const RunContext& context) {
  if (!hasPositionals(context.optionSet)) {
    return showAppHelp(context);
  }
  return showCommandHelp(context, firstPositional(context.optionSet));
}

}  // namespace cmdline
