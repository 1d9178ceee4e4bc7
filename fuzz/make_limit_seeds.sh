#!/usr/bin/env bash
# Regenerates fuzz/corpus/limits/: seeds whose streams refuse writes past a limit that is
# not 0, or by a pattern that accepts writes after a refused one, which the end-to-end case
# table (the source of fuzz/corpus/table/, written by the regenerate-fuzz-seeds target)
# cannot express. Layout: see argv_fuzz_target.cpp.
set -euo pipefail
dir="$(dirname "$0")/corpus/limits"
rm -rf "$dir"
mkdir -p "$dir"

# seed NAME FLAGS LOW HIGH ELEMENT...: the three header bytes as three octal digits each.
# FLAGS 001 sets CLI_TEMPLATE_ERROR_DEBUG to the first element, 002 makes standard output
# refuse writes, 004 standard error: past LOW + 256 * HIGH bytes, or with 010 the writes
# whose numbers (mod 16) are the bits set in LOW + 256 * HIGH.
seed() {
  local name=$1 flags=$2 low=$3 high=$4
  shift 4
  {
    printf '%b' "\\0$flags\\0$low\\0$high"
    for element in "$@"; do printf '%s\0' "$element"; done
  } >"$dir/$name"
}

seed help-limit-100-debug 003 144 000 1 brickwise --help
seed help-limit-900 002 204 003 brickwise --help
seed build-help-limit-600-debug 003 130 002 1 brickwise build -h
seed usage-error-limit-40-debug 003 050 000 1 brickwise build --nosuch
seed app-usage-error-limit-30-debug 003 036 000 1 brickwise -x
seed help-build-limit-10-debug-space 003 012 000 ' ' brickwise help build
seed help-limit-10-debug-empty 003 012 000 '' brickwise help
seed overview-limit-200-debug 003 310 000 1 brickwise help ''
seed build-limit-3 002 003 000 brickwise build
seed version-limit-3 002 003 000 brickwise -v
seed version-limit-22 002 026 000 brickwise -v
# Refused, then writes that would go through: the first write, the second, every other one.
long_option="--$(printf 'n%.0s' {1..1000})"
seed usage-error-refuse-first-debug 013 001 000 1 brickwise "$long_option"
seed build-usage-error-refuse-first-debug 013 001 000 1 brickwise build --nosuch
seed help-refuse-second-debug 013 002 000 1 brickwise --help
seed build-help-refuse-every-other-debug 013 125 125 1 brickwise help build
seed topic-errors-refuse-first 014 001 000 brickwise help nosuch
# Both streams: the report of a failed screen refused too.
seed help-both-limit-10-debug 007 012 000 1 brickwise --help
seed usage-error-both-refuse-first-debug 017 001 000 1 brickwise -x
