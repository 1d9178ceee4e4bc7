#include <string>

#include "completion_words.h"
#include "documents.h"
#include "shell_quoting.h"

namespace docgen {
namespace {

constexpr std::string_view kScript =
    R"bash(# bash completion for @PROGRAM@                -*- shell-script -*-
# Generated from the program's command table by the build; do not edit.
# shellcheck shell=bash
# The table's words stand in single quotes, where a dollar is just a character of a name.
# shellcheck disable=SC2016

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

# Notes the option word $1 (dashes, a name, perhaps "=value"): its name goes into `given`,
# and into `pending` when the option takes the next word as its value.
@FUNCTION@_note_option()
{
  local name=${1#-}
  name=${name#-}
  if [[ $name == ?*=* ]]; then
    given+=("${name%%=*}")
  else
    given+=("$name")
    if @FUNCTION@_is_one_of "$name" "${valued[@]}"; then
      pending=$name
    fi
  fi
}

# Reads the words at the indexes $2... (the current word's, cword, last) as one level's
# option set does, and says in `place` how it takes the current word: as an "option", as
# the "value" of the option named in `pending`, or as an "argument". Names given go into
# `given`. `argument` is the index of the first argument, and `position` counts the
# arguments before the current word. With $1 set, the first argument ends the level (the
# application level ends at the command word).
@FUNCTION@_parse()
{
  local stop=$1 index word parsing=1
  shift
  place=argument position=0 pending='' argument=''
  given=()
  for index in "$@"; do
    word=${words[index]}
    if ((parsing)) && [[ -n $pending ]]; then
      if ((index == cword)); then
        place=value
        return
      fi
      pending=''
    elif ((parsing)) && ((index == cword)) && [[ $word == -* ]]; then
      place=option
      return
    elif ((parsing)) && [[ $word == -- ]]; then
      parsing=0
    elif ((parsing)) && [[ $word == -?* ]]; then
      @FUNCTION@_note_option "$word"
    else
      # Options end at the first argument; everything after it is an argument too.
      parsing=0
      [[ -z $argument ]] && argument=$index
      if ((index == cword)) || [[ -n $stop ]]; then
        return
      fi
      ((position++))
    fi
  done
}

# Sets `order` to the indexes of the words from $1 up to the current word in the order a
# command's option set reads them. The stretch from the first word that looks like an
# option (before any "--"; the current word counts when it begins with "-") up to the
# "--" or the end goes in front of the words before it, then come the "--" and the rest.
# So options may follow arguments, but an argument inside the stretch ends its options.
@FUNCTION@_reorder()
{
  local index first='' dashes=''
  order=()
  for ((index = $1; index < cword; index++)); do
    if [[ ${words[index]} == -- ]]; then
      dashes=$index
      break
    fi
    if [[ -z $first && ${words[index]} == -?* ]]; then
      first=$index
    fi
  done
  if [[ -z $first && -z $dashes && ${words[cword]} == -* ]]; then
    first=$cword
  fi
  local end=${dashes:-$((cword + 1))}
  if [[ -n $first ]]; then
    for ((index = first; index < end; index++)); do
      order+=("$index")
    done
    end=$first
  fi
  for ((index = $1; index < end; index++)); do
    order+=("$index")
  done
  for ((index = ${dashes:-$((cword + 1))}; index <= cword; index++)); do
    order+=("$index")
  done
}

# Whether the option name $1 may be given now: not when another name of the same option
# was given at this level, which the grammar refuses ("two forms of the same flag").
@FUNCTION@_offered()
{
  local index group=''
  @FUNCTION@_is_one_of "$1" "${given[@]}" && return 0
  for ((index = 0; index < ${#names[@]}; index++)); do
    if [[ ${names[index]} == "$1" ]]; then
      group=${groups[index]}
      break
    fi
  done
  for ((index = 0; index < ${#names[@]}; index++)); do
    if [[ ${groups[index]} == "$group" ]] &&
      @FUNCTION@_is_one_of "${names[index]}" "${given[@]}"; then
      return 1
    fi
  done
  return 0
}

# Proposes the options that begin with the current word and may be given now. After one
# dash (but not a lone one) long names are proposed with one dash, as they were begun.
@FUNCTION@_add_options()
{
  local index word
  for ((index = 0; index < ${#names[@]}; index++)); do
    @FUNCTION@_offered "${names[index]}" || continue
    word=${options[index]}
    [[ $cur == -[!-]* ]] && word=-${names[index]}
    [[ $word == "$cur"* ]] && COMPREPLY+=("$word")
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

# Completes the current word where the level's parse put it: as the value of `pending`,
# as an option, or as an option with "=" and the beginning of its value.
@FUNCTION@_complete_option()
{
  if [[ $place == value ]]; then
    @FUNCTION@_add_values "$pending" "" "$cur"
  elif [[ $cur == -?*=* ]]; then
    local name=${cur%%=*}
    name=${name#-}
    name=${name#-}
    if @FUNCTION@_is_one_of "$name" "${valued[@]}" && @FUNCTION@_offered "$name"; then
      @FUNCTION@_add_values "$name" "${cur%%=*}=" "${cur#*=}"
    fi
  else
    @FUNCTION@_add_options
  fi
}

@FUNCTION@()
{
  COMPREPLY=()
  # Readline breaks words at the characters of COMP_WORDBREAKS, so "--path=out" and
  # "a:b" arrive in pieces. Join "=" and ":" with their neighbours again; the text up to
  # the last of them stays on the line and is cut from the replies at the end.
  local breaks='' char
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
  local kept=''
  [[ -n $breaks && $cur == *["$breaks"]* ]] && kept=${cur%"${cur##*["$breaks"]}"}

  local -a options names groups valued files directories given order
  local pending place position argument topics=0
@GLOBAL_LEVEL@
  order=()
  for ((index = 1; index <= cword; index++)); do
    order+=("$index")
  done
  @FUNCTION@_parse stop "${order[@]}"
  if [[ $place != argument ]]; then
    @FUNCTION@_complete_option
  elif ((argument == cword)); then
    @FUNCTION@_add_matching "$cur"@COMMAND_WORDS@
  else
    case ${words[argument]} in
@COMMAND_LEVELS@
      *) return 0 ;;
    esac
    @FUNCTION@_reorder $((argument + 1))
    @FUNCTION@_parse '' "${order[@]}"
    if [[ $place != argument ]]; then
      @FUNCTION@_complete_option
    elif ((topics && position == 0)); then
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
  std::vector<std::string> words, names, groups;
  for (const DashedOption& option : level.options) {
    words.push_back(option.word);
    names.push_back(option.name);
    groups.push_back(std::to_string(option.group));
  }
  const std::string prefix(indent);
  return prefix + "options=(" + shellWords(words) + " )\n" + prefix + "names=(" +
         shellWords(names) + " )\n" + prefix + "groups=(" + shellWords(groups) + " )\n" + prefix +
         "valued=(" + shellWords(level.valued) + " )\n" + prefix + "files=(" +
         shellWords(level.files) + " )\n" + prefix + "directories=(" +
         shellWords(level.directories) + " )";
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
