#include <string>

#include "completion_words.h"
#include "documents.h"
#include "shell_quoting.h"

namespace docgen {
namespace {

// fish evaluates the texts of `complete -n` and `complete -a` as code, so a word that goes
// into them is quoted once for that code and once more as the argument itself.
std::string codeArgument(std::string_view code) {
  return fishQuote(code);
}

std::string wordList(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) {
    out += ' ' + fishQuote(word);
  }
  return out;
}

std::string optionFlags(const OptionModel& option) {
  std::string out;
  for (const std::string& name : option.names) {
    // One-letter names are declared as old-style options: fish would otherwise propose
    // groups of short options ("-fx"), which the grammar does not read.
    out += (name.size() == 1 ? " -o " : " -l ") + fishQuote(name);
  }
  switch (option.valueKind) {
    case ValueKind::kFile:
      out += " -r -F";
      break;
    case ValueKind::kDirectory:
      // Given the token alone, the function would take "--path=" for part of the path.
      out += " -x -a " + codeArgument(
                             "(__fish_complete_directories (string replace -r -- '^-[^=]*=' '' "
                             "(commandline -ct)))");
      break;
    case ValueKind::kNothing:
      out += option.takesValue ? " -x" : "";
      break;
  }
  if (!option.description.empty()) {
    out += " -d " + fishQuote(oneLine(option.description));
  }
  return out;
}

constexpr std::string_view kHelpers = R"fish(# fish completion for @PROGRAM@.
# Generated from the program's command table by the build; do not edit.

# Prints the command word typed before the current token and the tokens after it; fails
# when there is none yet. Global options come before the command word and "--" ends them.
function @FUNCTION@_command_line
    set -l tokens (commandline -opc)
    set -e tokens[1]
    set -l pending 0
    while set -q tokens[1]
        set -l token $tokens[1]
        set -e tokens[1]
        if test $pending = 1
            set pending 0
        else if test "$token" = --
            set -q tokens[1]; or return 1
            printf '%s\n' $tokens
            return 0
        else if string match -q -- '-?*' $token
            set -l name (string replace -r -- '^--?' '' $token)
            if not string match -q -- '*=*' $name; and contains -- $name @GLOBAL_VALUED@
                set pending 1
            end
        else
            printf '%s\n' $token $tokens
            return 0
        end
    end
    return 1
end

# Whether the command word is one of the arguments.
function @FUNCTION@_using
    set -l words (@FUNCTION@_command_line); or return 1
    contains -- $words[1] $argv
end

# Whether the command word is one of the arguments and no help topic follows it yet. The
# arguments after "--" name the options of that command that take a value.
function @FUNCTION@_wants_topic
    set -l split (contains -i -- -- $argv); or return 1
    set -l names $argv[1..(math $split - 1)]
    set -l valued $argv[(math $split + 1)..-1]
    set -l words (@FUNCTION@_command_line); or return 1
    contains -- $words[1] $names; or return 1
    set -e words[1]
    set -l pending 0
    set -l ended 0
    for word in $words
        if test $pending = 1
            set pending 0
        else if test $ended = 0; and test "$word" = --
            set ended 1
        else if test $ended = 0; and string match -q -- '-?*' $word
            set -l name (string replace -r -- '^--?' '' $word)
            if not string match -q -- '*=*' $name; and contains -- $name $valued
                set pending 1
            end
        else
            return 1
        end
    end
    test $pending = 0
end
)fish";

}  // namespace

std::string fishCompletion(const AppModel& app) {
  const std::string function = "__" + app.name;
  const std::string complete = "complete -c " + fishQuote(app.name);
  std::string out = fillTemplate(kHelpers, {
                                               {"PROGRAM", oneLine(app.name)},
                                               {"FUNCTION", function},
                                               {"GLOBAL_VALUED", wordList(globalLevel(app).valued)},
                                           });
  out += "\n# Arguments are no file names unless an option says so.\n";
  out += complete + " -f\n";

  const std::string atCommand = " -n " + codeArgument("not " + function + "_command_line");
  out += "\n# The command word, and the global options before it.\n";
  for (const CommandWord& word : commandWords(app)) {
    out += complete + atCommand + " -a " + codeArgument(fishQuote(word.word));
    if (!word.command->usage.empty()) {
      out += " -d " + fishQuote(oneLine(word.command->usage));
    }
    out += '\n';
  }
  for (const OptionModel& option : app.globalOptions) {
    out += complete + atCommand + optionFlags(option) + '\n';
  }

  for (const CommandModel& command : app.commands) {
    const std::string names = wordList(namesOf(command));
    const std::string using_ = " -n " + codeArgument(function + "_using" + names);
    out += "\n# " + oneLine(command.name) + '\n';
    for (const OptionModel& option : command.options) {
      out += complete + using_ + optionFlags(option) + '\n';
    }
    out += complete + using_ + optionFlags(app.commandHelpOption) + '\n';
    if (command.takesHelpTopic) {
      const std::string condition =
          function + "_wants_topic" + names + " --" + wordList(commandLevel(app, command).valued);
      for (const CommandModel& topic : app.commands) {
        out += complete + " -n " + codeArgument(condition) + " -a " +
               codeArgument(fishQuote(topic.name));
        if (!topic.usage.empty()) {
          out += " -d " + fishQuote(oneLine(topic.usage));
        }
        out += '\n';
      }
    }
  }
  return out;
}

}  // namespace docgen
