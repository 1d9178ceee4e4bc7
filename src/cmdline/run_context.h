// What the levels of one run see: the invocation they share and the state of each level.
#pragma once

#include <string_view>

#include "cmdline/application.h"
#include "cmdline/arguments.h"
#include "cmdline/descriptors.h"
#include "cmdline/errors.h"
#include "cmdline/option_set.h"
#include "cmdline/output_stream.h"

namespace cmdline {

// One start of the program: the table as served, the name the program was invoked under,
// and the streams the run writes to.
struct Invocation {
  const Application& application;
  // As the process was started; help screens show its base name (helpName()).
  std::string_view invocationName;
  OutputStream& output;  // help screens, the version line, usage errors, actions' output
  OutputStream& errors;  // ExitCodeError messages and help-rendering failures

  // The invocation name's base name, shown in usage lines; only help screens need it.
  std::string_view helpName() const { return baseName(invocationName); }
};

// The state of one level of a run: the application level, or one command under it.
struct RunContext {
  const Invocation& invocation;
  const CommandDescriptor* command;  // null at the application level
  const OptionSet& optionSet;
  const RunContext* parent;  // null at the application level

  OutputStream& output() const { return invocation.output; }
};

// Writes `prefix`, the error's message and `suffix` in one piece, so they stay together.
void writeErrorLine(OutputStream& output, std::string_view prefix, const Error& error,
                    std::string_view suffix);

// Calls `action` with the level's context and returns its result; a null action succeeds.
Result invokeAction(CommandAction action, const RunContext& context);

// The exit handling of an action's result: writes an ExitCodeError's message and a line end
// to the error stream; nothing for success or any other error. The run then returns the
// result, and exitStatusFor, the one place that decides it, gives the exit status.
void applyExitStatus(const Result& result, OutputStream& errors);

}  // namespace cmdline
