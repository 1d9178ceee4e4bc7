#include <string>

#include "completion_words.h"
#include "documents.h"
#include "shell_quoting.h"

namespace docgen {
namespace {

constexpr std::string_view kScript = R"zsh(#compdef @PROGRAM@
# zsh completion for @PROGRAM@.
# Generated from the program's command table by the build; do not edit.
# Found through fpath by compinit, or sourced after compinit has run.

# Reads words[$1] up to the current word, unquoted, as the options of one level. With $2 set, the
# level ends at its first argument (the command word), whose index goes into `argument`;
# otherwise arguments are counted in `arguments`, since a command's options may follow
# them. Leaves in `pending` the name of an option still waiting for its value, and sets
# `ended` after "--".
@FUNCTION@_read_level() {
  local index word name
  pending= ended=0 arguments=0 argument=$CURRENT
  for (( index = $1; index < CURRENT; index++ )); do
    word=${(Q)words[index]}
    if [[ -n $pending ]]; then
      pending=
    elif (( !ended )) && [[ $word == -- ]]; then
      ended=1
      if [[ -n $2 ]]; then
        argument=$(( index + 1 ))
        return
      fi
    elif (( !ended )) && [[ $word == -?* ]]; then
      name=${word#-}
      name=${name#-}
      if [[ $name != *=* ]] && (( ${valued[(Ie)$name]} )); then
        pending=$name
      fi
    elif [[ -n $2 ]]; then
      argument=$index
      return
    else
      (( arguments++ ))
    fi
  done
}

# Proposes values for the option named $1.
@FUNCTION@_add_values() {
  if (( ${directories[(Ie)$1]} )); then
    _files -/
  elif (( ${files[(Ie)$1]} )); then
    _files
  else
    _message -e values value
  fi
}

# Completes the current word as an option or an option's value of the level last read.
# Fails when it is neither, leaving the word to the caller.
@FUNCTION@_complete_option() {
  if [[ -n $pending ]]; then
    @FUNCTION@_add_values $pending
  elif (( !ended )) && [[ $PREFIX == -?*=* ]]; then
    local name=${PREFIX%%=*}
    name=${name#-}
    name=${name#-}
    if (( ${valued[(Ie)$name]} )); then
      compset -P '*='
      @FUNCTION@_add_values $name
    fi
  elif (( !ended )) && [[ $PREFIX == -* ]]; then
    _describe -t options option options
  else
    return 1
  fi
  return 0
}

@FUNCTION@() {
  local -a options valued files directories commands topics
  local pending ended arguments argument wants_topic=0
  commands=(@COMMAND_WORDS@ )
  topics=(@TOPICS@ )
@GLOBAL_LEVEL@
  @FUNCTION@_read_level 2 first
  if (( argument == CURRENT )); then
    @FUNCTION@_complete_option || _describe -t commands command commands
    return
  fi
  case ${(Q)words[argument]} in
@COMMAND_LEVELS@
    (*) return 1 ;;
  esac
  @FUNCTION@_read_level $(( argument + 1 ))
  @FUNCTION@_complete_option && return
  if (( wants_topic && !arguments )); then
    _describe -t commands command topics
  else
    return 1
  fi
}

# Autoloaded from fpath the file is the function's body; sourced, it registers itself.
if [[ $zsh_eval_context[-1] == loadautofunc ]]; then
  @FUNCTION@ "$@"
else
  compdef @FUNCTION@ @QUOTED_PROGRAM@
fi
)zsh";

// An item of _describe: the match, a colon, the description.
std::string describeItem(std::string_view word, std::string_view description) {
  std::string item = zshDescribeText(word);
  if (!description.empty()) {
    item += ':';
    item += zshDescribeText(oneLine(description));
  }
  return shellQuote(item);
}

// Assignments of the arrays that the functions read for one level.
std::string levelArrays(const LevelWords& level, std::string_view indent) {
  const std::string prefix(indent);
  std::string out = prefix + "options=(";
  for (const DashedOption& option : level.options) {
    out += ' ' + describeItem(option.word, option.description);
  }
  out += " )\n";
  out += prefix + "valued=(" + shellWords(level.valued) + " )\n";
  out += prefix + "files=(" + shellWords(level.files) + " )\n";
  out += prefix + "directories=(" + shellWords(level.directories) + " )";
  return out;
}

}  // namespace

std::string zshCompletion(const AppModel& app) {
  std::string commandWordItems, topicItems;
  for (const CommandWord& word : commandWords(app)) {
    commandWordItems += ' ' + describeItem(word.word, word.command->usage);
  }
  for (const CommandModel& command : app.commands) {
    topicItems += ' ' + describeItem(command.name, command.usage);
  }
  return fillTemplate(
      kScript,
      {
          {"PROGRAM", oneLine(app.name)},
          {"QUOTED_PROGRAM", shellQuote(app.name)},
          {"FUNCTION", "_" + app.name},
          {"GLOBAL_LEVEL", levelArrays(globalLevel(app), "  ")},
          {"COMMAND_WORDS", commandWordItems},
          {"COMMAND_LEVELS", commandCaseArms(app, "    ", "(", levelArrays, "wants_topic=1")},
          {"TOPICS", topicItems},
      });
}

}  // namespace docgen
