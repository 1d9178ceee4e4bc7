/*
 * Parses the application level's options, then gives the first answer that applies: usage error or
 * help, version, named command, default action. The context handed on refers to locals of
 * runApplication, so nothing may keep it after the call returns.
 */
#include "cmdline/run.h"

#include "cmdline/application.h"
#include "cmdline/command_lookup.h"
#include "cmdline/dispatch.h"
#include "cmdline/help_command.h"
#include "cmdline/level_answer.h"
#include "cmdline/option_set.h"
#include "cmdline/run_context.h"

namespace cmdline {
namespace {

constexpr UsageErrorTexts kApplicationLevel{.parseErrorPrefix = "Incorrect Usage. ",
                                            .twoFormsEnd = "\n"};

}  // namespace

Result runApplication(const Application& application, Tokens arguments, OutputStream& output,
                      OutputStream& errors) {
  const Invocation invocation{.application = application,
                              .invocationName = arguments.empty() ? "" : arguments.front(),
                              .output = output,
                              .errors = errors};
  OptionSet optionSet = buildOptionSet(application.options);
  // An empty vector has no invocation name to drop, and subspan(1) on it would be undefined.
  const Result usageError =
      parseLevel(optionSet, arguments.empty() ? arguments : arguments.subspan(1));
  const RunContext context{invocation, nullptr, optionSet, nullptr};

  if (LevelAnswer answer = answerUsageOrHelp(context, usageError, kApplicationLevel);
      answer.answered) {
    return answer.result;
  }
  // Tested before the command lookup, so a true version option ahead of a command word keeps that
  // command from running.
  if (anyNameReadsTrue(optionSet, kVersionOption)) {
    showVersion(context);
    return std::nullopt;
  }
  // A first positional that names no command is not refused here: the default action runs and can
  // still read it from the context's option set.
  if (hasPositionals(optionSet)) {
    if (const CommandDescriptor* command =
            findCommand(application.commands, firstPositional(optionSet))) {
      return runCommand(*command, context);
    }
  }
  const CommandAction defaultAction = application.table.defaultAction;
  return runAction(defaultAction != nullptr ? defaultAction : helpTopicAction, context);
}

}  // namespace cmdline
