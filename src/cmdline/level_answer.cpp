#include "cmdline/level_answer.h"

#include "cmdline/application.h"
#include "cmdline/help_command.h"
#include "cmdline/option_set.h"
#include "cmdline/run_context.h"

namespace cmdline {
namespace {

void showLevelHelp(const RunContext& context) {
  if (context.command == nullptr) {
    showAppHelp(context);
  } else {
    showCommandScreen(context, *context.command);
  }
}

}  // namespace

bool anyNameReadsTrue(const OptionSet& set, const OptionDescriptor& option) {
  for (std::string_view name : option.names) {
    if (optionBool(set, name)) {
      return true;
    }
  }
  return false;
}

LevelAnswer answerUsageOrHelp(const RunContext& context, const Result& usageError,
                              const UsageErrorTexts& texts) {
  if (usageError) {
    if (usageError->kind == ErrorKind::kTwoFormsOfFlag) {
      writeErrorLine(context.output(), {}, *usageError, texts.twoFormsEnd);
    } else {
      writeErrorLine(context.output(), texts.parseErrorPrefix, *usageError, "\n\n");
    }
    showLevelHelp(context);
    return {.answered = true, .result = usageError};
  }
  // Asked for by optionBool alone: outerOptionBool at the application level, which has no
  // enclosing level, would read this same set, and a command level's set holds the help
  // option under all its names.
  if (anyNameReadsTrue(context.optionSet, kHelpOption)) {
    showLevelHelp(context);
    return {.answered = true, .result = std::nullopt};
  }
  return {.answered = false, .result = std::nullopt};
}

Result runAction(CommandAction action, const RunContext& context) {
  Result result = invokeAction(action, context);
  applyExitStatus(result, context.invocation.errors);
  return result;
}

}  // namespace cmdline
