#!/usr/bin/env bash
# Regenerates fuzz/corpus/limits/: seeds whose standard output refuses writes past a limit
# that is not 0, which the end-to-end case table (the source of fuzz/corpus/table/, written
# by the regenerate-fuzz-seeds target) cannot express. Layout: see argv_fuzz_target.cpp.
set -euo pipefail
dir="$(dirname "$0")/corpus/limits"
rm -rf "$dir"
mkdir -p "$dir"

# seed NAME FLAGS LIMIT_LOW LIMIT_HIGH ELEMENT...: the three header bytes in octal, as
# printf's \ooo escapes take them. FLAGS \001 sets CLI_TEMPLATE_ERROR_DEBUG to the first
# element, \002 limits the output to LIMIT_LOW + 256 * LIMIT_HIGH bytes.
seed() {
  local name=$1 flags=$2 low=$3 high=$4
  shift 4
  {
    printf "\\$flags\\$low\\$high"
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
