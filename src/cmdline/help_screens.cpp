#include "cmdline/help_screens.h"

#include <cstdlib>

#include "cmdline/column_aligner.h"
#include "cmdline/dispatch.h"
#include "cmdline/option_lines.h"
#include "cmdline/run.h"

namespace cmdline {
namespace {

void appendCommandLines(std::string& screen, const AppDescriptor& app) {
  for (const CommandDescriptor& command : app.commands) {
    screen += "     ";
    screen += command.name;
    for (std::string_view alias : command.aliases) {
      screen += ", ";
      screen += alias;
    }
    screen += '\t';
    screen += command.usage;
    screen += '\n';
  }
}

void appendOptionLines(std::string& screen, std::span<const OptionDescriptor> options) {
  for (const OptionDescriptor& option : options) {
    screen += "   ";
    screen += optionHelpLine(option);
    screen += '\n';
  }
}

// The OPTIONS section of the command screens, closed by a line of three spaces.
void appendOptionsSection(std::string& screen, std::span<const OptionDescriptor> options) {
  if (options.empty()) {
    return;
  }
  screen += "\nOPTIONS:\n";
  appendOptionLines(screen, options);
  screen += "   \n";
}

void appendNameSection(std::string& screen, std::string_view name, std::string_view usage) {
  screen += "NAME:\n   ";
  screen += name;
  screen += " - ";
  screen += usage;
  screen += "\n\nUSAGE:\n   ";
}

std::string appHelpScreen(const AppDescriptor& app) {
  std::string screen;
  screen.reserve(1024);
  screen += "NAME:\n   ";
  screen += app.name;
  if (!app.usage.empty()) {
    screen += " - ";
    screen += app.usage;
  }
  screen += "\n\nUSAGE:\n   ";
  screen += app.helpName;
  if (!app.options.empty()) {
    screen += " [global options]";
  }
  if (!app.commands.empty()) {
    screen += " command [command options]";
  }
  screen += " [arguments...]\n";
  if (!app.version.empty()) {
    screen += "\nVERSION:\n   ";
    screen += app.version;
    screen += '\n';
  }
  if (!app.authors.empty()) {
    screen += app.authors.size() == 1 ? "\nAUTHOR:\n" : "\nAUTHORS:\n";
    for (const Author& author : app.authors) {
      screen += "   ";
      screen += author.name;
      if (!author.email.empty()) {
        screen += " <";
        screen += author.email;
        screen += '>';
      }
      screen += '\n';
    }
  }
  if (!app.commands.empty()) {
    screen += "\nCOMMANDS:\n";
    appendCommandLines(screen, app);
  }
  if (!app.options.empty()) {
    screen += "\nGLOBAL OPTIONS:\n";
    appendOptionLines(screen, app.options);
  }
  if (!app.copyright.empty()) {
    screen += "\nCOPYRIGHT:\n   ";
    screen += app.copyright;
    screen += '\n';
  }
  return screen;
}

std::string commandHelpScreen(const CommandDescriptor& command) {
  std::string screen;
  screen.reserve(1024);
  appendNameSection(screen, command.helpName, command.usage);
  if (!command.usageText.empty()) {
    screen += command.usageText;
  } else {
    screen += command.helpName;
    if (!command.options.empty()) {
      screen += " [command options]";
    }
    screen += ' ';
    screen += command.argsUsage.empty() ? "[arguments...]" : command.argsUsage;
  }
  screen += '\n';
  appendOptionsSection(screen, command.options);
  return screen;
}

std::string commandOverviewScreen(const AppDescriptor& app) {
  std::string screen;
  screen.reserve(1024);
  appendNameSection(screen, app.helpName, app.usage);
  screen += app.helpName;
  screen += " command";
  if (!app.options.empty()) {
    screen += " [command options]";
  }
  screen += " [arguments...]\n\nCOMMANDS:\n";
  appendCommandLines(screen, app);
  appendOptionsSection(screen, app.options);
  return screen;
}

void reportRenderFailure(const WriteError& error) {
  const char* debug = std::getenv("CLI_TEMPLATE_ERROR_DEBUG");
  if (debug == nullptr || *debug == '\0') {
    return;
  }
  writeJoined(*errorStream, {"CLI TEMPLATE ERROR: ", describeWriteError(error), "\n"});
}

}  // namespace

void renderHelpScreen(OutputStream& output, std::string_view screenText) {
  ColumnAligner aligner(output);
  if (std::optional<WriteError> error = aligner.write(screenText)) {
    reportRenderFailure(*error);
    return;
  }
  aligner.flush();  // every screen ends with a line without a TAB, so nothing is held here
}

Result showAppHelp(const RunContext& context) {
  renderHelpScreen(*context.app.output, appHelpScreen(context.app));
  return std::nullopt;
}

Result showCommandHelp(const RunContext& context, std::string_view topic) {
  const AppDescriptor& app = context.app;
  if (topic.empty()) {
    renderHelpScreen(*app.output, commandOverviewScreen(app));
    return std::nullopt;
  }
  if (const CommandDescriptor* command = findCommand(app.commands, topic)) {
    renderHelpScreen(*app.output, commandHelpScreen(*command));
    return std::nullopt;
  }
  std::string message = "No help topic for '";
  message += topic;
  message += '\'';
  return exitCodeError(std::move(message), kExitUnknownHelpTopic);
}

}  // namespace cmdline
