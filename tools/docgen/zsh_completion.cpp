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

# Notes the option word $1 (dashes, a name, perhaps "=value"): its name goes into `given`,
# and into `pending` when the option takes the next word as its value.
@FUNCTION@_note_option() {
  local name=${1#-}
  name=${name#-}
  if [[ $name == ?*=* ]]; then
    given+=( "${name%%=*}" )
  else
    given+=( "$name" )
    (( ${valued[(Ie)$name]} )) && pending=$name
  fi
}

# Reads the words at the indexes $2... (the current word's, CURRENT, last), unquoted, as one
# level's option set does, and says in `place` how it takes the current word: as an
# "option", as the "value" of the option named in `pending`, or as an "argument". Names
# given go into `given`. `argument` is the index of the first argument, and `position`
# counts the arguments before the current word. With $1 set, the first argument ends the
# level (the application level ends at the command word).
@FUNCTION@_parse() {
  local stop=$1 index word parsing=1
  shift
  place=argument position=0 pending= argument=
  given=()
  for index in "$@"; do
    word=${(Q)words[index]}
    if (( parsing )) && [[ -n $pending ]]; then
      if (( index == CURRENT )); then
        place=value
        return
      fi
      pending=
    elif (( parsing && index == CURRENT )) && [[ $PREFIX == -* ]]; then
      place=option
      return
    elif (( parsing )) && [[ $word == -- ]]; then
      parsing=0
    elif (( parsing )) && [[ $word == -?* ]]; then
      @FUNCTION@_note_option "$word"
    else
      # Options end at the first argument; everything after it is an argument too.
      parsing=0
      [[ -z $argument ]] && argument=$index
      if (( index == CURRENT )) || [[ -n $stop ]]; then
        return
      fi
      (( position++ ))
    fi
  done
}

# Sets `order` to the indexes of the words from $1 up to the current word in the order a
# command's option set reads them. The stretch from the first word that looks like an
# option (before any "--"; the current word counts when it begins with "-") up to the
# "--" or the end goes in front of the words before it, then come the "--" and the rest.
# So options may follow arguments, but an argument inside the stretch ends its options.
@FUNCTION@_reorder() {
  local index first= dashes= word
  order=()
  for (( index = $1; index < CURRENT; index++ )); do
    word=${(Q)words[index]}
    if [[ $word == -- ]]; then
      dashes=$index
      break
    fi
    [[ -z $first && $word == -?* ]] && first=$index
  done
  [[ -z $first && -z $dashes && $PREFIX == -* ]] && first=$CURRENT
  local end=${dashes:-$(( CURRENT + 1 ))}
  if [[ -n $first ]]; then
    for (( index = first; index < end; index++ )); do
      order+=( $index )
    done
    end=$first
  fi
  for (( index = $1; index < end; index++ )); do
    order+=( $index )
  done
  for (( index = ${dashes:-$(( CURRENT + 1 ))}; index <= CURRENT; index++ )); do
    order+=( $index )
  done
}

# Whether the option name $1 may be given now: not when another name of the same option
# was given at this level, which the grammar refuses ("two forms of the same flag").
@FUNCTION@_offered() {
  (( ${given[(Ie)$1]} )) && return 0
  local index group=${groups[${names[(ie)$1]}]}
  for (( index = 1; index <= $#names; index++ )); do
    [[ $groups[index] == $group ]] && (( ${given[(Ie)$names[index]]} )) && return 1
  done
  return 0
}

# Proposes the options that may be given now. After one dash (but not a lone one) long
# names are proposed with one dash, as they were begun.
@FUNCTION@_add_options() {
  local -a offered
  local index
  for (( index = 1; index <= $#names; index++ )); do
    @FUNCTION@_offered $names[index] || continue
    if [[ $PREFIX == -[!-]* ]]; then
      offered+=( $dashed[index] )
    else
      offered+=( $options[index] )
    fi
  done
  _describe -t options option offered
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

# Completes the current word where the level's parse put it: as the value of `pending`,
# as an option, or as an option with "=" and the beginning of its value.
@FUNCTION@_complete_option() {
  if [[ $place == value ]]; then
    @FUNCTION@_add_values $pending
  elif [[ $PREFIX == -?*=* ]]; then
    local name=${PREFIX%%=*}
    name=${name#-}
    name=${name#-}
    if (( ${valued[(Ie)$name]} )) && @FUNCTION@_offered $name; then
      compset -P '*='
      @FUNCTION@_add_values $name
    fi
  else
    @FUNCTION@_add_options
  fi
  return 0
}

@FUNCTION@() {
  local -a options dashed names groups valued files directories given order commands topics
  local pending place position argument wants_topic=0
  commands=(@COMMAND_WORDS@ )
  topics=(@TOPICS@ )
@GLOBAL_LEVEL@
  @FUNCTION@_parse stop {2..$CURRENT}
  if [[ $place != argument ]]; then
    @FUNCTION@_complete_option
    return
  elif (( argument == CURRENT )); then
    _describe -t commands command commands
    return
  fi
  case ${(Q)words[argument]} in
@COMMAND_LEVELS@
    (*) return 1 ;;
  esac
  @FUNCTION@_reorder $(( argument + 1 ))
  @FUNCTION@_parse '' $order
  if [[ $place != argument ]]; then
    @FUNCTION@_complete_option
  elif (( wants_topic && position == 0 )); then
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
  out += " )\n" + prefix + "dashed=(";
  std::vector<std::string> names, groups;
  for (const DashedOption& option : level.options) {
    out += ' ' + describeItem("-" + option.name, option.description);
    names.push_back(option.name);
    groups.push_back(std::to_string(option.group));
  }
  out += " )\n";
  out += prefix + "names=(" + shellWords(names) + " )\n";
  out += prefix + "groups=(" + shellWords(groups) + " )\n";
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
