#!/usr/bin/env zsh
# Completes command lines in an interactive zsh on a pseudo-terminal, with compinit
# loading the generated completions from fpath, and prints what completion adds: one match
# a line, and a line holding only \x1e after each command line's. A widget types each line
# of LINES in turn and completes it, so one key runs them all; compadd is wrapped so that
# it writes each match it is given, after the text compset moved out of the word.
#   zsh -f completion_crosscheck.zsh LINES FPATH-DIR...
zmodload zsh/zpty || exit 1
lines=${1:A}
shift
results=$(mktemp)

TERM=xterm zpty shell zsh -f -i
zpty -w shell "PS1=''; fpath=(${(j: :)${(@q)@:A}} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w shell "results=${(q)results} lines=${(q)lines}"
zpty -w shell 'compadd() {
  local -a hits; builtin compadd -O hits "$@"; print -rl -- "$IPREFIX"$^hits >>$results
  builtin compadd "$@"
}'
zpty -w shell 'complete-each-line() {
  local line
  for line in "${(@f)$(<$lines)}"; do
    BUFFER=$line CURSOR=$#line
    zle complete-word
    print -r -- $'\''\x1e'\'' >>$results
  done
  BUFFER=
  print -r -- "<DO""NE>"
}
zle -N complete-each-line; bindkey "^T" complete-each-line'
zpty -w shell "print '<RE''ADY>'"
zpty -r -m shell out '*<READY>*' || exit 1
zpty -w -n shell $'\C-t'
zpty -r -m shell out '*<DONE>*' || exit 1
print -r -- "$(<$results)"
zpty -d shell
rm -f $results
