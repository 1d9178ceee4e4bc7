// The completion scripts checked against the layer itself. For command lines from a table
// of tricky cases and from a fixed-seed random walk over each table's words, the layer's
// own parsing and reordering say where the word being completed lands and which options
// may still follow there; the real shell, running the generated script, must propose
// exactly the words that follow from that.
//   completion_crosscheck SHELL GENERATED-DIR HOSTILE-DIR DRIVER-DIR
// SHELL is bash, zsh or fish; DRIVER-DIR holds completion_crosscheck.SHELL, which runs
// the shell's completion over many command lines in one process.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_table.h"
#include "cmdline/application.h"
#include "cmdline/dispatch.h"
#include "cmdline/help_command.h"
#include "cmdline/option_set.h"
#include "hostile_table.h"
#include "shell_quoting.h"

namespace {

using Words = std::set<std::string>;

// What the value proposals are drawn from: the directory the shells complete in.
constexpr std::string_view kFixtureFiles[] = {"brickwise.toml", "notes.txt", "a:b.toml"};
constexpr std::string_view kFixtureDirectories[] = {"out", "src"};

// An option that no table names: put where the word being completed stands, it shows
// where the layer would read an option typed there.
constexpr char kProbeOption[] = "--\x1f";

// How the layer reads the last of a command line's tokens.
enum class Place {
  kOption,    // as an option, or where an option would be read
  kValue,     // as the value of an option
  kArgument,  // as a positional argument
  kNothing,   // as an argument of a command word that names no command
};

struct Landing {
  // A usage error comes from a token before the last one.
  bool refused = false;
  Place place = Place::kNothing;
  // The level that reads the token: null for the application level.
  const cmdline::CommandDescriptor* command = nullptr;
  cmdline::OptionList options{std::span<const cmdline::OptionDescriptor>()};
  // For each option of that level, which of its names were typed (OptionValue::typedNames).
  std::vector<std::uint8_t> typedNames;
  // Two names of one option were typed at some level: the command line is refused.
  bool twoForms = false;
  std::size_t option = 0;      // kValue: the option, by index in `options`
  std::size_t valueStart = 0;  // kValue: where the value begins in the token
  std::size_t position = 0;    // kArgument: among the level's positional arguments
};

// Records a level's reading of the tokens; true when the last token was read there, false
// when it is one of the level's positional arguments.
bool readAtLevel(Landing& landing, cmdline::OptionSet& set, const cmdline::Result& result,
                 const char* last) {
  const char* const end = last + std::string_view(last).size();
  const auto inToken = [&](std::string_view text) {
    return !std::less<>()(text.data(), last) && !std::less<>()(end, text.data());
  };
  landing.options = set.options();
  landing.typedNames.clear();
  for (std::size_t option = 0; option < set.options().size(); ++option) {
    landing.typedNames.push_back(set.value(option).typedNames);
  }
  landing.twoForms = landing.twoForms || cmdline::normaliseOptionForms(set).has_value();
  if (result) {
    landing.refused = !inToken(result->subject) && !inToken(result->detail);
    landing.place = Place::kOption;
    return true;
  }
  for (std::size_t option = 0; option < set.options().size(); ++option) {
    const char* const text = set.value(option).typedText;
    if (text != nullptr && inToken(text)) {
      landing.place = Place::kValue;
      landing.option = option;
      landing.valueStart = static_cast<std::size_t>(text - last);
      return true;
    }
  }
  const cmdline::Tokens positionals = set.positionals();
  const auto found = std::find(positionals.begin(), positionals.end(), last);
  if (found == positionals.end()) {
    landing.place = Place::kOption;  // read as an option with its value attached
    return true;
  }
  landing.place = Place::kArgument;
  landing.position = static_cast<std::size_t>(found - positionals.begin());
  return false;
}

// Runs the layer's reading of a command line, the program name left out, up to its last
// token: the application level, then the command's level with its arguments reordered.
Landing land(const cmdline::Application& app, const std::vector<const char*>& tokens) {
  Landing landing;
  const char* const last = tokens.back();
  cmdline::OptionSet appSet = cmdline::buildOptionSet(app.options);
  const cmdline::Result appResult = cmdline::parseOptions(appSet, tokens);
  if (readAtLevel(landing, appSet, appResult, last) || landing.position == 0) {
    return landing;  // an option or value of the application, or the command word
  }
  landing.command = cmdline::findCommand(app.commands, cmdline::firstPositional(appSet));
  if (landing.command == nullptr) {
    landing.place = Place::kNothing;
    return landing;
  }
  const cmdline::ReorderedTokens arguments =
      cmdline::reorderCommandArguments(cmdline::positionalTail(appSet));
  cmdline::OptionSet commandSet =
      cmdline::buildOptionSet(cmdline::commandOptions(*landing.command));
  const cmdline::Result commandResult = cmdline::parseOptions(commandSet, arguments.tokens());
  readAtLevel(landing, commandSet, commandResult, last);
  return landing;
}

void addMatching(Words& out, std::string_view prefix, std::string_view word,
                 std::string_view typedBefore = {}) {
  if (word.starts_with(prefix)) {
    out.insert(std::string(typedBefore) + std::string(word));
  }
}

// The options the level may still take, as words that begin with `current`: no other name
// of an option already typed at the level. After one dash (but not a lone one) long names
// are proposed with one dash, as they were begun.
Words optionWords(const Landing& landing, std::string_view current) {
  const bool oneDash = current.size() >= 2 && current[1] != '-';
  Words out;
  for (std::size_t option = 0; option < landing.options.size(); ++option) {
    const cmdline::OptionNames& names = landing.options[option].names;
    for (std::size_t name = 0; name < names.size(); ++name) {
      if ((landing.typedNames[option] & ~(1U << name)) != 0) {
        continue;
      }
      const cmdline::DashedName dashed = cmdline::dashedName(names[name]);
      addMatching(out, current,
                  std::string(oneDash ? "-" : dashed.dashes) + std::string(dashed.name));
    }
  }
  return out;
}

// Files and directories for a value that names a file, directories for one that names a
// directory, nothing for any other value.
Words valueWords(cmdline::ValueKind kind, std::string_view typedBefore, std::string_view value) {
  Words out;
  if (kind == cmdline::ValueKind::kFile) {
    for (std::string_view file : kFixtureFiles) {
      addMatching(out, value, file, typedBefore);
    }
  }
  if (kind != cmdline::ValueKind::kText) {
    for (std::string_view directory : kFixtureDirectories) {
      addMatching(out, value, directory, typedBefore);
    }
  }
  return out;
}

struct Expected {
  Words words;
  Place place = Place::kNothing;
};

// What completing `current` after `before` (the program name first) should propose, or
// nothing when the layer refuses a word before it (any proposal would do there).
std::optional<Expected> expectedWords(const cmdline::Application& app,
                                      const std::vector<std::string>& before,
                                      const std::string& current) {
  std::vector<const char*> tokens;
  for (std::size_t index = 1; index < before.size(); ++index) {
    tokens.push_back(before[index].c_str());
  }
  tokens.push_back(kProbeOption);
  const Landing probed = land(app, tokens);
  if (probed.refused || probed.twoForms) {
    return std::nullopt;
  }
  // A word that begins with a dash may become any option: the probe stands for it, unless
  // a name and "=" are typed already.
  const bool optionLike = current.starts_with('-');
  const bool attached = optionLike && current.find('=', 2) != std::string::npos;
  Landing landing = probed;
  if (!optionLike || attached) {
    tokens.back() = current.c_str();
    landing = land(app, tokens);
  }
  Expected expected;
  expected.place = landing.place;
  Words& out = expected.words;
  switch (landing.place) {
    case Place::kOption:
      if (!attached) {
        out = optionWords(landing, current);
      }
      break;
    case Place::kValue:
      // The word itself may give a second name of the option: nothing is meant then.
      if (!landing.twoForms) {
        out = valueWords(landing.options[landing.option].valueKind,
                         std::string_view(current).substr(0, landing.valueStart),
                         std::string_view(current).substr(landing.valueStart));
      }
      break;
    case Place::kArgument:
      if (landing.command == nullptr) {
        for (const cmdline::CommandDescriptor& command : app.commands) {
          addMatching(out, current, command.name);
          for (std::string_view alias : command.aliases) {
            addMatching(out, current, alias);
          }
        }
      } else if (landing.command == &cmdline::kHelpCommand && landing.position == 0) {
        for (const cmdline::CommandDescriptor& command : app.commands) {
          addMatching(out, current, command.name);
        }
      }
      break;
    case Place::kNothing:
      break;
  }
  return expected;
}

struct CommandLine {
  // The program name and the words before the cursor, and the word being completed (the
  // cursor at its end), as the program is given them.
  std::vector<std::string> before;
  std::string current;
  // All of them as typed, with their quotes: empty when that is how they are given.
  std::vector<std::string> typed;
  Expected expected;
};

struct Subject {
  const cmdline::Application& app;
  std::string_view program;
};

// Words that every shell reads as they are typed, which the random lines are made of.
bool plainWord(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
  });
}

// Random command lines over a table's words: global options, a command word, then the
// command's options (each name with one dash or two, values apart or attached), arguments,
// "-" and "--" in any order, and a word being completed that begins any of them.
class RandomLines {
 public:
  RandomLines(const Subject& subject, std::uint32_t seed) : subject_(subject), random_(seed) {}

  CommandLine next() {
    CommandLine line;
    line.before.emplace_back(subject_.program);
    for (std::size_t count = pick(3); count > 0; --count) {
      addOption(line.before, subject_.app.options);
    }
    const cmdline::CommandDescriptor* command = nullptr;
    if (pick(10) != 0) {
      command = &pickCommand();
      line.before.push_back(pickCommandWord(*command));
    }
    const cmdline::OptionList options =
        command != nullptr ? cmdline::commandOptions(*command) : subject_.app.options;
    for (std::size_t count = pick(6); count > 0; --count) {
      switch (pick(4)) {
        case 0:
        case 1:
          addOption(line.before, options);
          break;
        case 2:
          line.before.emplace_back(pickOf(kArguments));
          break;
        default:
          line.before.emplace_back(pick(2) == 0 ? "-" : "--");
      }
    }
    line.current = currentWord(options);
    return line;
  }

 private:
  static constexpr std::string_view kArguments[] = {"tmpl", "x", "key=value", "notes.txt", "b"};
  static constexpr std::string_view kValues[] = {"x", "out", "brickwise.toml", "-", "-x", "1"};

  std::size_t pick(std::size_t count) { return random_() % count; }
  template <class List>
  std::string_view pickOf(const List& list) {
    return std::data(list)[pick(std::size(list))];
  }

  const cmdline::CommandDescriptor& pickCommand() {
    const cmdline::CommandList& commands = subject_.app.commands;
    return commands[pick(commands.size())];
  }
  std::string pickCommandWord(const cmdline::CommandDescriptor& command) {
    std::vector<std::string_view> words{command.name};
    words.insert(words.end(), command.aliases.begin(), command.aliases.end());
    std::erase_if(words, [](std::string_view word) { return !plainWord(word); });
    return words.empty() ? "nosuch" : std::string(pickOf(words));
  }

  // An option's name as typed: with the dashes help screens show, or with the other count.
  std::string typedName(std::string_view name) {
    const std::string dashes(cmdline::dashedName(name).dashes);
    return (pick(4) == 0 ? (dashes == "-" ? "--" : "-") : dashes) + std::string(name);
  }

  void addOption(std::vector<std::string>& words, const cmdline::OptionList& options) {
    if (options.empty()) {
      return;
    }
    const cmdline::OptionDescriptor& option = options[pick(options.size())];
    const std::string_view name = option.names[pick(option.names.size())];
    if (!plainWord(name)) {
      return;
    }
    std::string word = typedName(name);
    if (option.kind == cmdline::OptionKind::kText) {
      const std::string_view value = pickOf(kValues);
      if (pick(3) == 0) {
        words.push_back(word + "=" + std::string(value));
      } else {
        words.push_back(word);
        words.emplace_back(value);
      }
      return;
    }
    words.push_back(pick(6) == 0 ? word + (pick(2) == 0 ? "=true" : "=0") : word);
  }

  std::string currentWord(const cmdline::OptionList& options) {
    switch (pick(6)) {
      case 0:
        return "";
      case 1:
        return pick(2) == 0 ? "-" : "--";
      case 2: {
        const std::string word = pickCommandWord(pickCommand());
        return word.substr(0, 1 + pick(word.size()));
      }
      case 3:
        return std::string(pickOf(kFixtureFiles)).substr(0, pick(3));
      default:
        break;
    }
    if (options.empty()) {
      return "-";
    }
    const cmdline::OptionDescriptor& option = options[pick(options.size())];
    const std::string_view name = option.names[pick(option.names.size())];
    if (!plainWord(name)) {
      return "-";
    }
    const std::string word = typedName(name);
    if (option.kind == cmdline::OptionKind::kText && pick(3) == 0) {
      return word + "=" + std::string(pickOf(kFixtureDirectories)).substr(0, pick(2));
    }
    if (pick(8) == 0) {
      return word + "=t";
    }
    const std::size_t dashes = word.starts_with("--") ? 2 : 1;
    return word.substr(0, dashes + pick(word.size() - dashes + 1));
  }

  const Subject& subject_;
  std::mt19937 random_;
};

// Command lines whose reading is easy to get wrong, as typed after a prompt.
constexpr std::string_view kTrickyLines[] = {
    // The command position; "-" and "--" before it.
    "brickwise ",
    "brickwise b",
    "brickwise -",
    "brickwise --",
    "brickwise -V l",
    "brickwise -- b",
    "brickwise -- -",
    "brickwise - ",
    "brickwise nosuch ",
    "brickwise nosuch -",
    // A lone "-" is an argument: it neither ends the options nor starts the stretch that
    // moves in front of the arguments.
    "brickwise build - --fo",
    "brickwise build - -",
    "brickwise build tmpl - --co",
    "brickwise build - tmpl --fo",
    "brickwise build --force - --co",
    "brickwise build -c - --fo",
    "brickwise build -c -",
    "brickwise build -- -",
    "brickwise build - -- --fo",
    // "--" ends the options, but not as an option's value.
    "brickwise build -- --fo",
    "brickwise build -f -- --fo",
    "brickwise build tmpl -c -- --fo",
    "brickwise build -c -- --fo",
    "brickwise build -c --",
    "brickwise build --path -- -",
    "brickwise build tmpl -- -c ",
    "brickwise build tmpl -f -- -",
    // Options after the first argument: only the first run of options is read.
    "brickwise build tmpl --fo",
    "brickwise build tmpl -f --co",
    "brickwise build -c x --fo",
    "brickwise build tmpl -c x --fo",
    "brickwise build --force tmpl --co",
    "brickwise build -c x tmpl --fo",
    "brickwise build tmpl x -f --c",
    "brickwise build --force tmpl -c ",
    "brickwise build tmpl -c ",
    "brickwise build tmpl -c b",
    "brickwise build key=value -o s",
    "brickwise build tmpl -f tmpl2 --fo",
    // Values attached with "=", and their options' forms.
    "brickwise build --config=",
    "brickwise build --config=b",
    "brickwise build -c=a",
    "brickwise build -config=b",
    "brickwise build -o=s",
    "brickwise build --path=",
    "brickwise build --checkout=m",
    "brickwise build --force=t",
    "brickwise build --force=",
    "brickwise build --nosuch=x",
    "brickwise build -c=a:",
    "brickwise build -c=a:b",
    "brickwise build --config=x --fo",
    "brickwise build -c=- --fo",
    "brickwise -V=false --ver",
    "brickwise -V=0 build --fo",
    "brickwise build -f=1 --fo",
    // Two forms of one option at one level; the same name again is fine.
    "brickwise -V --ver",
    "brickwise -V -",
    "brickwise --verbose -",
    "brickwise -h build --h",
    "brickwise build -c x --c",
    "brickwise build --config x -c",
    "brickwise build -c x --config=b",
    "brickwise build -c x -c=b",
    "brickwise list -l --l",
    "brickwise list --long -",
    "brickwise build -f tmpl --force -",
    // Aliases, and one dash before a long name.
    "brickwise b --c",
    "brickwise l -",
    "brickwise f -",
    "brickwise build -c",
    "brickwise build -con",
    "brickwise -ver",
    "brickwise list -lo",
    "brickwise b -path s",
    "brickwise build -",
    "brickwise build -V",
    "brickwise build --version",
    // Values of every kind.
    "brickwise build --config ",
    "brickwise build -c b",
    "brickwise build --path ",
    "brickwise build -o s",
    "brickwise build --checkout ",
    "brickwise build -b m",
    "brickwise build tmpl -config b",
    "brickwise build -c -x --fo",
    // The help command: the commands as its topic, once, also after reordering.
    "brickwise help ",
    "brickwise h b",
    "brickwise help build ",
    "brickwise help -",
    "brickwise help -h ",
    "brickwise help x -h ",
    "brickwise help -- ",
    "brickwise help -- -h",
    "brickwise -h help b",
    "brickwise help --help=false l",
    // Words as the shell gives them: quotes and backslashes removed, in command words,
    // aliases, "--", options that take a value and values.
    "brickwise \"build\" --fo",
    "brickwise 'b' -",
    "brickwise \"f\" --u",
    "brickwise buil\\d --fo",
    "brickwise '--' b",
    "brickwise '-V' --ver",
    "brickwise build tmpl '--' --fo",
    "brickwise build tmpl \"--\" --fo",
    "brickwise build '--' --fo",
    "brickwise build \"-c\" ",
    "brickwise build '--path' s",
    "brickwise build tmpl \"-c\" x --fo",
    "brickwise build \"--config=x\" --fo",
    "brickwise build -c 'a b' --fo",
    "brickwise build -c \"--\" --fo",
    "brickwise h 'b'uild ",
    "brickwise build \"--fo",
    "brickwise build '-con",
    // Values with a ":" or a "=", and a "--" that is a value.
    "brickwise build --config=a:",
    "brickwise build -c a:b",
    "brickwise build -c a:",
    "brickwise build -c 'a:b",
    "brickwise build -c 'a':b",
    "brickwise build --config=\"a:",
    "brickwise build \"--config\"=a:",
    "brickwise build -o=a=b --pa",
    "brickwise build -c=a=b --co",
    "brickwise build -c -- -",
    "brickwise build -c -- -c ",
    "brickwise build -o -- --pa",
    // The hostile table: a global option that takes a file, names with a dash inside.
    "hostile 'it'\\''s' --d",
    "hostile \"\\$x\" --dir o",
    "hostile 'a:b' -",
    "hostile a\\:b -",
    "hostile ",
    "hostile -",
    "hostile --where ",
    "hostile -w b",
    "hostile -w=b",
    "hostile -w x --w",
    "hostile -w x --l",
    "hostile -w brickwise.toml g",
    "hostile go --d",
    "hostile go x --d",
    "hostile go --dry-run x --d",
    "hostile go --dir o",
    "hostile go --ref ",
    "hostile go -n -",
    "hostile go --dry-run -",
    "hostile go -dry-run=true --d",
    "hostile plain -",
    "hostile help p",
    "hostile -L --lo",
};

// Where a typed line's shell quoting stands: between single or double quotes, or after a
// backslash. Feeding it the line's bytes in turn says which of them the program is given.
class ShellQuoting {
 public:
  // Whether `c` is a byte of the word as given (not a quote or an escaping backslash).
  bool given(char c) {
    if (escaped_) {
      escaped_ = false;
      return true;
    }
    if (quote_ == '\'') {
      quote_ = c == '\'' ? '\0' : quote_;
      return c != '\'';
    }
    if (c == '\\') {
      escaped_ = true;
      return false;
    }
    if (c == quote_ || (quote_ == '\0' && (c == '"' || c == '\''))) {
      quote_ = c == quote_ ? '\0' : c;
      return false;
    }
    return true;
  }
  // Whether the next byte stands outside quotes and unescaped, where a blank or a word
  // break splits the line.
  bool bare() const { return quote_ == '\0' && !escaped_; }

 private:
  char quote_ = '\0';
  bool escaped_ = false;
};

// A tricky line as typed: its words split at the blanks outside quotes. A backslash between
// double quotes escapes anything here; the lines need no more.
CommandLine fromTyped(std::string_view typed) {
  CommandLine line;
  std::vector<std::string> given(1);
  line.typed.emplace_back();
  ShellQuoting quoting;
  for (char c : typed) {
    if (c == ' ' && quoting.bare()) {
      line.typed.emplace_back();
      given.emplace_back();
      continue;
    }
    line.typed.back() += c;
    if (quoting.given(c)) {
      given.back() += c;
    }
  }
  line.current = given.back();
  given.pop_back();
  line.before = std::move(given);
  return line;
}

// Every word of the line as typed, the program name first.
std::vector<std::string> typedWords(const CommandLine& line) {
  if (!line.typed.empty()) {
    return line.typed;
  }
  std::vector<std::string> words = line.before;
  words.push_back(line.current);
  return words;
}

std::string typedLine(const CommandLine& line) {
  std::string out;
  for (const std::string& word : typedWords(line)) {
    out += (out.empty() ? "" : " ") + word;
  }
  return out;
}

// The readline words of a typed word: runs of "=" and ":" outside quotes, which bash's
// default COMP_WORDBREAKS holds, stand apart from the text between them.
std::vector<std::string> readlinePieces(const std::string& word) {
  std::vector<std::string> pieces;
  ShellQuoting quoting;
  bool inBreaks = false;
  for (char c : word) {
    const bool breaks = quoting.bare() && (c == '=' || c == ':');
    if (pieces.empty() || breaks != inBreaks) {
      pieces.emplace_back();
    }
    inBreaks = breaks;
    pieces.back() += c;
    quoting.given(c);
  }
  if (pieces.empty()) {
    pieces.emplace_back();
  }
  return pieces;
}

// The text of a typed word that readline leaves on the line when it completes the word with
// "=" and ":" among the word breaks, as the program is given it: every piece but the last,
// or all of them when the last is a break.
std::string keptByReadline(const std::string& word) {
  std::vector<std::string> pieces = readlinePieces(word);
  if (pieces.back().find_first_not_of("=:") != std::string::npos) {
    pieces.pop_back();
  }
  std::string kept;
  ShellQuoting quoting;
  for (const std::string& piece : pieces) {
    for (char c : piece) {
      if (quoting.given(c)) {
        kept += c;
      }
    }
  }
  return kept;
}

// The driver's input. bash completes each line twice: with words whole, and with "=" and
// ":" among the word breaks, as readline does by default, when a reply replaces only the
// text after the last of them.
std::string driverInput(const std::string& shell, std::span<const CommandLine> lines) {
  std::string out;
  for (const CommandLine& line : lines) {
    if (shell != "bash") {
      out += typedLine(line) + '\n';
      continue;
    }
    const std::vector<std::string> words = typedWords(line);
    out += "whole\x1f";
    for (const std::string& word : words) {
      out += word + '\x1f';
    }
    out += "\nsplit\x1f";
    for (const std::string& word : words) {
      for (const std::string& piece : readlinePieces(word)) {
        out += piece + '\x1f';
      }
    }
    out += '\n';
  }
  return out;
}

// Appends all that a command started with popen writes, and ends it; false when it failed.
bool finish(FILE* pipe, std::string& output) {
  char buffer[4096];
  for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.append(buffer, count);
  }
  return pclose(pipe) == 0;
}

// The driver's replies: one per line, each command line's ended by a line "\x1e". A
// directory's trailing "/" (fish adds one) is dropped.
std::vector<Words> parseReplies(const std::string& output) {
  std::vector<Words> replies(1);
  std::istringstream lines(output);
  for (std::string reply; std::getline(lines, reply);) {
    if (reply == "\x1e") {
      replies.emplace_back();
    } else if (!reply.empty()) {
      if (reply.size() > 1 && reply.back() == '/') {
        reply.pop_back();
      }
      replies.back().insert(reply);
    }
  }
  replies.pop_back();
  return replies;
}

std::string joined(const Words& words) {
  std::string out;
  for (const std::string& word : words) {
    out += (out.empty() ? "" : " ") + word;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: completion_crosscheck SHELL GENERATED-DIR HOSTILE-DIR DRIVER-DIR\n";
    return 2;
  }
  const std::string shell = argv[1];
  if (shell != "bash" && shell != "zsh" && shell != "fish") {
    std::cerr << "completion_crosscheck: no driver for " << shell << '\n';
    return 2;
  }
  // The shells run in the directory they complete file names from.
  const auto absolute = [](const char* path) { return std::filesystem::absolute(path).string(); };
  const std::string generated = absolute(argv[2]), hostile = absolute(argv[3]),
                    drivers = absolute(argv[4]);
  const cmdline::Application hostileApp =
      cmdline::servedApplication(docgen_test::hostileApplication());
  const Subject subjects[] = {{brickwise::application(), "brickwise"}, {hostileApp, "hostile"}};
  const auto appOf = [&](std::string_view program) -> const cmdline::Application& {
    return program == "hostile" ? hostileApp : brickwise::application();
  };

  std::vector<CommandLine> lines;
  for (std::string_view typed : kTrickyLines) {
    CommandLine line = fromTyped(typed);
    const std::optional<Expected> expected =
        expectedWords(appOf(line.before[0]), line.before, line.current);
    if (!expected) {
      std::cerr << "the layer refuses a word before the cursor of a tricky line: " << typed << '\n';
      return 1;
    }
    line.expected = *expected;
    lines.push_back(std::move(line));
  }
  const std::size_t tricky = lines.size();
  // Random lines the layer reads without an error before the cursor, from a fixed seed.
  constexpr std::size_t kRandomLines[] = {300, 150};
  for (std::size_t index = 0; index < std::size(subjects); ++index) {
    RandomLines random(subjects[index], 2026 + static_cast<std::uint32_t>(index));
    for (std::size_t count = 0; count < kRandomLines[index];) {
      CommandLine line = random.next();
      const std::optional<Expected> expected =
          expectedWords(subjects[index].app, line.before, line.current);
      if (expected) {
        line.expected = *expected;
        lines.push_back(std::move(line));
        ++count;
      }
    }
  }

  // The shells complete in a directory of known files.
  std::string directory =
      (std::filesystem::temp_directory_path() / "completion_crosscheck_XXXXXX").string();
  if (mkdtemp(directory.data()) == nullptr) {
    std::cerr << "cannot make a directory\n";
    return 1;
  }
  const std::filesystem::path workdir = std::filesystem::path(directory) / "fixture";
  std::filesystem::create_directory(workdir);
  for (std::string_view file : kFixtureFiles) {
    std::ofstream(workdir / file);
  }
  for (std::string_view name : kFixtureDirectories) {
    std::filesystem::create_directory(workdir / name);
  }

  std::string scripts;
  if (shell == "bash") {
    scripts = docgen::shellQuote(generated + "/brickwise.bash") + ' ' +
              docgen::shellQuote(hostile + "/hostile.bash");
  } else if (shell == "zsh") {
    scripts = docgen::shellQuote(generated) + ' ' + docgen::shellQuote(hostile);
  } else {
    scripts = docgen::shellQuote(generated + "/brickwise.fish") + ' ' +
              docgen::shellQuote(hostile + "/hostile.fish");
  }
  const std::string run = (shell == "zsh"    ? "zsh -f "
                           : shell == "fish" ? "fish --no-config "
                                             : "bash --norc ") +
                          docgen::shellQuote(drivers + "/completion_crosscheck." + shell);
  // A few shell processes at once share the lines.
  constexpr std::size_t kProcesses = 4;
  std::vector<FILE*> pipes;
  for (std::size_t part = 0; part < kProcesses; ++part) {
    const std::size_t from = lines.size() * part / kProcesses;
    const std::size_t to = lines.size() * (part + 1) / kProcesses;
    const std::string input = directory + "/lines" + std::to_string(part);
    std::ofstream(input, std::ios::binary)
        << driverInput(shell, std::span(lines).subspan(from, to - from));
    std::string command = "cd " + docgen::shellQuote(workdir.string());
    command += " && " + run;
    command += ' ' + docgen::shellQuote(input) + ' ' + scripts;
    pipes.push_back(popen(command.c_str(), "r"));
    if (pipes.back() == nullptr) {
      std::cerr << "cannot run " << command << '\n';
      return 1;
    }
  }
  std::string output;
  bool finished = true;
  for (FILE* pipe : pipes) {
    finished = finish(pipe, output) && finished;
  }
  std::filesystem::remove_all(directory);
  if (!finished) {
    std::cerr << shell << " failed\n";
    return 1;
  }
  const std::vector<Words> replies = parseReplies(output);

  const std::size_t runs = shell == "bash" ? 2 : 1;
  if (replies.size() != lines.size() * runs) {
    std::cerr << shell << " answered " << replies.size() << " of " << lines.size() * runs
              << " completions\n";
    return 1;
  }
  std::size_t failures = 0;
  for (std::size_t index = 0; index < replies.size(); ++index) {
    const CommandLine& line = lines[index / runs];
    Words actual = replies[index];
    if (runs == 2 && index % 2 == 1) {
      // The pieces before the one readline replaces stay on the line.
      const std::string kept = keptByReadline(typedWords(line).back());
      Words whole;
      for (const std::string& reply : actual) {
        whole.insert(kept + reply);
      }
      actual = whole;
    }
    Words wanted = line.expected.words;
    if (shell == "fish") {
      // fish's own, which no script changes (fish 3.6 has no setting for it): when no
      // candidate begins with the word, it offers those that match the word otherwise.
      std::erase_if(actual,
                    [&](const std::string& word) { return !word.starts_with(line.current); });
    }
    if (actual != wanted) {
      ++failures;
      std::cout << "FAIL: [" << typedLine(line) << "]"
                << (runs == 2 ? (index % 2 == 0 ? " (words whole)" : " (words broken at = and :)")
                              : "")
                << "\n  the layer: " << joined(wanted) << "\n  " << shell << ":  " << joined(actual)
                << '\n';
    }
  }
  std::cout << shell << ": " << lines.size() << " command lines (" << tricky << " tricky ones), "
            << failures << " disagree with the layer\n";
  return failures == 0 ? 0 : 1;
}
