#include "cmdline/help_screens.h"

#include <cstdlib>
#include <optional>

#include "cmdline/column_aligner.h"
#include "cmdline/command_lookup.h"
#include "cmdline/option_lines.h"
#include "cmdline/run_context.h"
#include "cmdline/text_buffer.h"

namespace cmdline {
namespace {

// Feeds a screen to the column aligner piece by piece. After a refused write the rest of
// the screen is dropped: one failure, one report.
class ScreenWriter {
 public:
  explicit ScreenWriter(const Invocation& invocation)
      : invocation_(invocation), aligner_(invocation.output) {}

  ScreenWriter& operator<<(std::string_view text) {
    if (!failure_) {
      failure_ = aligner_.write(text);
    }
    return *this;
  }

  // Every screen ends with a line without a TAB, so nothing is held at its end.
  void finish() {
    if (!failure_) {
      aligner_.flush();
      return;
    }
    const char* debug = std::getenv(kErrorDebugVariable);
    if (debug == nullptr || *debug == '\0') {
      return;
    }
    TextBuffer report;
    report.append("CLI TEMPLATE ERROR: ");
    appendWriteError(report, *failure_);
    report.push_back('\n');
    invocation_.errors.write(report.view());
  }

 private:
  const Invocation& invocation_;
  ColumnAligner aligner_;
  std::optional<WriteError> failure_;
};

void writeCommandLines(ScreenWriter& screen, const CommandList& commands) {
  for (const CommandDescriptor& command : commands) {
    screen << "     " << command.name;
    for (std::string_view alias : command.aliases) {
      screen << ", " << alias;
    }
    screen << "\t" << command.usage << "\n";
  }
}

template <class Options>
void writeOptionLines(ScreenWriter& screen, const Options& options) {
  for (const OptionDescriptor& option : options) {
    TextBuffer line;
    line.append("   ");
    appendOptionHelpLine(line, option);
    line.push_back('\n');
    screen << line.view();
  }
}

// The OPTIONS section of the command screens, closed by a line of three spaces.
template <class Options>
void writeOptionsSection(ScreenWriter& screen, const Options& options) {
  if (options.empty()) {
    return;
  }
  screen << "\nOPTIONS:\n";
  writeOptionLines(screen, options);
  screen << "   \n";
}

void writeAppScreen(const Invocation& invocation) {
  const AppDescriptor& app = invocation.app;
  ScreenWriter screen(invocation);
  screen << "NAME:\n   " << app.name;
  if (!app.usage.empty()) {
    screen << " - " << app.usage;
  }
  TextBuffer synopsis;
  appendAppSynopsis(synopsis, invocation.options, invocation.commands);
  screen << "\n\nUSAGE:\n   " << invocation.helpName << " " << synopsis.view() << "\n";
  if (!app.version.empty()) {
    screen << "\nVERSION:\n   " << app.version << "\n";
  }
  if (!app.authors.empty()) {
    screen << (app.authors.size() == 1 ? "\nAUTHOR:\n" : "\nAUTHORS:\n");
    for (const Author& author : app.authors) {
      screen << "   " << author.name;
      if (!author.email.empty()) {
        screen << " <" << author.email << ">";
      }
      screen << "\n";
    }
  }
  if (!invocation.commands.empty()) {
    screen << "\nCOMMANDS:\n";
    writeCommandLines(screen, invocation.commands);
  }
  if (!invocation.options.empty()) {
    screen << "\nGLOBAL OPTIONS:\n";
    writeOptionLines(screen, invocation.options);
  }
  if (!app.copyright.empty()) {
    screen << "\nCOPYRIGHT:\n   " << app.copyright << "\n";
  }
  screen.finish();
}

void writeCommandScreen(const Invocation& invocation, const CommandDescriptor& command) {
  ScreenWriter screen(invocation);
  screen << "NAME:\n   " << invocation.helpName << " " << command.name << " - " << command.usage
         << "\n\nUSAGE:\n   ";
  TextBuffer usageLine;
  appendCommandUsageLine(usageLine, command, invocation.helpName);
  screen << usageLine.view() << "\n";
  writeOptionsSection(screen, command.options);
  screen.finish();
}

void writeOverviewScreen(const Invocation& invocation) {
  const AppDescriptor& app = invocation.app;
  ScreenWriter screen(invocation);
  screen << "NAME:\n   " << invocation.helpName << " - " << app.usage << "\n\nUSAGE:\n   "
         << invocation.helpName << " command";
  if (!invocation.options.empty()) {
    screen << " [command options]";
  }
  screen << " [arguments...]\n\nCOMMANDS:\n";
  writeCommandLines(screen, invocation.commands);
  writeOptionsSection(screen, invocation.options);
  screen.finish();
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
