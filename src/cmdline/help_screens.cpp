#include "cmdline/help_screens.h"

#include <cstdlib>
#include <optional>

#include "cmdline/column_aligner.h"
#include "cmdline/command_lookup.h"
#include "cmdline/option_lines.h"
#include "cmdline/run_context.h"
#include "cmdline/text.h"
#include "cmdline/text_buffer.h"

namespace cmdline {
namespace {

// A screen is composed whole, with a TAB between the two cells of each list line, then laid
// out and written by the column aligner. A refused write ends it; when the debug variable
// is set, the failure is reported once on the error stream.
void writeScreen(const Invocation& invocation, const TextBuffer& screen) {
  const std::optional<WriteError> failure = writeAligned(invocation.output, screen.view());
  if (!failure) {
    return;
  }
  const char* debug = std::getenv(kErrorDebugVariable);
  if (debug == nullptr || *debug == '\0') {
    return;
  }
  TextBuffer report;
  report.append("CLI TEMPLATE ERROR: ");
  appendWriteError(report, *failure);
  report.push_back('\n');
  invocation.errors.write(report.view());
}

void appendCommandLines(TextBuffer& screen, const CommandList& commands) {
  for (const CommandDescriptor& command : commands) {
    screen.append("     ");
    screen.append(command.name);
    for (std::string_view alias : command.aliases) {
      screen.append(", ");
      screen.append(alias);
    }
    screen.push_back('\t');
    screen.append(command.usage);
    screen.push_back('\n');
  }
}

template <class Options>
void appendOptionLines(TextBuffer& screen, const Options& options) {
  for (const OptionDescriptor& option : options) {
    screen.append("   ");
    appendOptionHelpLine(screen, option);
    screen.push_back('\n');
  }
}

// The OPTIONS section of the command screens, closed by a line of three spaces.
template <class Options>
void appendOptionsSection(TextBuffer& screen, const Options& options) {
  if (options.empty()) {
    return;
  }
  screen.append("\nOPTIONS:\n");
  appendOptionLines(screen, options);
  screen.append("   \n");
}

void writeAppScreen(const Invocation& invocation) {
  const AppDescriptor& app = invocation.app;
  TextBuffer screen;
  screen.append("NAME:\n   ");
  screen.append(app.name);
  if (!app.usage.empty()) {
    screen.append(" - ");
    screen.append(app.usage);
  }
  screen.append("\n\nUSAGE:\n   ");
  screen.append(invocation.helpName());
  screen.push_back(' ');
  appendAppSynopsis(screen, invocation.options, invocation.commands);
  screen.push_back('\n');
  if (!app.version.empty()) {
    screen.append("\nVERSION:\n   ");
    screen.append(app.version);
    screen.push_back('\n');
  }
  if (!app.authors.empty()) {
    screen.append(app.authors.size() == 1 ? "\nAUTHOR:\n" : "\nAUTHORS:\n");
    for (const Author& author : app.authors) {
      screen.append("   ");
      screen.append(author.name);
      if (!author.email.empty()) {
        screen.append(" <");
        screen.append(author.email);
        screen.push_back('>');
      }
      screen.push_back('\n');
    }
  }
  // Each section opens with an empty line, which also ends the list lines before it.
  if (!invocation.commands.empty()) {
    screen.append("\nCOMMANDS:\n");
    appendCommandLines(screen, invocation.commands);
  }
  if (!invocation.options.empty()) {
    screen.append("\nGLOBAL OPTIONS:\n");
    appendOptionLines(screen, invocation.options);
  }
  if (!app.copyright.empty()) {
    screen.append("\nCOPYRIGHT:\n   ");
    screen.append(app.copyright);
    screen.push_back('\n');
  }
  writeScreen(invocation, screen);
}

void writeCommandScreen(const Invocation& invocation, const CommandDescriptor& command) {
  const std::string_view helpName = invocation.helpName();
  TextBuffer screen;
  screen.append("NAME:\n   ");
  screen.append(helpName);
  screen.push_back(' ');
  screen.append(command.name);
  screen.append(" - ");
  screen.append(command.usage);
  screen.append("\n\nUSAGE:\n   ");
  appendCommandUsageLine(screen, command, helpName);
  screen.push_back('\n');
  appendOptionsSection(screen, command.options);
  writeScreen(invocation, screen);
}

void writeOverviewScreen(const Invocation& invocation) {
  const std::string_view helpName = invocation.helpName();
  TextBuffer screen;
  screen.append("NAME:\n   ");
  screen.append(helpName);
  screen.append(" - ");
  screen.append(invocation.app.usage);
  screen.append("\n\nUSAGE:\n   ");
  screen.append(helpName);
  screen.append(" command");
  if (!invocation.options.empty()) {
    screen.append(" [command options]");
  }
  screen.append(" [arguments...]\n\nCOMMANDS:\n");
  appendCommandLines(screen, invocation.commands);
  appendOptionsSection(screen, invocation.options);
  writeScreen(invocation, screen);
}

}  // namespace

void appendAppSynopsis(TextBuffer& out, const OptionList& options, const CommandList& commands) {
  if (!options.empty()) {
    out.append("[global options] ");
  }
  if (!commands.empty()) {
    out.append("command [command options] ");
  }
  out.append("[arguments...]");
}

void appendCommandUsageLine(TextBuffer& out, const CommandDescriptor& command,
                            std::string_view invocationName) {
  if (!command.usageText.empty()) {
    out.append(command.usageText);
    return;
  }
  out.append(invocationName);
  out.push_back(' ');
  out.append(command.name);
  if (!command.options.empty()) {
    out.append(" [command options]");
  }
  out.push_back(' ');
  out.append(command.argsUsage.empty() ? "[arguments...]" : command.argsUsage);
}

Result showAppHelp(const RunContext& context) {
  writeAppScreen(context.invocation);
  return std::nullopt;
}

void showCommandScreen(const RunContext& context, const CommandDescriptor& command) {
  writeCommandScreen(context.invocation, command);
}

Result showCommandHelp(const RunContext& context, std::string_view topic) {
  const Invocation& invocation = context.invocation;
  if (topic.empty()) {
    writeOverviewScreen(invocation);
    return std::nullopt;
  }
  if (const CommandDescriptor* command = findCommand(invocation.commands, topic)) {
    writeCommandScreen(invocation, *command);
    return std::nullopt;
  }
  return Error{ErrorKind::kNoHelpTopic, topic, {}, kExitUnknownHelpTopic};
}

}  // namespace cmdline
