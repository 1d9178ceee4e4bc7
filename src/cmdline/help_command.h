// The built-in help command: its action, the help topic's lookup with its error, and how a
// run shows each help screen and the version line; and the table as a run serves it, with
// that command beside the table's own.
#pragma once

#include <string_view>

#include "cmdline/application.h"
#include "cmdline/descriptors.h"
#include "cmdline/errors.h"

namespace cmdline {

struct RunContext;

// The help command's action, also the application's default one: no positional argument,
// the application help screen; otherwise the first one is a help topic (showCommandHelp).
Result helpTopicAction(const RunContext& context);

// The built-in help command as a run serves it: its texts (application.h) and its action.
inline constexpr CommandDescriptor kHelpCommand = [] {
  CommandDescriptor command = kHelpCommandTexts;
  command.action = helpTopicAction;
  return command;
}();

// The table as a run serves it, the built-in help command above beside the table's own.
constexpr Application servedApplication(const AppDescriptor& table) {
  return Application(table, kHelpCommand);
}

// The screens, each composed (help_screens.h) and written with writeScreen, which handles
// a refused write: no show function fails for one. Each holds the text it shows in its own
// frame, which is on the stack only while it shows it: no show function calls another.

// Always succeeds.
Result showAppHelp(const RunContext& context);

// The help screen of `command`, an entry of the table as served.
void showCommandScreen(const RunContext& context, const CommandDescriptor& command);

// Empty topic: the command overview screen. A command's name or alias: that command's
// screen. Anything else: an ExitCodeError with status 3, and nothing written.
Result showCommandHelp(const RunContext& context, std::string_view topic);

// The version line on the run's output; a failed write is not reported: the run ends the
// same either way.
void showVersion(const RunContext& context);

}  // namespace cmdline
