#!/bin/sh
# check_relocations.sh READELF PROGRAM...
# Fails unless each PROGRAM is a static PIE that relocates itself completely: no program
# interpreter, no shared library, and relative relocations alone (*_RELATIVE), the only
# kind musl's static-PIE start-up (rcrt1.o) applies. Any other relocation it would leave
# as the linker wrote it: a pointer in the program's data that stays null, with no error.
set -eu
# The labels read here are binutils' untranslated ones.
export LC_ALL=C
if [ $# -lt 2 ]; then
  echo "usage: $0 READELF PROGRAM..." >&2
  exit 2
fi
readelf=$1
shift
status=0
for program in "$@"; do
  faults=0
  segments=$("$readelf" -lW "$program")
  dynamic=$("$readelf" -dW "$program")
  relocations=$("$readelf" -rW "$program")
  if printf '%s\n' "$segments" | grep -q INTERP; then
    echo "$program asks for a program interpreter: it is not static" >&2
    faults=1
  fi
  if printf '%s\n' "$dynamic" | grep -q '(NEEDED)'; then
    echo "$program needs a shared library: it is not static" >&2
    faults=1
  fi
  # Relocation lines begin with the offset in hexadecimal; the type is the third field.
  others=$(printf '%s\n' "$relocations" |
    awk '$1 ~ /^[0-9a-f]+$/ && $3 ~ /^R_/ && $3 !~ /_RELATIVE$/ { print "  " $0 }')
  if [ -n "$others" ]; then
    printf '%s has relocations that its start-up does not apply:\n%s\n' "$program" "$others" >&2
    faults=1
  fi
  if [ "$faults" -ne 0 ]; then
    status=1
  else
    echo "$program: no interpreter, no shared library, relative relocations only"
  fi
done
exit "$status"
