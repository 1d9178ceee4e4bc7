#!/usr/bin/env bash
# Sources the generated bash completions and calls their functions the way readline does,
# with COMP_WORDS and COMP_CWORD: for the cases that the three shells' tests share, and for
# a few word breaks of bash's own.
#   bash_completion_test.sh GENERATED-DIR HOSTILE-DIR CASES
# The hostile table's words hold dollars that must stay as they are.
# shellcheck disable=SC2016
set -u
# shellcheck source=/dev/null
source "$1/brickwise.bash" || exit 1
# shellcheck source=/dev/null
source "$2/hostile.bash" || exit 1
mapfile -t rows <"$3" || exit 1

# The files that file and directory names are completed from.
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
cd "$workdir" || exit 1
mkdir out src
touch brickwise.toml notes.txt 'a:b.toml'

failures=0
# check EXPECTED WORD...: completes the last WORD of the command line WORD... and compares
# the replies, each after the text `kept` (what readline leaves on the line of the word
# being completed), with EXPECTED, words separated by white space ("\ " for a space in a
# word).
kept=''
check() {
  local expected=$1
  shift
  local -a COMP_WORDS=("$@") COMPREPLY=()
  local COMP_CWORD=$(($# - 1))
  local function
  function=$(complete -p "$1" | sed 's/.*-F \([^ ]*\) .*/\1/')
  "$function"
  local actual
  actual=$(printf '%s\n' "${COMPREPLY[@]/#/$kept}" | LC_ALL=C sort)
  local -a want=()
  # Without -r, read takes "\ " for a space inside a word.
  # shellcheck disable=SC2162
  read -d '' -a want <<<"$expected"
  expected=$(printf '%s\n' "${want[@]}" | LC_ALL=C sort)
  if [[ $actual != "$expected" ]]; then
    printf 'FAIL: %s\n  expected: %s\n  actual:   %s\n' "$(printf '[%s] ' "$@")" \
      "${expected//$'\n'/ }" "${actual//$'\n'/ }"
    failures=$((failures + 1))
  fi
}

# split_line LINE [BREAKS]: sets `typed` to the words readline makes of LINE for a
# completion function, with their quotes: split at the blanks outside quotes and, with
# BREAKS set (as in its default COMP_WORDBREAKS), with each run of "=" and ":" outside
# quotes a word of its own. Sets `kept` to the text of the last word up to its last such
# run, which readline leaves on the line.
split_line() {
  local line=$1 breaks=${2:-} char kind last='' quote='' escaped=0 index start=0
  typed=('')
  for ((index = 0; index < ${#line}; index++)); do
    char=${line:index:1}
    kind=text
    if ((escaped)); then
      escaped=0
    elif [[ $char == "\\" && $quote != "'" ]]; then
      escaped=1
    elif [[ -n $quote ]]; then
      [[ $char == "$quote" ]] && quote=''
    elif [[ $char == [\"\'] ]]; then
      quote=$char
    elif [[ $char == ' ' ]]; then
      typed+=('')
      start=$((${#typed[@]} - 1)) last=''
      continue
    elif [[ -n $breaks && $char == [=:] ]]; then
      kind=breaks
    fi
    if [[ -n $last && $kind != "$last" ]]; then
      typed+=('')
    fi
    typed[-1]+=$char
    last=$kind
  done
  local word=''
  kept=''
  for ((index = start; index < ${#typed[@]}; index++)); do
    word+=${typed[index]}
    [[ ${typed[index]} == [=:]* ]] && kept=$word
  done
}

# The shared cases, with words whole and with readline's default word breaks.
for row in "${rows[@]}"; do
  if [[ $row == \{* ]]; then
    [[ ${row%%\}*} == *bash* ]] || continue
    row=${row#*\}}
  fi
  [[ $row == \[* ]] || continue
  line=${row%]*}
  line=${line#[}
  expected=${row##*]}
  for breaks in '' '=:'; do
    if [[ -n $breaks ]]; then
      COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'
    else
      COMP_WORDBREAKS=$' \t\n'
    fi
    split_line "$line" "$breaks"
    check "$expected" "${typed[@]}"
  done
done
kept=''

# An escaped line end between double quotes, or outside them, is no character of the word.
check '--force' brickwise $'"bu\\\nild"' --fo
check '--force' brickwise $'bu\\\nild' --fo

# Readline breaks words at these, as it does by default.
COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'
# --name=value arrives as "--name", "=" and the value; replies replace the value only.
check 'a:b.toml brickwise.toml notes.txt out src' brickwise build --config =
check 'brickwise.toml' brickwise build --config = b
check 'src' brickwise build -o = s
check '' brickwise build --checkout = m
check '' brickwise build -c x --config = b
# A name with a blank is one reply.
mkdir 'my dir'
check 'my\ dir' brickwise build --path m
# A colon in a file name arrives as a word of its own too; a quoted one does not.
check 'b.toml' brickwise build -c a :
check 'b.toml' brickwise build -c a : b
check 'b' hostile a :
check 'brickwise.toml' hostile -w = b

if ((failures)); then
  printf '%d cases failed\n' "$failures"
  exit 1
fi
