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

// An item of _describe: the match, a colon, the description.
std::string describeItem(std::string_view word, std::string_view description) {
  std::string item = zshDescribeText(word);
  if (!description.empty()) {
    item += ':';
    item += zshDescribeText(oneLine(description));
  }
  return shellQuote(item);
}

std::string levelArrays(const LevelWords& level, std::string_view indent) {
  const std::string prefix(indent);
  std::string out = prefix + "options=(";
  for (const DashedOption& option : level.options) {
    out += ' ' + describeItem(option.word, option.description);
  }
  out += " )\n";
  out += prefix + "valued=(" + quotedList(level.valued) + " )\n";
  out += prefix + "files=(" + quotedList(level.files) + " )\n";
  out += prefix + "directories=(" + quotedList(level.directories) + " )\n";
  return out;
}

constexpr std::string_view kHelpers = R"zsh(
# Reads words[$1] up to the current word, unquoted, as the options of one level. With $2 set, the
# level ends at its first argument (the command word), whose index goes into `argument`;
# otherwise arguments are counted in `arguments`, since a command's options may follow
# them. Leaves in `pending` the name of an option still waiting for its value, and sets
# `ended` after "--".
@NAME@_read_level() {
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
@NAME@_add_values() {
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
@NAME@_complete_option() {
  if [[ -n $pending ]]; then
    @NAME@_add_values $pending
  elif (( !ended )) && [[ $PREFIX == -?*=* ]]; then
    local name=${PREFIX%%=*}
    name=${name#-}
    name=${name#-}
    if (( ${valued[(Ie)$name]} )); then
      compset -P '*='
      @NAME@_add_values $name
    fi
  elif (( !ended )) && [[ $PREFIX == -* ]]; then
    _describe -t options option options
  else
    return 1
  fi
  return 0
}
)zsh";

constexpr std::string_view kMainStart = R"zsh(
@NAME@() {
  local -a options valued files directories commands topics
  local pending ended arguments argument wants_topic=0
)zsh";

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

std::string zshCompletion(const AppModel& app) {
  const std::string function = "_" + app.name;
  std::string out = "#compdef " + app.name + "\n";
  out += "# zsh completion for " + oneLine(app.name) +
         ".\n"
         "# Generated from the program's command table by the build; do not edit.\n"
         "# Found through fpath by compinit, or sourced after compinit has run.\n";
  out += replaceName(kHelpers, function);
  out += replaceName(kMainStart, function);
  out += "  commands=(";
  for (const CommandWord& word : commandWords(app)) {
    out += ' ' + describeItem(word.word, word.command->usage);
  }
  out += " )\n  topics=(";
  for (const CommandModel& command : app.commands) {
    out += ' ' + describeItem(command.name, command.usage);
  }
  out += " )\n";
  out += levelArrays(globalLevel(app), "  ");
  out += "  " + function + "_read_level 2 first\n";
  out += "  if (( argument == CURRENT )); then\n";
  out += "    " + function + "_complete_option || _describe -t commands command commands\n";
  out += "    return\n";
  out += "  fi\n";
  out += "  case ${(Q)words[argument]} in\n";
  for (const CommandModel& command : app.commands) {
    std::string patterns;
    for (const std::string& name : namesOf(command)) {
      if (!patterns.empty()) {
        patterns += '|';
      }
      patterns += shellQuote(name);
    }
    out += "    (" + patterns + ")\n";
    out += levelArrays(commandLevel(app, command), "      ");
    if (command.takesHelpTopic) {
      out += "      wants_topic=1\n";
    }
    out += "      ;;\n";
  }
  out += "    (*) return 1 ;;\n";
  out += "  esac\n";
  out += "  " + function + "_read_level $(( argument + 1 ))\n";
  out += "  " + function + "_complete_option && return\n";
  out += "  if (( wants_topic && !arguments )); then\n";
  out += "    _describe -t commands command topics\n";
  out += "  else\n";
  out += "    return 1\n";
  out += "  fi\n";
  out += "}\n\n";
  // Autoloaded from fpath the file is the function's body; sourced, it registers itself.
  out += "if [[ $zsh_eval_context[-1] == loadautofunc ]]; then\n";
  out += "  " + function + " \"$@\"\n";
  out += "else\n";
  out += "  compdef " + function + ' ' + shellQuote(app.name) + "\n";
  out += "fi\n";
  return out;
}

}  // namespace docgen
