#include "cmdline/run.h"

#include "cmdline/command_lookup.h"
#include "cmdline/dispatch.h"
#include "cmdline/help_command.h"
#include "cmdline/help_screens.h"
#include "cmdline/levels.h"
#include "cmdline/option_lines.h"
#include "cmdline/run_context.h"
#include "cmdline/text.h"

namespace cmdline {
namespace {

// Whether a name of `option` reads true at the application level. The names decide, as a table may
// declare an option of its own under a built-in's name.
bool anyNameSet(const OptionSet& set, const OptionDescriptor& option) {
  // The application level has no enclosing level, so asking outerOptionBool first would
  // read this same set: optionBool alone answers.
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
  const AppDescriptor& app = application.table;

  const Invocation invocation{.app = app,
                              .commands = application.commands,
                              .options = application.options,
                              .invocationName = arguments.empty() ? "" : arguments.front(),
                              .output = output,
                              .errors = errors};
  OptionSet optionSet(invocation.options);
  const Result parseResult =
      parseOptions(optionSet, arguments.empty() ? arguments : arguments.subspan(1));
  const Result normaliseResult = normaliseOptionForms(optionSet);
  const RunContext context{invocation, nullptr, optionSet, nullptr};

  if (normaliseResult) {
    writeErrorLine(output, {}, *normaliseResult, "\n");
    showAppHelp(context);
    return normaliseResult;
  }
  if (parseResult) {
    writeErrorLine(output, "Incorrect Usage. ", *parseResult, "\n\n");
    showAppHelp(context);
    return parseResult;
  }
  // Most command lines set no global option at all: then every boolean reads false.
  if (optionSet.anyTyped()) {
    if (anyNameSet(optionSet, kHelpOption)) {
      showAppHelp(context);
      return std::nullopt;
    }
    if (anyNameSet(optionSet, kVersionOption)) {
      showVersion(context);
      return std::nullopt;
    }
  }
  if (hasPositionals(optionSet)) {
    if (const CommandDescriptor* command =
            findCommand(invocation.commands, firstPositional(optionSet))) {
      return runCommand(*command, context);
    }
  }
  Result result =
      invokeAction(app.defaultAction != nullptr ? app.defaultAction : helpTopicAction, context);
  applyExitStatus(result, errors);
  return result;
}

}  // namespace cmdline
