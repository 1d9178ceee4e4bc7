#!/usr/bin/env zsh
# Completes command lines in an interactive zsh on a pseudo-terminal, with compinit loading
# the generated completions from fpath, and compares what completion adds with a table
# of cases. compadd is wrapped so that it prints each match and display text it is given.
#   zsh -f zsh_completion_test.zsh GENERATED-DIR HOSTILE-DIR
zmodload zsh/zpty || exit 1
setopt extended_glob
1=${1:A} 2=${2:A}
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
  local -a hits; builtin compadd -O hits "$@"; print -rl -- "<HIT>"$^hits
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
# check EXPECTED LINE: the matches added for LINE, sorted, are the words of EXPECTED.
check() {
  complete_line $2
  local expected=${(F)${(ou)${=1}}}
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

# The command position: commands and aliases, or the global options.
check 'b build f fetch h help l list' 'brickwise '
check 'b build' 'brickwise b'
check '--help --verbose --version -V -h -v' 'brickwise -'
check 'l list' 'brickwise -V l'
check 'b build' 'brickwise -- b'
check '' 'brickwise -- -'
check '' 'brickwise nosuch '
# After a command: its options and the help option, never the global options.
check '--checkout --config --force --help --noprompt --path --replay --update
       -b -c -f -h -o -r -u -x' 'brickwise build -'
check '--help --long --prompts -h -l -p' 'brickwise l -'
check '' 'brickwise build -V'
# One dash and two are equivalent before any name: one dash gets the long names with one.
check '-checkout -config -c' 'brickwise build -c'
check '-config' 'brickwise build -con'
check '-verbose -version' 'brickwise -ver'
# Options may follow arguments, but only the first run of options is read: an argument
# that breaks it, or "--", ends the options. A value is no argument.
check '--force' 'brickwise build tmpl --fo'
check '--config' 'brickwise build tmpl --co'
check '--config' 'brickwise build tmpl -f --co'
check '--force' 'brickwise build -c x --fo'
check '--force' 'brickwise build tmpl -c x --fo'
check '' 'brickwise build --force tmpl --co'
check '' 'brickwise build -c x tmpl --fo'
check '' 'brickwise build -- --fo'
check '' 'brickwise build -f -- --fo'
check '' 'brickwise build tmpl -c -- --fo'
check '--force' 'brickwise build -c -- --fo'
check '' 'brickwise build --force tmpl -c '
# No second name of an option already given at the same level; the same name again is fine.
check '--version' 'brickwise -V --ver'
check '--help --version -V -h -v' 'brickwise -V -'
check '--help --verbose --version -h -v' 'brickwise --verbose -'
check '--version' 'brickwise -V=false --ver'
check '--help' 'brickwise -h build --h'
check '--checkout' 'brickwise build -c x --c'
check '-checkout -config' 'brickwise build --config x -c'
check '' 'brickwise build -c x --config=b'
# Values: files after --config, directories after --path, nothing after --checkout.
check 'a:b.toml brickwise.toml notes.txt out src' 'brickwise build --config '
check 'brickwise.toml' 'brickwise build -c b'
check 'brickwise.toml' 'brickwise build --config=b'
check 'a:b.toml' 'brickwise build -c=a'
check 'brickwise.toml' 'brickwise build -config b'
check 'brickwise.toml' 'brickwise build -config=b'
check 'brickwise.toml' 'brickwise build tmpl -c b'
check 'src' 'brickwise build -path=s'
check 'out src' 'brickwise build --path '
check 'src' 'brickwise build -o=s'
check '' 'brickwise build --checkout '
check '' 'brickwise build -b=m'
check '' 'brickwise build -c -'
# The help command proposes the commands as its topic, once.
check 'build fetch help list' 'brickwise help '
check 'build' 'brickwise h b'
check '' 'brickwise help build '
check '--help -h' 'brickwise help -'
shown '-- build a new project from a brickwise template' 'brickwise '
shown '-- specify alternative brickwise config file (default: "brickwise.[toml|json|yaml]")' \
  'brickwise build --con'

# The hostile table: names that need quoting, descriptions that would break the script.
check '$x a:b go h help it'\''s plain' 'hostile '
check '--dir --dry-run' 'hostile it\'\''s --d'
check 'out' 'hostile \$x --dir o'
check 'brickwise.toml' 'hostile -w b'
check '--dir --dry-run' 'hostile go x --d'
check '' 'hostile go --dry-run x --d'
check '--loud' 'hostile -w x --l'
check '' 'hostile -w x --w'
shown '-- a DIRectory: $PWD'\''s (default: "~/it'\''s:$HOME")' 'hostile -'
shown '-- go: it'\''s `now` $HOME' 'hostile '
shown '-- a dir; \ backslash: '\''q'\' 'hostile go -'
shown '-- '\''ref'\'' $(nothing) ${x} (default: "\\")' 'hostile go -'

zpty -d shell
if (( failures )); then
  print "$failures cases failed"
  exit 1
fi
