#include "cmdline/help_screens.h"

#include <cstdlib>
#include <optional>

#include "cmdline/column_aligner.h"
#include "cmdline/command_lookup.h"
#include "cmdline/option_lines.h"
#include "cmdline/run_context.h"
#include "cmdline/text.h"
#include "cmdline/messages.h"
#include "cmdline/text_buffer.h"

namespace cmdline {
namespace {

// A screen is composed whole, with a TAB between the two cells of each list line, then laid
// out and written by the column aligner. The TABs and line ends of the table's texts are
// found only when the table holds some. A refused write ends it; when the debug variable
// is set, the failure is reported once on the error stream.
void writeScreen(const Invocation& invocation, ScreenText& screen) {
  if (invocation.tableTextsHoldTabOrLineEnd) {
    screen.findMarks();
  }
  const std::optional<WriteError> failure = writeAligned(invocation.output, screen);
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

// A section's heading, after the empty line that ends the section before it.
void appendHeading(ScreenText& screen, std::string_view heading) {
  screen.endLine();
  screen.words(heading);
  screen.endLine();
}

void appendCommandLines(ScreenText& screen, const CommandList& commands) {
  for (const CommandDescriptor& command : commands) {
    screen.words("     ");
    screen.tableText(command.name);
    for (std::string_view alias : command.aliases) {
      screen.words(", ");
      screen.tableText(alias);
    }
    screen.endCell();
    screen.tableText(command.usage);
    screen.endLine();
  }
}

template <class Options>
void appendOptionLines(ScreenText& screen, const Options& options) {
  for (const OptionDescriptor& option : options) {
    screen.words("   ");
    appendOptionHelpLine(screen, option);
    screen.endLine();
  }
}

// The OPTIONS section of the command screens, closed by a line of three spaces.
template <class Options>
void appendOptionsSection(ScreenText& screen, const Options& options) {
  if (options.empty()) {
    return;
  }
  appendHeading(screen, "OPTIONS:");
  appendOptionLines(screen, options);
  screen.words("   ");
  screen.endLine();
}

void writeAppScreen(const Invocation& invocation) {
  const AppDescriptor& app = invocation.app;
  ScreenText screen;
  screen.words("NAME:");
  screen.endLine();
  screen.words("   ");
  screen.tableText(app.name);
  if (!app.usage.empty()) {
    screen.words(" - ");
    screen.tableText(app.usage);
  }
  screen.endLine();
  appendHeading(screen, "USAGE:");
  screen.words("   ");
  screen.append(invocation.helpName());
  screen.words(" ");
  appendAppSynopsis(screen, invocation.options, invocation.commands);
  screen.endLine();
  if (!app.version.empty()) {
    appendHeading(screen, "VERSION:");
    screen.words("   ");
    screen.tableText(app.version);
    screen.endLine();
  }
  if (!app.authors.empty()) {
    appendHeading(screen, app.authors.size() == 1 ? "AUTHOR:" : "AUTHORS:");
    for (const Author& author : app.authors) {
      screen.words("   ");
      screen.tableText(author.name);
      if (!author.email.empty()) {
        screen.words(" <");
        screen.tableText(author.email);
        screen.words(">");
      }
      screen.endLine();
    }
  }
  // Each section opens with an empty line, which also ends the list lines before it.
  if (!invocation.commands.empty()) {
    appendHeading(screen, "COMMANDS:");
    appendCommandLines(screen, invocation.commands);
  }
  if (!invocation.options.empty()) {
    appendHeading(screen, "GLOBAL OPTIONS:");
    appendOptionLines(screen, invocation.options);
  }
  if (!app.copyright.empty()) {
    appendHeading(screen, "COPYRIGHT:");
    screen.words("   ");
    screen.tableText(app.copyright);
    screen.endLine();
  }
  writeScreen(invocation, screen);
}

void writeCommandScreen(const Invocation& invocation, const CommandDescriptor& command) {
  const std::string_view helpName = invocation.helpName();
  ScreenText screen;
  screen.words("NAME:");
  screen.endLine();
  screen.words("   ");
  screen.append(helpName);
  screen.words(" ");
  screen.tableText(command.name);
  screen.words(" - ");
  screen.tableText(command.usage);
  screen.endLine();
  appendHeading(screen, "USAGE:");
  screen.words("   ");
  appendCommandUsageLine(screen, command, helpName);
  screen.endLine();
  appendOptionsSection(screen, command.options);
  writeScreen(invocation, screen);
}

void writeOverviewScreen(const Invocation& invocation) {
  const std::string_view helpName = invocation.helpName();
  ScreenText screen;
  screen.words("NAME:");
  screen.endLine();
  screen.words("   ");
  screen.append(helpName);
  screen.words(" - ");
  screen.tableText(invocation.app.usage);
  screen.endLine();
  appendHeading(screen, "USAGE:");
  screen.words("   ");
  screen.append(helpName);
  screen.words(" command");
  if (!invocation.options.empty()) {
    screen.words(" [command options]");
  }
  screen.words(" [arguments...]");
  screen.endLine();
  appendHeading(screen, "COMMANDS:");
  appendCommandLines(screen, invocation.commands);
  appendOptionsSection(screen, invocation.options);
  writeScreen(invocation, screen);
}

}  // namespace

void appendAppSynopsis(ScreenText& out, const OptionList& options, const CommandList& commands) {
  if (!options.empty()) {
    out.words("[global options] ");
  }
  if (!commands.empty()) {
    out.words("command [command options] ");
  }
  out.words("[arguments...]");
}

void appendCommandUsageLine(ScreenText& out, const CommandDescriptor& command,
                            std::string_view invocationName) {
  if (!command.usageText.empty()) {
    out.tableText(command.usageText);
    return;
  }
  out.append(invocationName);
  out.words(" ");
  out.tableText(command.name);
  if (!command.options.empty()) {
    out.words(" [command options]");
  }
  out.words(" ");
  if (command.argsUsage.empty()) {
    out.words("[arguments...]");
  } else {
    out.tableText(command.argsUsage);
  }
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
