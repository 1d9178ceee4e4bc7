#!/bin/sh
# check_hardening.sh READELF OBJDUMP PROGRAM
# Fails unless PROGRAM (before stripping) is a static PIE, position-independent (Type DYN)
# with no program interpreter, with full RELRO (a GNU_RELRO segment, bound now), whose own
# code carries stack-protector canaries: functions of the program, not only of the C
# library (built with them too), call __stack_chk_fail.
set -eu
# The labels read here are binutils' untranslated ones.
export LC_ALL=C
if [ $# -ne 3 ]; then
  echo "usage: $0 READELF OBJDUMP PROGRAM" >&2
  exit 2
fi
readelf=$1
objdump=$2
program=$3

header=$("$readelf" -hW "$program")
segments=$("$readelf" -lW "$program")
if ! printf '%s\n' "$header" | grep -q 'Type: *DYN'; then
  echo "$program is not position-independent" >&2
  exit 1
fi
if printf '%s\n' "$segments" | grep -q INTERP; then
  echo "$program asks for a program interpreter: it is not static" >&2
  exit 1
fi
if ! printf '%s\n' "$segments" | grep -q GNU_RELRO ||
  ! "$readelf" -dW "$program" | grep -q 'FLAGS.*BIND_NOW'; then
  echo "$program has no full RELRO (a GNU_RELRO segment, bound now)" >&2
  exit 1
fi
guarded=$("$objdump" -d --no-show-raw-insn "$program" | awk '
  /^[0-9a-f]+ <.*>:$/ { function_name = $2 }
  /<__stack_chk_fail>$/ && function_name ~ /cmdline|brickwise|^<main>/ { calls[function_name] = 1 }
  END { n = 0; for (f in calls) n++; print n }')
if [ "$guarded" -eq 0 ]; then
  echo "$program: none of the program's functions checks a stack canary" >&2
  exit 1
fi
echo "$program: static PIE, full RELRO, the stack protector in $guarded of the program's functions"
