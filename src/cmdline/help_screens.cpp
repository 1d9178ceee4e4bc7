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

// Builds a screen as one text, with a TAB between the cells of a list line, and writes it
// through a column aligner, which writes it out in pieces as its lines complete. After a
// refused write the rest of the screen is dropped: one failure, one report.
class ScreenWriter {
 public:
  explicit ScreenWriter(const Invocation& invocation) : invocation_(invocation) {}

  ScreenWriter& operator<<(std::string_view text) {
    text_.append(text.data(), text.size());
    return *this;
  }

  // The text `append` adds to a TextBuffer.
  template <class Append>
  ScreenWriter& compose(const Append& append) {
    TextBuffer piece;
    append(piece);
    return *this << piece.view();
  }

  // Every screen ends with a line without a TAB, so nothing is held at its end.
  void finish() {
    ColumnAligner aligner(invocation_.output);
    std::optional<WriteError> failure = aligner.write(std::string_view(text_.data(), text_.size()));
    if (!failure) {
      aligner.flush();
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
    invocation_.errors.write(report.view());
  }

 private:
  const Invocation& invocation_;
  ScreenText text_;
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
    screen << "   ";
    screen.compose([&option](TextBuffer& line) { appendOptionHelpLine(line, option); });
    screen << "\n";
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
  screen << "\n\nUSAGE:\n   " << invocation.helpName << " ";
  screen.compose([&invocation](TextBuffer& line) {
    appendAppSynopsis(line, invocation.options, invocation.commands);
  });
  screen << "\n";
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
  screen.compose([&command, &invocation](TextBuffer& line) {
    appendCommandUsageLine(line, command, invocation.helpName);
  });
  screen << "\n";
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
