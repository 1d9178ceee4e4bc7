#!/usr/bin/env zsh
# Completes command lines in an interactive zsh on a pseudo-terminal, with compinit loading
# the generated completions from fpath, and compares what completion adds with a table
# of cases (those the three shells' tests share, and descriptions). compadd is wrapped so
# that it prints each match, after the text compset moved out of the word, and each display
# text it is given.
#   zsh -f zsh_completion_test.zsh GENERATED-DIR HOSTILE-DIR CASES
zmodload zsh/zpty || exit 1
setopt extended_glob
1=${1:A} 2=${2:A} 3=${3:A}
for script in $1/_brickwise $2/_hostile; do
  zsh -n $script || { print "syntax error in $script"; exit 1 }
done

workdir=$(mktemp -d)
trap 'rm -rf $workdir' EXIT
cd $workdir || exit 1
mkdir out src
touch brickwise.toml notes.txt a:b.toml

TERM=xterm zpty shell zsh -f -i
zpty -w shell "PS1=''; fpath=(${(q)1} ${(q)2} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w shell 'compadd() {
  local -a hits; builtin compadd -O hits "$@"; print -rl -- "<HIT>$IPREFIX"$^hits
  local i; for (( i = 1; i < $#; i++ )); do
    [[ $@[i] == -d ]] && print -rl -- "<SHOW>"${^${(P)@[i+1]}}
  done
  builtin compadd "$@"
}'
# TAB completes, then says it is done: input typed ahead could cut completion short.
zpty -w shell 'complete-then-mark() { zle expand-or-complete; print -r -- "<DO""NE>" }
zle -N complete-then-mark; bindkey "^I" complete-then-mark'
zpty -w shell "stty columns 250; COLUMNS=250; cd ${(q)workdir}; print '<RE''ADY>'"
zpty -r -m shell ready '*<READY>*' || exit 1

# Lines that completion printed with the given marker, for the line typed before a TAB.
typeset -A printed
complete_line() {
  local out rest
  zpty -w -n shell "$1"$'\t'
  zpty -r -m shell out '*<DONE>*'
  zpty -w -n shell $'\C-u'"print -- '<E''ND>'"$'\n'
  zpty -r -m shell rest '*<END>*'
  printed[hits]=${(F)${(ou)${${(M)${(f)out}:#*<HIT>*}#*<HIT>}%$'\r'}}
  printed[shown]=${(F)${${${(M)${(f)out}:#*<SHOW>*}#*<SHOW>}%%[[:space:]]#$'\r'}}
}

failures=0
# check EXPECTED LINE: the matches added for LINE, sorted, are the words of EXPECTED
# (separated by blanks; a backslash makes the next character part of a word).
check() {
  complete_line $2
  local -a want
  read -A -d '' want <<<$1
  local expected=${(F)${(ou)want}}
  if [[ $printed[hits] != $expected ]]; then
    print -r -- "FAIL: [$2]"$'\n'"  expected: ${(f)expected}"$'\n'"  actual:   ${(f)printed[hits]}"
    (( failures++ ))
  fi
}
# shown TEXT LINE: completing LINE shows TEXT as one of its descriptions.
shown() {
  complete_line $2
  if (( ! ${${(f)printed[shown]}[(Ie)$1]} )); then
    print -r -- "FAIL: [$2] does not show: $1"$'\n'"  shown: $printed[shown]"
    (( failures++ ))
  fi
}

# The cases that the three shells' tests share.
for row in "${(@f)$(<$3)}"; do
  if [[ $row == \{* ]]; then
    [[ ${row%%\}*} == *zsh* ]] || continue
    row=${row#*\}}
  fi
  [[ $row == \[* ]] || continue
  check "${row##*\]}" "${${row%\]*}#\[}"
done
# zsh's own Tab (expand-or-complete) runs the command substitutions of the word being
# completed before any completion function sees it, as it does for every command: the README
# says so.
complete_line 'brickwise build -c $(touch substituted)'
complete_line 'brickwise build -c `touch backquoted`'
if [[ ! -e substituted || ! -e backquoted ]]; then
  print -r -- "FAIL: zsh ran no command substitution in the word completed"
  (( failures++ ))
fi
shown '-- build a new project from a brickwise template' 'brickwise '
shown '-- specify alternative brickwise config file (default: "brickwise.[toml|json|yaml]")' \
  'brickwise build --con'

# The hostile table: descriptions that would break the script.
shown '-- a DIRectory: $PWD'\''s (default: "~/it'\''s:$HOME")' 'hostile -'
shown '-- go: it'\''s `now` $HOME' 'hostile '
shown '-- a dir; \ backslash: '\''q'\' 'hostile go -'
shown '-- '\''ref'\'' $(nothing) ${x} (default: "\\")' 'hostile go -'

zpty -d shell
if (( failures )); then
  print "$failures cases failed"
  exit 1
fi
