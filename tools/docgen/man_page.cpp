#include <cctype>
#include <string>

#include "cmdline/errors.h"
#include "cmdline/help_screens.h"
#include "documents.h"
#include "shell_quoting.h"

namespace docgen {
namespace {

// Exit statuses and the environment are the layer's, not the table's.

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string bold(std::string_view text) {
  return "\\fB" + roffText(text) + "\\fR";
}
std::string italic(std::string_view text) {
  return "\\fI" + roffText(text) + "\\fR";
}

// "--config value, -c value" with the names in bold and the placeholders in italics.
std::string optionNames(const OptionModel& option) {
  std::string out;
  for (const std::string& name : option.names) {
    if (!out.empty()) {
      out += ", ";
    }
    out += bold(dashedName(name));
    if (!option.placeholder.empty()) {
      out += ' ' + italic(option.placeholder);
    }
  }
  return out;
}

void appendOptionList(std::string& out, const std::vector<OptionModel>& options) {
  for (const OptionModel& option : options) {
    out += ".TP\n" + optionNames(option) + '\n';
    out += option.description.empty() ? "\\&" : roffText(oneLine(option.description));
    out += '\n';
  }
}

void appendCommand(std::string& out, const CommandModel& command) {
  std::string heading = command.name;
  for (const std::string& alias : command.aliases) {
    heading += ", " + alias;
  }
  out += ".SS \"" + roffText(oneLine(heading)) + "\"\n";
  if (!command.usage.empty()) {
    out += roffText(oneLine(command.usage)) + "\n.PP\n";
  }
  out += "Usage:\n" + bold(oneLine(command.usageLine)) + '\n';
  if (!command.options.empty()) {
    out += ".PP\nOptions:\n";
    appendOptionList(out, command.options);
  }
}

// Breaks text lines longer than kLineLimit bytes at single spaces, which roff reads as
// spaces again. Request lines stay whole.
constexpr std::size_t kLineLimit = 80;

void appendWrapped(std::string& out, std::string_view line) {
  while (line.size() > kLineLimit && line.front() != '.') {
    std::size_t cut = line.rfind(' ', kLineLimit);
    while (cut != std::string_view::npos && cut > 0 && line[cut - 1] == ' ') {
      cut = line.rfind(' ', cut - 1);
    }
    if (cut == std::string_view::npos || cut == 0) {
      cut = line.find(' ', kLineLimit);
      if (cut == std::string_view::npos) {
        break;
      }
    }
    out += line.substr(0, cut);
    out += '\n';
    line.remove_prefix(cut + 1);
    // The rest starts a new input line, where a space would break and a dot make a request.
    if (!line.empty() && (line.front() == ' ' || line.front() == '.')) {
      out += "\\&";
    }
  }
  out += line;
  out += '\n';
}

std::string wrapTextLines(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    appendWrapped(out, text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return out;
}

}  // namespace

std::string manPage(const AppModel& app, std::string_view date, std::span<const Example> examples) {
  const std::string name = roffText(app.name);
  std::string out = ".\\\" Generated from the program's command table by the build; do not edit.\n";
  out += ".TH \"" + roffText(oneLine(upperCase(app.name))) + "\" 1 \"" + oneLine(date) + "\" \"" +
         roffText(oneLine(app.name + " " + app.version)) + "\" \"User Commands\"\n";
  // The page is full of names and file names, which a hyphen would break in two.
  out += ".nh\n";
  // Read at any width: lines are left-aligned, not stretched to the margin, which a narrow
  // terminal's few words per line could not fill.
  out += ".ad l\n";

  out += ".SH NAME\n" + name;
  if (!app.usage.empty()) {
    out += " \\- " + roffText(oneLine(app.usage));
  }
  out += "\n.SH SYNOPSIS\n" + bold(app.name) + ' ' + roffText(app.synopsis) + '\n';

  out += ".SH DESCRIPTION\n" + bold(app.name) +
         " runs one of the commands below with the options and arguments that follow it.\n"
         "Global options come before the command, the command's options after it, where they "
         "may also follow its arguments.\n"
         "Only the first run of a command's options is read: once an argument has followed "
         "them, every later argument is taken as it is, even one that looks like an option.\n"
         ".PP\n"
         "One dash and two dashes are equivalent before any option name.\n"
         "An option that takes a value is given it after " +
         bold("=") +
         " or as the next argument.\n"
         "A boolean option is set by its name alone, or given a value such as " +
         bold("=false") + ".\n" + bold("--") +
         " ends the options; every argument after it is taken as it is.\n";

  out += ".SH COMMANDS\nEvery command also accepts " + optionNames(app.commandHelpOption) +
         ", which shows the command's help instead of running it.\n";
  for (const CommandModel& command : app.commands) {
    appendCommand(out, command);
  }

  if (!app.globalOptions.empty()) {
    out += ".SH GLOBAL OPTIONS\n";
    appendOptionList(out, app.globalOptions);
  }

  out += ".SH EXIT STATUS\n";
  for (const cmdline::ExitStatusMeaning& row : cmdline::kExitStatusMeanings) {
    out += ".TP\n.B " + std::to_string(row.status) + '\n' + roffText(row.meaning) + '\n';
  }

  out += ".SH ENVIRONMENT\n.TP\n" + bold(cmdline::kErrorDebugVariable) +
         "\nWhen set to a non-empty value, a failure to write a help screen is reported on "
         "standard error.\n";

  if (!examples.empty()) {
    out += ".SH EXAMPLES\n";
    for (const Example& example : examples) {
      out += ".TP\n" + bold(oneLine(app.name + " " + std::string(example.commandLine))) + '\n';
      out += example.description.empty() ? "\\&" : roffText(oneLine(example.description));
      out += '\n';
    }
  }

  if (!app.authors.empty()) {
    out += app.authors.size() == 1 ? ".SH AUTHOR\n" : ".SH AUTHORS\n";
    for (std::size_t index = 0; index < app.authors.size(); ++index) {
      out += (index == 0 ? "" : ".br\n") + roffText(oneLine(app.authors[index])) + '\n';
    }
  }
  if (!app.copyright.empty()) {
    out += ".SH COPYRIGHT\n" + roffText(oneLine(app.copyright)) + '\n';
  }

  // The shells whose completions the build writes with this page.
  out += ".SH SEE ALSO\n.BR bash (1),\n.BR fish (1),\n.BR zsh (1),\n.BR zshcompsys (1)\n";
  return wrapTextLines(out);
}

}  // namespace docgen
