// The run sequence of one command line at the application level, and how the process ends.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "cmdline/descriptors.h"
#include "cmdline/errors.h"
#include "cmdline/option_set.h"
#include "cmdline/output_stream.h"

namespace cmdline {

// The state of one level of a run: the application level, or one command under it.
struct RunContext {
  const AppDescriptor& app;
  const CommandDescriptor* command;  // null at the application level
  OptionSet optionSet;
  const RunContext* parent;  // null at the application level

  // This level's option set, then those of the enclosing levels.
  std::vector<const OptionSet*> optionSetChain() const;
};

// Ends the process with a status. Replaceable, so that tests and fuzzers can stay alive;
// a replacement that returns lets the run go on returning its result.
using ExitFunction = void (*)(int status);
extern ExitFunction exitFunction;

// Where ExitCodeError messages and help-rendering failures go: standard error by default.
extern OutputStream* errorStream;

// The built-in help option, version option and help command.
const OptionDescriptor& builtinHelpOption();
const OptionDescriptor& builtinVersionOption();
CommandDescriptor builtinHelpCommand();

// The process argument vector as views. An empty vector (argc 0 through execve) becomes
// one holding only `fallbackName`, so a run always has an invocation name.
std::vector<std::string_view> processArguments(int argc, const char* const* argv,
                                               std::string_view fallbackName);

AppDescriptor newAppDescriptor(std::string_view invocationName);

// Adds the help command, the help and version options and the commands' help names, once.
void completeDescriptor(AppDescriptor& app);

// `arguments` is the whole argument vector, the invocation name first.
Result runApplication(AppDescriptor& app, std::span<const std::string_view> arguments);

Result invokeAction(const CommandAction& action, const RunContext& context);

// Writes an ExitCodeError's message and ends the process through exitFunction; does
// nothing for success or any other error.
void applyExitStatus(const Result& result);

}  // namespace cmdline
