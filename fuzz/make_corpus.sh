#!/usr/bin/env bash
# Regenerates the seed corpus: one file per argument vector, in the fuzz target's input
# layout (see argv_fuzz_target.cpp). Seeds are named after their command lines.
set -euo pipefail
dir="$(dirname "$0")/corpus"
rm -rf "$dir"
mkdir -p "$dir"

# seed NAME FLAGS LIMIT_LOW LIMIT_HIGH ELEMENT...: the three header bytes are given in
# octal, as printf's \ooo escapes take them.
seed_with() {
  local name=$1 flags=$2 low=$3 high=$4
  shift 4
  {
    printf "\\$flags\\$low\\$high"
    for element in "$@"; do printf '%s\0' "$element"; done
  } >"$dir/$name"
}
# seed NAME ARG...: the invocation name "brickwise", the arguments, no flags.
seed() {
  local name=$1
  shift
  seed_with "$name" 000 000 000 brickwise "$@"
}

# Empty argument vector (argc 0) and other invocation names.
seed_with argc-0 000 000 000
seed_with empty-invocation-name 000 000 000 ''
seed_with path-invocation-name 000 000 000 /usr/local/bin/mkproj --help
seed_with trailing-slash-name 000 000 000 ///
seed_with tab-in-name 000 000 000 $'brick\twise' help build
seed_with invalid-utf8-name 000 000 000 $'\xff\xfebrick' --help

# Application level.
seed no-arguments
seed help-long --help
seed help-short -h
seed help-one-dash -help
seed help-false --help=false
seed version-long --version
seed version-short -v
seed verbose-build -V build
seed version-before-command -v build
seed help-before-command -h build
seed help-and-version -v -h
seed parse-error -x
seed parse-error-then-help -x -h
seed two-forms-verbose -V --verbose
seed two-forms-values --verbose=1 -V=false list
seed two-forms-help -h --help
seed verbose-false --verbose=0 list
seed abbreviated --verb list
seed grouped -Vh
seed three-dashes ---verbose list
seed dash-equals -=x
seed terminator-build -- build
seed lone-dash -
seed unknown-command foo bar
seed command-option-at-app --config x build
seed case-sensitive Build

# Commands.
seed build build
seed build-alias b
seed list list
seed fetch-update fetch -u
seed fetch-force fetch --force
seed build-everything build --config x --path out -f -u -b main -x -r foo a=b
seed build-reordered build mytemplate -f
seed build-config build -c x.toml tmpl key=value
seed list-options list -l -p filter
seed fetch-terminator fetch -- -u
seed build-after-terminator build tmpl -- -f
seed build-missing-value-reordered build tmpl -c
seed build-terminator-value build -c -- x
seed build-two-positionals build tmpl1 -f tmpl2
seed build-stops-at-positional build --force tmpl --nosuch
seed build-unknown-after build tmpl --force --nosuch
seed build-stretch-terminator build tmpl -f -- -u
seed build-terminator-removed build -f -- -u tmpl
seed build-lone-dash build - -f
seed build-unknown build --nosuch
seed build-missing-value build -c
seed build-bad-syntax build ---x
seed list-grouped list -lp
seed build-global-option build -V
seed build-help build -h
seed build-help-after build tmpl -help
seed build-help-false build -h=false
seed build-help-and-unknown build -h --nosuch
seed build-two-forms build -f --force
seed build-two-forms-help build -h --help
seed build-two-forms-unknown build -f --force --nosuch
seed build-bad-boolean build --force=yes
seed build-empty-boolean build -f=
seed build-empty-value build -o=
seed build-value-with-equals build -o=a=b
seed build-same-form-twice build -c a.toml -c b.toml
seed build-config-two-forms build --config a.toml -c b.toml
seed build-option-as-value build --config --force
seed list-two-forms-unknown list -l --long --bogus
seed build-invalid-utf8 build $'--config=\xff' $'\xc3\x28' $'--\xfe'

# The help command.
seed help help
seed help-alias h
seed help-build help build
seed help-build-alias help b
seed help-build-list help build list
seed help-unknown help nosuch
seed help-case help Build
seed help-help help help
seed help-option help -h
seed help-build-option help build -h
seed help-terminator help -- -h
seed help-unknown-option help --nosuch
seed help-empty-topic help ''
seed empty-topic ''

# Refused writes, with and without the error-debug variable: \001 sets the variable to
# the first element, \002 limits the output to the next two bytes (little-endian).
seed_with limit-0-help 002 000 000 brickwise --help
seed_with limit-100-debug-help 003 144 000 1 brickwise --help
seed_with limit-600-debug-build-help 003 130 002 1 brickwise build -h
seed_with limit-40-debug-usage-error 003 050 000 1 brickwise build --nosuch
seed_with debug-space-limit-10 003 012 000 ' ' brickwise help build
seed_with debug-empty-limit-10 003 012 000 '' brickwise help
seed_with debug-set-unlimited 001 000 000 1 brickwise help build
seed_with limit-3-build 002 003 000 brickwise build
seed_with limit-3-version 002 003 000 brickwise -v
