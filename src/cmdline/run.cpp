#include "cmdline/run.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "cmdline/dispatch.h"
#include "cmdline/help_screens.h"
#include "cmdline/option_lines.h"
#include "cmdline/text.h"

namespace cmdline {
namespace {

constexpr OptionDescriptor kHelpOption{OptionKind::kBoolean, "help, h", "show help"};
constexpr OptionDescriptor kVersionOption{OptionKind::kBoolean, "version, v", "print the version"};
// Their names in list order, as every run asks for them: split once, here.
constexpr std::string_view kHelpOptionNames[] = {"help", "h"};
constexpr std::string_view kVersionOptionNames[] = {"version", "v"};

[[noreturn]] void endProcess(int status) {
  std::exit(status);
}

void appendUnlessPresent(std::vector<OptionDescriptor>& options, const OptionDescriptor& option) {
  if (std::find(options.begin(), options.end(), option) == options.end()) {
    options.push_back(option);
  }
}

// Whether any of `names` reads true at this level or, first, at an enclosing one.
bool anyNameSet(const RunContext& context, std::span<const std::string_view> names) {
  // A boolean that nothing set reads false, its default; most command lines set no
  // global option at all, and then no name needs looking up.
  const std::vector<OptionEntry>& entries = context.optionSet.entries;
  if (std::all_of(entries.begin(), entries.end(), [](const OptionEntry& entry) {
        return entry.kind == OptionKind::kBoolean && !entry.given();
      })) {
    return false;
  }
  const std::vector<const OptionSet*> chain = context.optionSetChain();
  for (std::string_view name : names) {
    if (outerOptionBool(chain, name) || optionBool(context.optionSet, name)) {
      return true;
    }
  }
  return false;
}

}  // namespace

ExitFunction exitFunction = endProcess;
OutputStream* errorStream = &standardError();

std::vector<const OptionSet*> RunContext::optionSetChain() const {
  std::vector<const OptionSet*> chain;
  for (const RunContext* level = this; level != nullptr; level = level->parent) {
    chain.push_back(&level->optionSet);
  }
  return chain;
}

const OptionDescriptor& builtinHelpOption() {
  return kHelpOption;
}
const OptionDescriptor& builtinVersionOption() {
  return kVersionOption;
}

CommandDescriptor builtinHelpCommand() {
  return CommandDescriptor{
      .name = "help",
      .aliases = {"h"},
      .usage = "Shows a list of commands or help for one command",
      .argsUsage = "[command]",
      .action = helpTopicAction,
  };
}

std::vector<std::string_view> processArguments(int argc, const char* const* argv,
                                               std::string_view fallbackName) {
  std::vector<std::string_view> arguments;
  if (argc <= 0 || argv == nullptr) {
    arguments.push_back(fallbackName);
    return arguments;
  }
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int index = 0; index < argc; ++index) {
    arguments.emplace_back(argv[index]);
  }
  return arguments;
}

AppDescriptor newAppDescriptor(std::string_view invocationName) {
  AppDescriptor app;
  app.helpName = baseName(invocationName);
  app.defaultAction = helpTopicAction;
  app.output = &standardOutput();
  return app;
}

void completeDescriptor(AppDescriptor& app) {
  if (app.setUpDone) {
    return;
  }
  app.setUpDone = true;
  // At most two options and one command are appended: one allocation each, not a series.
  app.options.reserve(app.options.size() + 2);
  app.commands.reserve(app.commands.size() + 1);
  if (findCommand(app.commands, "help") == nullptr) {
    app.commands.push_back(builtinHelpCommand());
    appendUnlessPresent(app.options, kHelpOption);
  }
  for (CommandDescriptor& command : app.commands) {
    if (command.helpName.empty()) {
      // Sized once and filled in place: no growth checks between the pieces.
      std::string& helpName = command.helpName;
      helpName.resize(app.helpName.size() + 1 + command.name.size(), ' ');
      app.helpName.copy(helpName.data(), app.helpName.size());
      command.name.copy(helpName.data() + app.helpName.size() + 1, command.name.size());
    }
  }
  appendUnlessPresent(app.options, kVersionOption);
}

Result runApplication(AppDescriptor& app, std::span<const std::string_view> arguments) {
  completeDescriptor(app);
  RunContext context{app, nullptr, buildOptionSet(app.options), nullptr};
  const auto tokens = arguments.empty() ? arguments : arguments.subspan(1);
  Result parseResult = parseOptions(context.optionSet, tokens);
  Result normaliseResult = normaliseOptionForms(context.optionSet, app.options);

  if (normaliseResult) {
    writeJoined(*app.output, {normaliseResult->message, "\n"});
    showAppHelp(context);
    return normaliseResult;
  }
  if (parseResult) {
    writeJoined(*app.output, {"Incorrect Usage. ", parseResult->message, "\n\n"});
    showAppHelp(context);
    return parseResult;
  }

  if (anyNameSet(context, kHelpOptionNames)) {
    showAppHelp(context);
    return std::nullopt;
  }
  if (anyNameSet(context, kVersionOptionNames)) {
    showVersion(context);
    return std::nullopt;
  }

  if (hasPositionals(context.optionSet)) {
    if (const CommandDescriptor* command =
            findCommand(app.commands, firstPositional(context.optionSet))) {
      return runCommand(*command, context);
    }
  }
  Result result = invokeAction(app.defaultAction, context);
  applyExitStatus(result);
  return result;
}

Result invokeAction(const CommandAction& action, const RunContext& context) {
  return action ? action(context) : std::nullopt;
}

void applyExitStatus(const Result& result) {
  if (!isExitCodeError(result)) {
    return;
  }
  if (!result->message.empty()) {
    writeJoined(*errorStream, {result->message, "\n"});
  }
  exitFunction(result->exitStatus);
}

}  // namespace cmdline
