#!/usr/bin/env bash
# Completes command lines with the generated bash completions, the way readline calls
# them, and prints the replies: one a line, and a line holding only \x1e after each command
# line's. Each line of LINES gives the word breaks ("whole": blanks only; "split": also "="
# and ":", as readline's default COMP_WORDBREAKS) and then COMP_WORDS, each word ended by
# \x1f; the last word is the one being completed.
#   completion_crosscheck.bash LINES SCRIPT...
set -u
lines=$1
shift
for script in "$@"; do
  # shellcheck source=/dev/null
  source "$script" || exit 1
done

declare -A functions=()
while IFS=$'\x1f' read -r -a fields; do
  if [[ ${fields[0]} == split ]]; then
    COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'
  else
    COMP_WORDBREAKS=$' \t\n'
  fi
  COMP_WORDS=("${fields[@]:1}")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  program=${COMP_WORDS[0]}
  if [[ -z ${functions[$program]:-} ]]; then
    functions[$program]=$(complete -p "$program" | sed 's/.*-F \([^ ]*\) .*/\1/')
  fi
  "${functions[$program]}"
  if ((${#COMPREPLY[@]})); then
    printf '%s\n' "${COMPREPLY[@]}"
  fi
  printf '\x1e\n'
done <"$lines"
