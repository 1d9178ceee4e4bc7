#include "cmdline/help_command.h"

#include "cmdline/command_lookup.h"
#include "cmdline/help_screens.h"
#include "cmdline/option_set.h"
#include "cmdline/run_context.h"
#include "cmdline/text_buffer.h"

namespace cmdline {

Result helpTopicAction(const RunContext& context) {
  if (!hasPositionals(context.optionSet)) {
    return showAppHelp(context);
  }
  return showCommandHelp(context, firstPositional(context.optionSet));
}

Result showAppHelp(const RunContext& context) {
  TextBuffer screen;
  composeAppScreen(screen, context.invocation);
  writeScreen(context.invocation, screen.view());
  return std::nullopt;
}

void showCommandScreen(const RunContext& context, const CommandDescriptor& command) {
  TextBuffer screen;
  composeCommandScreen(screen, context.invocation, command);
  writeScreen(context.invocation, screen.view());
}

Result showCommandHelp(const RunContext& context, std::string_view topic) {
  const Invocation& invocation = context.invocation;
  // None for the empty topic, which asks for the overview.
  const CommandDescriptor* command = findCommand(invocation.application.commands, topic);
  if (command == nullptr && !topic.empty()) {
    return Error{ErrorKind::kNoHelpTopic, topic, {}, kExitUnknownHelpTopic};
  }
  TextBuffer screen;
  if (command == nullptr) {
    composeOverviewScreen(screen, invocation);
  } else {
    composeCommandScreen(screen, invocation, *command);
  }
  writeScreen(invocation, screen.view());
  return std::nullopt;
}

void showVersion(const RunContext& context) {
  TextBuffer line;
  composeVersionLine(line, context.invocation.application.table);
  context.output().write(line.view());
}

}  // namespace cmdline
