#!/usr/bin/env bash
# Sources the generated bash completions and calls their functions the way readline does,
# with COMP_WORDS and COMP_CWORD, for a table of cases.
#   bash_completion_test.sh GENERATED-DIR HOSTILE-DIR
# The hostile table's words hold dollars that must stay as they are.
# shellcheck disable=SC2016
set -u
# shellcheck source=/dev/null
source "$1/brickwise.bash" || exit 1
# shellcheck source=/dev/null
source "$2/hostile.bash" || exit 1

# The files that file and directory names are completed from.
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
cd "$workdir" || exit 1
mkdir out src 'my dir'
touch brickwise.toml notes.txt 'a:b.toml'

failures=0
# check EXPECTED WORD...: completes the last WORD of the command line WORD... and compares
# the replies with EXPECTED, words separated by white space ("\ " for a space in a word).
check() {
  local expected=$1
  shift
  local -a COMP_WORDS=("$@") COMPREPLY=()
  local COMP_CWORD=$(($# - 1))
  local function
  function=$(complete -p "$1" | sed 's/.*-F \([^ ]*\) .*/\1/')
  "$function"
  local actual
  actual=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort)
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

# Readline breaks words at these, as it does by default.
COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'

# The command position: commands and aliases, or the global options.
check 'b build f fetch h help l list' brickwise ''
check 'b build' brickwise b
check '--help --verbose --version -V -h -v' brickwise -
check '--verbose --version' brickwise --ver
check 'l list' brickwise -V l
check 'b build' brickwise -- b
check '' brickwise -- -
check '' brickwise nosuch ''
# After a command: its options and the help option, never the global options.
check '--checkout --config --force --help --noprompt --path --replay --update
       -b -c -f -h -o -r -u -x' brickwise build -
check '--checkout --config' brickwise b --c
check '--help --long --prompts -h -l -p' brickwise list -
check '--help --update -h -u' brickwise f -
check '' brickwise build -V
check '' brickwise build --version
# One dash and two are equivalent before any name: one dash gets the long names with one.
check '-checkout -config -c' brickwise build -c
check '-config' brickwise build -con
check '-verbose -version' brickwise -ver
check '-long' brickwise list -lo
# Options may follow arguments, but only the first run of options is read: an argument
# that breaks it, or "--", ends the options. A value is no argument.
check '--force' brickwise build tmpl --fo
check '--config' brickwise build tmpl --co
check '--config' brickwise build tmpl -f --co
check '--force' brickwise build -c x --fo
check '--force' brickwise build tmpl -c x --fo
check '' brickwise build --force tmpl --co
check '' brickwise build -c x tmpl --fo
check '' brickwise build -- --fo
check '' brickwise build -f -- --fo
check '' brickwise build tmpl -c -- --fo
check '--force' brickwise build -c -- --fo
check '' brickwise build --force tmpl -c ''
# No second name of an option already given at the same level; the same name again is fine.
check '--version' brickwise -V --ver
check '--help --version -V -h -v' brickwise -V -
check '--help --verbose --version -h -v' brickwise --verbose -
check '--version' brickwise -V=false --ver
check '--help' brickwise -h build --h
check '--checkout' brickwise build -c x --c
check '-checkout -config' brickwise build --config x -c
check '' brickwise list -l --l
check '' brickwise build -c x --config = b
# Values: files after --config, directories after --path, nothing after --checkout.
check 'a:b.toml brickwise.toml my\ dir notes.txt out src' brickwise build --config ''
check 'brickwise.toml' brickwise build -c b
check 'my\ dir out src' brickwise build --path ''
check 'src' brickwise build -o s
check '' brickwise build --checkout ''
check '' brickwise build -b m
check 'brickwise.toml' brickwise build tmpl -config b
check 'brickwise.toml' brickwise build tmpl -c b
# A value is taken whatever it looks like.
check '' brickwise build -c -
check '--force' brickwise build -c -x --fo
# --name=value arrives as "--name", "=" and the value; replies replace the value only.
check 'a:b.toml brickwise.toml my\ dir notes.txt out src' brickwise build --config =
check 'brickwise.toml' brickwise build --config = b
check 'src' brickwise build -o = s
check 'brickwise.toml' brickwise build -config = b
check 'src' brickwise build -path = s
check '' brickwise build --checkout = m
check '' brickwise build --force = t
# A colon in a file name arrives as a word of its own too.
check 'b.toml' brickwise build -c a :
check 'b.toml' brickwise build -c a : b
# The help command proposes the commands as its topic, once.
check 'build fetch help list' brickwise help ''
check 'build' brickwise h b
check '' brickwise help build ''
check '--help -h' brickwise help -

# Without "=" and ":" among the word breaks, words arrive whole and replies are whole.
COMP_WORDBREAKS=$' \t\n'
check '--config=brickwise.toml' brickwise build --config=b
check '--path=src' brickwise build --path=s
check '-config=brickwise.toml' brickwise build -config=b
check 'a:b.toml' brickwise build -c a:

# The hostile table: names that need quoting, a global option that takes a file.
COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'
check '$x a:b go h help it'\''s plain' hostile ''
check "it's" hostile i
check 'b' hostile a :
check '--help --loud --version --where -L -h -v -w' hostile -
check 'brickwise.toml' hostile --where b
check 'brickwise.toml' hostile -w = b
check 'go' hostile -w brickwise.toml g
check '--dir --dry-run' hostile '$x' --d
check 'out' hostile "it\\'s" --dir o
check '' hostile go --ref ''
check '--dir --dry-run' hostile go x --d
check '' hostile go --dry-run x --d
check '--loud' hostile -w x --l
check '' hostile -w x --w
check '' hostile go --file x -F

if ((failures)); then
  printf '%d cases failed\n' "$failures"
  exit 1
fi
