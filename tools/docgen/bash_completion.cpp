#include <string>

#include "completion_words.h"
#include "documents.h"
#include "shell_quoting.h"

namespace docgen {
namespace {

std::string quotedList(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) {
    out += ' ' + shellQuote(word);
  }
  return out;
}

std::vector<std::string> optionWords(const LevelWords& level) {
  std::vector<std::string> words;
  for (const DashedOption& option : level.options) {
    words.push_back(option.word);
  }
  return words;
}

// Assignments of the arrays the functions below read for one level.
std::string levelArrays(const LevelWords& level, std::string_view indent) {
  const std::string prefix(indent);
  return prefix + "options=(" + quotedList(optionWords(level)) + " )\n" + prefix + "valued=(" +
         quotedList(level.valued) + " )\n" + prefix + "files=(" + quotedList(level.files) + " )\n" +
         prefix + "directories=(" + quotedList(level.directories) + " )\n";
}

// The parts of the script that do not depend on the table. `@NAME@` is replaced by the
// function name prefix.
constexpr std::string_view kHelpers = R"bash(
# Whether $1 is one of the further arguments.
@NAME@_is_one_of()
{
  local word=$1 candidate
  shift
  for candidate in "$@"; do
    [[ $word == "$candidate" ]] && return 0
  done
  return 1
}

# Adds to COMPREPLY those of the further arguments that begin with $1.
@NAME@_add_matching()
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
@NAME@_read_level()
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
      if [[ $name != *=* ]] && @NAME@_is_one_of "$name" "${valued[@]}"; then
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
@NAME@_add_values()
{
  local -a found=()
  local value
  if @NAME@_is_one_of "$1" "${directories[@]}"; then
    mapfile -t found < <(compgen -d -- "$3")
  elif @NAME@_is_one_of "$1" "${files[@]}"; then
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
@NAME@_complete_option()
{
  if [[ -n $pending ]]; then
    @NAME@_add_values "$pending" "" "$cur"
  elif ((!ended)) && [[ $cur == -?*=* ]]; then
    local name=${cur%%=*}
    name=${name#-}
    name=${name#-}
    if @NAME@_is_one_of "$name" "${valued[@]}"; then
      @NAME@_add_values "$name" "${cur%%=*}=" "${cur#*=}"
    fi
  elif ((!ended)) && [[ $cur == -* ]]; then
    @NAME@_add_matching "$cur" "${options[@]}"
  else
    return 1
  fi
}
)bash";

constexpr std::string_view kMainStart = R"bash(
@NAME@()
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
)bash";

std::string replaceName(std::string_view text, std::string_view name) {
  std::string out(text);
  const std::string_view marker = "@NAME@";
  for (std::size_t pos = out.find(marker); pos != std::string::npos;
       pos = out.find(marker, pos + name.size())) {
    out.replace(pos, marker.size(), name);
  }
  return out;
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

  std::string out = "# bash completion for " + oneLine(app.name) +
                    "                -*- shell-script -*-\n"
                    "# Generated from the program's command table by the build; do not edit.\n";
  out += replaceName(kHelpers, function);
  out += replaceName(kMainStart, function);
  out += levelArrays(globalLevel(app), "  ");
  out += "  " + function + "_read_level 1 first\n";
  out += "  if ((argument == cword)); then\n";
  out += "    " + function + "_complete_option ||\n";
  out += "      " + function + "_add_matching \"$cur\"" + quotedList(commandNames) + "\n";
  out += "  else\n";
  out += "    case ${words[argument]} in\n";
  for (const CommandModel& command : app.commands) {
    std::string patterns;
    for (const std::string& name : namesOf(command)) {
      if (!patterns.empty()) {
        patterns += '|';
      }
      patterns += shellQuote(name);
    }
    out += "      " + patterns + ")\n";
    out += levelArrays(commandLevel(app, command), "        ");
    if (command.takesHelpTopic) {
      out += "        topics=1\n";
    }
    out += "        ;;\n";
  }
  out += "      *) return 0 ;;\n";
  out += "    esac\n";
  out += "    " + function + "_read_level $((argument + 1))\n";
  out += "    if ! " + function + "_complete_option && ((topics && !arguments)); then\n";
  out += "      " + function + "_add_matching \"$cur\"" + quotedList(topics) + "\n";
  out += "    fi\n";
  out += "  fi\n";
  out += "  if [[ -n $kept ]]; then\n";
  out += "    COMPREPLY=(\"${COMPREPLY[@]#\"$kept\"}\")\n";
  out += "  fi\n";
  out += "}\n\n";
  out += "complete -F " + function + ' ' + shellQuote(app.name) + '\n';
  return out;
}

}  // namespace docgen
