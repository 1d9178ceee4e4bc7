#include "cmdline/help_screens.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "cmdline/column_aligner.h"
#include "cmdline/command_lookup.h"
#include "cmdline/option_lines.h"
#include "cmdline/run_context.h"
#include "cmdline/text.h"
#include "cmdline/text_buffer.h"

namespace cmdline {
namespace {

// Writes a screen line by line, with a TAB between the two cells of a list line, as the
// column aligner takes it. When neither the table's texts (Application::plainTexts) nor the
// help name hold a TAB or line end, its lines and cells are the ones written here, so it is
// laid out as it is written: a list line is padded to its block's width, known beforehand, and
// each line without a TAB ends a write of itself and the list lines held before it, just
// as the aligner writes. Otherwise the whole text goes through the aligner. After a refused
// write the rest of the screen is dropped: one failure, one report.
class ScreenWriter {
 public:
  explicit ScreenWriter(const Invocation& invocation)
      : invocation_(invocation),
        helpName_(invocation.helpName()),
        laidOut_(invocation.plainTexts && invocation.layOutPlainScreens &&
                 !holdsTabOrLineEnd(helpName_)) {}

  std::string_view helpName() const { return helpName_; }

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

  // Ends a line without a TAB, which writes it with the list lines held before it.
  void endLine() {
    text_.push_back('\n');
    if (laidOut_) {
      writeHeld();
    }
    lineStart_ = text_.size();
  }

  // The bytes of the current line so far.
  std::size_t lineLength() const { return text_.size() - lineStart_; }

  // Ends the first cell, `cellWidth` characters wide, of a list line whose block is
  // `blockWidth` wide; the line's last cell follows, then endListLine.
  void endCell(std::size_t cellWidth, std::size_t blockWidth) {
    if (!laidOut_) {
      text_.push_back('\t');
      return;
    }
    const std::size_t padding = blockWidth - cellWidth;
    std::memset(text_.extend(padding), ' ', padding);
  }

  // Ends a list line, which is held until a line without a TAB ends.
  void endListLine() {
    text_.push_back('\n');
    lineStart_ = text_.size();
  }

  // Every screen ends with a line without a TAB, so nothing is held at its end.
  void finish() {
    if (laidOut_) {
      // Lines still held when the screen ends go out without a report, as the aligner's.
      if (!failure_ && !text_.empty()) {
        invocation_.output.write(std::string_view(text_.data(), text_.size()));
      }
    } else {
      ColumnAligner aligner(invocation_.output);
      failure_ = aligner.write(std::string_view(text_.data(), text_.size()));
      if (!failure_) {
        aligner.flush();
      }
    }
    report();
  }

 private:
  void writeHeld() {
    if (!failure_) {
      failure_ = invocation_.output.write(std::string_view(text_.data(), text_.size()));
    }
    text_.clear();
  }

  void report() const {
    if (!failure_) {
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

  const Invocation& invocation_;
  const std::string_view helpName_;
  const bool laidOut_;
  std::size_t lineStart_ = 0;
  ScreenText text_;
  std::optional<WriteError> failure_;
};

void writeCommandLines(ScreenWriter& screen, const Invocation& invocation) {
  const std::size_t blockWidth = invocation.commandsBlockWidth;
  for (const CommandDescriptor& command : invocation.commands) {
    screen << "     " << command.name;
    for (std::string_view alias : command.aliases) {
      screen << ", " << alias;
    }
    screen.endCell(invocation.asciiCommandNames ? screen.lineLength() : commandCellWidth(command),
                   blockWidth);
    screen << command.usage;
    screen.endListLine();
  }
}

template <class Options>
void writeOptionLines(ScreenWriter& screen, const Options& options) {
  std::size_t blockWidth = 0;
  for (const OptionDescriptor& option : options) {
    blockWidth = std::max(blockWidth, 3 + option.namesPartWidth() + kColumnPadding);
  }
  for (const OptionDescriptor& option : options) {
    screen << "   ";
    screen.compose([&option](TextBuffer& names) { appendOptionNamesPart(names, option); });
    screen.endCell(3 + option.namesPartWidth(), blockWidth);
    screen.compose([&option](TextBuffer& usage) { appendOptionUsagePart(usage, option); });
    screen.endListLine();
  }
}

// The OPTIONS section of the command screens, closed by a line of three spaces.
template <class Options>
void writeOptionsSection(ScreenWriter& screen, const Options& options) {
  if (options.empty()) {
    return;
  }
  screen.endLine();
  screen << "OPTIONS:";
  screen.endLine();
  writeOptionLines(screen, options);
  screen << "   ";
  screen.endLine();
}

void writeAppScreen(const Invocation& invocation) {
  const AppDescriptor& app = invocation.app;
  ScreenWriter screen(invocation);
  screen << "NAME:";
  screen.endLine();
  screen << "   " << app.name;
  if (!app.usage.empty()) {
    screen << " - " << app.usage;
  }
  screen.endLine();
  screen.endLine();
  screen << "USAGE:";
  screen.endLine();
  screen << "   " << screen.helpName() << " ";
  screen.compose([&invocation](TextBuffer& line) {
    appendAppSynopsis(line, invocation.options, invocation.commands);
  });
  screen.endLine();
  if (!app.version.empty()) {
    screen.endLine();
    screen << "VERSION:";
    screen.endLine();
    screen << "   " << app.version;
    screen.endLine();
  }
  if (!app.authors.empty()) {
    screen.endLine();
    screen << (app.authors.size() == 1 ? "AUTHOR:" : "AUTHORS:");
    screen.endLine();
    for (const Author& author : app.authors) {
      screen << "   " << author.name;
      if (!author.email.empty()) {
        screen << " <" << author.email << ">";
      }
      screen.endLine();
    }
  }
  // Each section opens with an empty line, which also ends the list lines before it.
  if (!invocation.commands.empty()) {
    screen.endLine();
    screen << "COMMANDS:";
    screen.endLine();
    writeCommandLines(screen, invocation);
  }
  if (!invocation.options.empty()) {
    screen.endLine();
    screen << "GLOBAL OPTIONS:";
    screen.endLine();
    writeOptionLines(screen, invocation.options);
  }
  if (!app.copyright.empty()) {
    screen.endLine();
    screen << "COPYRIGHT:";
    screen.endLine();
    screen << "   " << app.copyright;
    screen.endLine();
  }
  screen.finish();
}

void writeCommandScreen(const Invocation& invocation, const CommandDescriptor& command) {
  ScreenWriter screen(invocation);
  screen << "NAME:";
  screen.endLine();
  screen << "   " << screen.helpName() << " " << command.name << " - " << command.usage;
  screen.endLine();
  screen.endLine();
  screen << "USAGE:";
  screen.endLine();
  screen << "   ";
  screen.compose([&command, &screen](TextBuffer& line) {
    appendCommandUsageLine(line, command, screen.helpName());
  });
  screen.endLine();
  writeOptionsSection(screen, command.options);
  screen.finish();
}

void writeOverviewScreen(const Invocation& invocation) {
  const AppDescriptor& app = invocation.app;
  ScreenWriter screen(invocation);
  screen << "NAME:";
  screen.endLine();
  screen << "   " << screen.helpName() << " - " << app.usage;
  screen.endLine();
  screen.endLine();
  screen << "USAGE:";
  screen.endLine();
  screen << "   " << screen.helpName() << " command";
  if (!invocation.options.empty()) {
    screen << " [command options]";
  }
  screen << " [arguments...]";
  screen.endLine();
  screen.endLine();
  screen << "COMMANDS:";
  screen.endLine();
  writeCommandLines(screen, invocation);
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
