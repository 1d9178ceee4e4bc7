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

// What the names of the script's functions begin with.
std::string functionPrefix(const AppModel& app) {
  return "__" + app.name;
}

// The start of every declaration of the script.
std::string completeCommand(const AppModel& app) {
  return "complete -c " + fishQuote(app.name);
}

// The value part of an option's declaration: files, directories or a value of no kind.
std::string valueFlags(const OptionModel& option) {
  switch (option.valueKind) {
    case ValueKind::kFile:
      return " -r -F";
    case ValueKind::kDirectory:
      // Given the token alone, the function would take "--path=" for part of the path.
      return " -x -a " + codeArgument(
                             "(__fish_complete_directories (string replace -r -- '^-[^=]*=' '' "
                             "(commandline -ct)))");
    case ValueKind::kNothing:
      break;
  }
  return option.takesValue ? " -x" : "";
}

// One declaration per name and, for a long name, another for the same name after one
// dash. Each is offered only where the grammar reads an option of `level` (0 for the
// application, otherwise the command's number; a condition that fish asks once for all)
// and no other name of the option was given.
std::string optionDeclarations(const AppModel& app, std::size_t level, const OptionModel& option) {
  const std::string function = functionPrefix(app);
  const std::string complete = completeCommand(app);
  const std::string atLevel =
      " -n " + codeArgument(function + "_at_level " + std::to_string(level));
  const std::string description =
      option.description.empty() ? "" : " -d " + fishQuote(oneLine(option.description));
  std::string out;
  for (const std::string& name : option.names) {
    std::string others;
    for (const std::string& other : option.names) {
      if (other != name) {
        others += ' ' + fishQuote(other);
      }
    }
    const auto declare = [&](bool oneDash, std::string_view flag) {
      const std::string offers =
          function + "_offers " + (oneDash ? "1 " : "0 ") + fishQuote(name) + others;
      out += complete + atLevel + " -n " + codeArgument(offers) + ' ' + std::string(flag) + ' ' +
             fishQuote(name) + valueFlags(option) + description + '\n';
    };
    // One-letter names are declared as old-style options: fish would otherwise propose
    // groups of short options ("-fx"), which the grammar does not read.
    if (name.size() == 1) {
      declare(false, "-o");
    } else {
      declare(false, "-l");
      declare(true, "-o");
    }
  }
  return out;
}

constexpr std::string_view kHelpers = R"fish(# fish completion for @PROGRAM@.
# Generated from the program's command table by the build; do not edit.
# Tokens may look like operators of `test`, so none is combined there with -a or -o.

# Reads $tokens as one level's option set does, the token being completed at index $at;
# $valued names the options that take the next token as their value. Sets $place to how
# it takes that token: "option", "value" (of the option named in $pending) or "argument";
# $given to the names given before it, $position to the number of arguments before it and
# $first to the index of the first argument (0 for none). With $stop set, the first
# argument ends the level. Works on the caller's variables.
function @FUNCTION@_parse --no-scope-shadowing
    set place argument
    set pending ''
    set position 0
    set first 0
    set given
    set -l parsing 1
    set -l index 0
    for token in $tokens
        set index (math $index + 1)
        if test $parsing = 1; and test -n "$pending"
            if test $index = $at
                set place value
                return
            end
            set pending ''
        else if test $parsing = 1 -a $index = $at; and string match -q -- '-*' $token
            set place option
            return
        else if test $parsing = 1; and test "$token" = --
            set parsing 0
        else if test $parsing = 1; and string match -q -- '-?*' $token
            set -l name (string replace -r -- '^--?' '' $token)
            if string match -q -- '?*=*' $name
                set -a given (string replace -r -- '^(.[^=]*)=.*$' '$1' $name)
            else
                set -a given $name
                contains -- $name $valued; and set pending $name
            end
        else
            # Options end at the first argument; everything after it is an argument too.
            set parsing 0
            test $first = 0; and set first $index
            if test $index = $at; or test -n "$stop"
                return
            end
            set position (math $position + 1)
        end
    end
end

# Sets @FUNCTION@_state to how the command line up to the cursor places the token being
# completed, one item an element: "command" (the command word), "option", "value" or
# "argument"; the level (0 for the application, otherwise the command's number in the
# table); the option waiting for its value, or an empty text; the number of arguments
# before the token at its level; then the names given at that level. Fails after a command
# word that names no command. Every declaration asks, so the answer is kept for the command
# line it was read from.
set -e @FUNCTION@_state_line
function @FUNCTION@_place
    set -l line (string escape -- (commandline -opc) (commandline -ct) | string join ' ')
    if test "$line" != "$@FUNCTION@_state_line"
        set -g @FUNCTION@_state_line $line
        set -g @FUNCTION@_state (@FUNCTION@_read_place)
    end
    set -q @FUNCTION@_state[1]
end

function @FUNCTION@_read_place
    set -l tokens (commandline -opc)
    set -e tokens[1]
    set -l current (commandline -ct)
    set -q current[1]; or set current ''
    set -a tokens $current
    set -l at (count $tokens)
    set -l valued@GLOBAL_VALUED@
    set -l stop 1
    set -l level 0
    set -l place
    set -l pending
    set -l position
    set -l first
    set -l given
    @FUNCTION@_parse
    if test $place = argument -a $first = $at
        set place command
    else if test $place = argument
        set -l word $tokens[$first]
        set -e tokens[1..$first]
@COMMAND_LEVELS@
        # Only the first run of options is read: the stretch from the first token that
        # looks like an option (before any "--"; the token being completed counts when it
        # begins with "-") up to the "--" or the end goes in front of the tokens before it.
        set at (count $tokens)
        set -l start 0
        set -l dashes 0
        set -l index 0
        for token in $tokens[1..-2]
            set index (math $index + 1)
            if test "$token" = --
                set dashes $index
                break
            end
            test $start = 0; and string match -q -- '-?*' $token; and set start $index
        end
        if test $start = 0 -a $dashes = 0; and string match -q -- '-*' $current
            set start $at
        end
        if test $start != 0
            set -l ordered
            set -l stretch_end $at
            test $dashes != 0; and set stretch_end (math $dashes - 1)
            set index 0
            for token in $tokens
                set index (math $index + 1)
                test $index -ge $start -a $index -le $stretch_end; and set -a ordered $token
            end
            set index 0
            for token in $tokens
                set index (math $index + 1)
                test $index -lt $start; and set -a ordered $token
            end
            set index 0
            for token in $tokens
                set index (math $index + 1)
                test $dashes != 0 -a $index -ge $dashes; and set -a ordered $token
            end
            test $dashes = 0; and set at (math $at - $start + 1)
            set tokens $ordered
        end
        set stop ''
        @FUNCTION@_parse
    end
    printf '%s\n' $place $level $pending $position $given
end

# Whether the current token is the command word.
function @FUNCTION@_at_command
    @FUNCTION@_place; or return 1
    test "$@FUNCTION@_state[1]" = command
end

# Whether the help command numbered $argv[1] takes the current token as its topic.
function @FUNCTION@_wants_topic
    @FUNCTION@_place; or return 1
    set -l state $@FUNCTION@_state
    test "$state[1]" = argument -a "$state[2]" = $argv[1] -a "$state[4]" = 0
end

# Whether the grammar reads the current token as an option of level $argv[1], or as the
# value of one.
function @FUNCTION@_at_level
    @FUNCTION@_place; or return 1
    set -l state $@FUNCTION@_state
    test "$state[1]" = option -o "$state[1]" = value; and test "$state[2]" = $argv[1]
end

# Whether to propose the option name $argv[2] at the current token, or its value: not when
# another name of the option (the further arguments) was given at the level. With $argv[1]
# 1 it is the long name after one dash, not proposed after a lone "-" (the name with two
# dashes is).
function @FUNCTION@_offers
    set -l one_dash $argv[1]
    set -l name $argv[2]
    set -e argv[1..2]
    @FUNCTION@_place; or return 1
    set -l state $@FUNCTION@_state
    set -l current (commandline -ct)
    if test "$state[1]" = value
        # fish would offer the option itself for a value that begins with "-", so such a
        # value gets no proposals at all.
        test "$state[3]" = "$name"; and not string match -q -- '-*' $current
        return
    end
    test $one_dash = 1; and test "$current" = -; and return 1
    set -e state[1..4]
    contains -- $name $state; and return 0
    for other in $argv
        contains -- $other $state; and return 1
    end
    return 0
end
)fish";

// The branches of @FUNCTION@_place that find the command of the command word $word: its
// number and the names of its options that take a value.
std::string commandBranches(const AppModel& app) {
  std::string out;
  std::size_t number = 0;
  for (const CommandModel& command : app.commands) {
    ++number;
    out += std::string(number == 1 ? "        if" : "        else if") + " contains -- $word" +
           wordList(namesOf(command)) + "\n";
    out += "            set level " + std::to_string(number) + "\n";
    out += "            set valued" + wordList(commandLevel(app, command).valued) + "\n";
  }
  out +=
      app.commands.empty() ? "        return 1" : "        else\n            return 1\n        end";
  return out;
}

}  // namespace

std::string fishCompletion(const AppModel& app) {
  const std::string function = functionPrefix(app);
  const std::string complete = completeCommand(app);
  std::string out = fillTemplate(kHelpers, {
                                               {"PROGRAM", oneLine(app.name)},
                                               {"FUNCTION", function},
                                               {"GLOBAL_VALUED", wordList(globalLevel(app).valued)},
                                               {"COMMAND_LEVELS", commandBranches(app)},
                                           });
  out += "\n# Arguments are no file names unless an option says so.\n";
  out += complete + " -f\n";

  const std::string atCommand = " -n " + codeArgument(function + "_at_command");
  out += "\n# The command word, and the global options before it.\n";
  for (const CommandWord& word : commandWords(app)) {
    out += complete + atCommand + " -a " + codeArgument(fishQuote(word.word));
    if (!word.command->usage.empty()) {
      out += " -d " + fishQuote(oneLine(word.command->usage));
    }
    out += '\n';
  }
  for (const OptionModel& option : app.globalOptions) {
    out += optionDeclarations(app, 0, option);
  }

  std::size_t number = 0;
  for (const CommandModel& command : app.commands) {
    ++number;
    out += "\n# " + oneLine(command.name) + '\n';
    for (const OptionModel& option : command.options) {
      out += optionDeclarations(app, number, option);
    }
    out += optionDeclarations(app, number, app.commandHelpOption);
    if (command.takesHelpTopic) {
      const std::string condition = function + "_wants_topic " + std::to_string(number);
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
