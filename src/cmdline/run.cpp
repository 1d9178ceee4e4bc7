#include "cmdline/run.h"

#include "cmdline/application.h"
#include "cmdline/command_lookup.h"
#include "cmdline/dispatch.h"
#include "cmdline/help_screens.h"
#include "cmdline/option_lines.h"
#include "cmdline/run_context.h"
#include "cmdline/text.h"

namespace cmdline {
namespace {

// Whether a name of `option` reads true. Each name is asked, as a table with a help command
// of its own may declare an option under a name of the built-in help option.
bool anyNameReadsTrue(const OptionSet& set, const OptionDescriptor& option) {
  for (std::string_view name : option.names) {
    if (optionBool(set, name)) {
      return true;
    }
  }
  return false;
}

}  // namespace

Tokens processArguments(int argc, const char* const* argv, Tokens whenEmpty) {
  if (argc <= 0 || argv == nullptr) {
    return whenEmpty;
  }
  return Tokens(argv, static_cast<std::size_t>(argc));
}

Result runApplication(const Application& application, Tokens arguments, OutputStream& output,
                      OutputStream& errors) {
  const Invocation invocation{.application = application,
                              .invocationName = arguments.empty() ? "" : arguments.front(),
                              .output = output,
                              .errors = errors};
  OptionSet optionSet = buildOptionSet(application.options);
  const Result usageError =
      parseLevel(optionSet, arguments.empty() ? arguments : arguments.subspan(1));
  const RunContext context{invocation, nullptr, optionSet, nullptr};

  if (usageError) {
    if (usageError->kind == ErrorKind::kTwoFormsOfFlag) {
      writeErrorLine(output, {}, *usageError, "\n");
    } else {
      writeErrorLine(output, "Incorrect Usage. ", *usageError, "\n\n");
    }
    showAppHelp(context);
    return usageError;
  }
  // Asked for by optionBool alone: outerOptionBool at the application level, which has no
  // enclosing level, would read this same set.
  if (anyNameReadsTrue(optionSet, kHelpOption)) {
    showAppHelp(context);
    return std::nullopt;
  }
  if (anyNameReadsTrue(optionSet, kVersionOption)) {
    showVersion(context);
    return std::nullopt;
  }
  if (hasPositionals(optionSet)) {
    if (const CommandDescriptor* command =
            findCommand(application.commands, firstPositional(optionSet))) {
      return runCommand(*command, context);
    }
  }
  const CommandAction defaultAction = application.table.defaultAction;
  Result result = invokeAction(defaultAction != nullptr ? defaultAction : helpTopicAction, context);
  applyExitStatus(result, errors);
  return result;
}

}  // namespace cmdline
