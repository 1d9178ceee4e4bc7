#include "cmdline/help_screens.h"

#include <cstdlib>
#include <initializer_list>
#include <optional>

#include "cmdline/column_aligner.h"
#include "cmdline/messages.h"
#include "cmdline/option_lines.h"
#include "cmdline/run_context.h"
#include "cmdline/text_buffer.h"

namespace cmdline {
namespace {

// The opening of every screen: the NAME section with its one line, joined from
// `namePieces`, and the USAGE heading and indentation, which the usage line follows.
void appendOpening(TextBuffer& screen, std::initializer_list<std::string_view> namePieces) {
  screen.append("NAME:\n   ");
  for (std::string_view piece : namePieces) {
    screen.append(piece);
  }
  screen.append("\n\nUSAGE:\n   ");
}

// A section's heading, after the empty line that ends the section before it.
void appendHeading(TextBuffer& screen, std::string_view heading) {
  screen.append("\n");
  screen.append(heading);
  screen.append("\n");
}

void appendCommandLines(TextBuffer& screen, const CommandList& commands) {
  for (const CommandDescriptor& command : commands) {
    screen.append("     ");
    screen.append(command.name);
    for (std::string_view alias : command.aliases) {
      screen.append(", ");
      screen.append(alias);
    }
    screen.append("\t");
    screen.append(command.usage);
    screen.append("\n");
  }
}

template <class Options>
void appendOptionLines(TextBuffer& screen, const Options& options) {
  for (const OptionDescriptor& option : options) {
    screen.append("   ");
    appendOptionHelpLine(screen, option);
    screen.append("\n");
  }
}

// The OPTIONS section of the command screens, closed by a line of three spaces.
template <class Options>
void appendOptionsSection(TextBuffer& screen, const Options& options) {
  if (options.empty()) {
    return;
  }
  appendHeading(screen, "OPTIONS:");
  appendOptionLines(screen, options);
  screen.append("   \n");
}

}  // namespace

void composeAppScreen(TextBuffer& screen, const Invocation& invocation) {
  const Application& application = invocation.application;
  const AppDescriptor& app = application.table;
  appendOpening(screen, {app.name, app.usage.empty() ? "" : " - ", app.usage});
  screen.append(invocation.helpName());
  screen.append(" ");
  appendAppSynopsis(screen, application.options, application.commands);
  screen.append("\n");
  if (!app.version.empty()) {
    appendHeading(screen, "VERSION:");
    screen.append("   ");
    screen.append(app.version);
    screen.append("\n");
  }
  if (!app.authors.empty()) {
    appendHeading(screen, app.authors.size() == 1 ? "AUTHOR:" : "AUTHORS:");
    for (const Author& author : app.authors) {
      screen.append("   ");
      screen.append(author.name);
      if (!author.email.empty()) {
        screen.append(" <");
        screen.append(author.email);
        screen.append(">");
      }
      screen.append("\n");
    }
  }
  // Each section opens with an empty line, which also ends the list lines before it.
  if (!application.commands.empty()) {
    appendHeading(screen, "COMMANDS:");
    appendCommandLines(screen, application.commands);
  }
  if (!application.options.empty()) {
    appendHeading(screen, "GLOBAL OPTIONS:");
    appendOptionLines(screen, application.options);
  }
  if (!app.copyright.empty()) {
    appendHeading(screen, "COPYRIGHT:");
    screen.append("   ");
    screen.append(app.copyright);
    screen.append("\n");
  }
}

void composeCommandScreen(TextBuffer& screen, const Invocation& invocation,
                          const CommandDescriptor& command) {
  const std::string_view helpName = invocation.helpName();
  appendOpening(screen, {helpName, " ", command.name, " - ", command.usage});
  appendCommandUsageLine(screen, command, helpName);
  screen.append("\n");
  appendOptionsSection(screen, command.options);
}

void composeOverviewScreen(TextBuffer& screen, const Invocation& invocation) {
  const Application& application = invocation.application;
  const std::string_view helpName = invocation.helpName();
  appendOpening(screen, {helpName, " - ", application.table.usage});
  screen.append(helpName);
  screen.append(" command");
  if (!application.options.empty()) {
    screen.append(" [command options]");
  }
  screen.append(" [arguments...]\n");
  appendHeading(screen, "COMMANDS:");
  appendCommandLines(screen, application.commands);
  appendOptionsSection(screen, application.options);
}

void composeVersionLine(TextBuffer& line, const AppDescriptor& app) {
  line.append(app.name);
  line.append(" version ");
  line.append(app.version);
  line.append("\n");
}

void writeScreen(const Invocation& invocation, std::string_view screen) {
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
  report.append("\n");
  invocation.errors.write(report.view());
}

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
  out.append(" ");
  out.append(command.name);
  if (!command.options.empty()) {
    out.append(" [command options]");
  }
  out.append(" ");
  out.append(command.argsUsage.empty() ? "[arguments...]" : command.argsUsage);
}

}  // namespace cmdline
