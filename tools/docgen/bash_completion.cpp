#include <string>

#include "completion_words.h"
#include "documents.h"
#include "shell_quoting.h"

namespace docgen {
namespace {

constexpr std::string_view kScript =
    R"bash(# bash completion for @PROGRAM@                -*- shell-script -*-
# Generated from the program's command table by the build; do not edit.

# Whether $1 is one of the further arguments.
@FUNCTION@_is_one_of()
{
  local word=$1 candidate
  shift
  for candidate in "$@"; do
    [[ $word == "$candidate" ]] && return 0
  done
  return 1
}

# Adds to COMPREPLY those of the further arguments that begin with $1.
@FUNCTION@_add_matching()
{
  local prefix=$1 candidate
  shift
  for candidate in "$@"; do
    [[ $candidate == "$prefix"* ]] && COMPREPLY+=("$candidate")
  done
}

# Reads words[$1] up to the current word as the options of one level. With $2 set, the
# level ends at its first argument (the command word), whose index goes into `argument`;
# otherwise arguments are counted in `arguments`, since a command's options may follow
# them. Leaves in `pending` the name of an option still waiting for its value, and sets
# `ended` after "--".
@FUNCTION@_read_level()
{
  local index word name
  pending= ended=0 arguments=0 argument=$cword
  for ((index = $1; index < cword; index++)); do
    word=${words[index]}
    if [[ -n $pending ]]; then
      pending=
    elif ((!ended)) && [[ $word == -- ]]; then
      ended=1
      if [[ -n ${2-} ]]; then
        argument=$((index + 1))
        return
      fi
    elif ((!ended)) && [[ $word == -?* ]]; then
      name=${word#-}
      name=${name#-}
      if [[ $name != *=* ]] && @FUNCTION@_is_one_of "$name" "${valued[@]}"; then
        pending=$name
      fi
    elif [[ -n ${2-} ]]; then
      argument=$index
      return
    else
      ((arguments++))
    fi
  done
}

# Proposes values for the option named $1, each after the text $2 (the "--name=" typed
# in front of it, if any); $3 is the value typed so far.
@FUNCTION@_add_values()
{
  local -a found=()
  local value
  if @FUNCTION@_is_one_of "$1" "${directories[@]}"; then
    mapfile -t found < <(compgen -d -- "$3")
  elif @FUNCTION@_is_one_of "$1" "${files[@]}"; then
    mapfile -t found < <(compgen -f -- "$3")
  else
    return
  fi
  # Outside a completion (as when testing the function) compopt refuses; nothing is lost.
  compopt -o filenames 2>/dev/null
  for value in "${found[@]}"; do
    COMPREPLY+=("$2$value")
  done
}

# Completes the current word as an option or an option's value of the level last read.
# Fails when it is neither, leaving the word to the caller.
@FUNCTION@_complete_option()
{
  if [[ -n $pending ]]; then
    @FUNCTION@_add_values "$pending" "" "$cur"
  elif ((!ended)) && [[ $cur == -?*=* ]]; then
    local name=${cur%%=*}
    name=${name#-}
    name=${name#-}
    if @FUNCTION@_is_one_of "$name" "${valued[@]}"; then
      @FUNCTION@_add_values "$name" "${cur%%=*}=" "${cur#*=}"
    fi
  elif ((!ended)) && [[ $cur == -* ]]; then
    @FUNCTION@_add_matching "$cur" "${options[@]}"
  else
    return 1
  fi
}

@FUNCTION@()
{
  COMPREPLY=()
  # Readline breaks words at the characters of COMP_WORDBREAKS, so "--path=out" and
  # "a:b" arrive in pieces. Join "=" and ":" with their neighbours again; the text up to
  # the last of them stays on the line and is cut from the replies at the end.
  local breaks= char
  for char in = :; do
    [[ $COMP_WORDBREAKS == *"$char"* ]] && breaks+=$char
  done
  local -a words=()
  local index piece glue=0
  for ((index = 0; index <= COMP_CWORD && index < ${#COMP_WORDS[@]}; index++)); do
    piece=${COMP_WORDS[index]}
    if ((${#words[@]} > 1)) && [[ -n $breaks && ($piece == ["$breaks"] || $glue == 1) ]]; then
      words[${#words[@]} - 1]+=$piece
      [[ $piece == ["$breaks"] ]] && glue=1 || glue=0
    else
      words+=("$piece")
      glue=0
    fi
  done
  local cword=$((${#words[@]} - 1))
  local cur=${words[cword]}
  local kept=
  [[ -n $breaks && $cur == *["$breaks"]* ]] && kept=${cur%"${cur##*["$breaks"]}"}

  local -a options valued files directories
  local pending ended arguments argument topics=0
@GLOBAL_LEVEL@
  @FUNCTION@_read_level 1 first
  if ((argument == cword)); then
    @FUNCTION@_complete_option ||
      @FUNCTION@_add_matching "$cur"@COMMAND_WORDS@
  else
    case ${words[argument]} in
@COMMAND_LEVELS@
      *) return 0 ;;
    esac
    @FUNCTION@_read_level $((argument + 1))
    if ! @FUNCTION@_complete_option && ((topics && !arguments)); then
      @FUNCTION@_add_matching "$cur"@TOPICS@
    fi
  fi
  if [[ -n $kept ]]; then
    COMPREPLY=("${COMPREPLY[@]#"$kept"}")
  fi
}

complete -F @FUNCTION@ @QUOTED_PROGRAM@
)bash";

// Assignments of the arrays that the functions read for one level.
std::string levelArrays(const LevelWords& level, std::string_view indent) {
  std::vector<std::string> words;
  for (const DashedOption& option : level.options) {
    words.push_back(option.word);
  }
  const std::string prefix(indent);
  return prefix + "options=(" + shellWords(words) + " )\n" + prefix + "valued=(" +
         shellWords(level.valued) + " )\n" + prefix + "files=(" + shellWords(level.files) + " )\n" +
         prefix + "directories=(" + shellWords(level.directories) + " )";
}

}  // namespace

std::string bashCompletion(const AppModel& app) {
  // The program name is a word of the table like any other; the function name must be a
  // valid identifier, so it keeps only the name's letters, digits and underscores.
  std::string function = "_";
  for (char c : app.name) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    function += plain ? c : '_';
  }
  std::vector<std::string> commandNames, topics;
  for (const CommandWord& word : commandWords(app)) {
    commandNames.push_back(word.word);
  }
  for (const CommandModel& command : app.commands) {
    topics.push_back(command.name);
  }
  return fillTemplate(
      kScript, {
                   {"PROGRAM", oneLine(app.name)},
                   {"QUOTED_PROGRAM", shellQuote(app.name)},
                   {"FUNCTION", function},
                   {"GLOBAL_LEVEL", levelArrays(globalLevel(app), "  ")},
                   {"COMMAND_WORDS", shellWords(commandNames)},
                   {"COMMAND_LEVELS", commandCaseArms(app, "      ", "", levelArrays, "topics=1")},
                   {"TOPICS", shellWords(topics)},
               });
}

}  // namespace docgen
