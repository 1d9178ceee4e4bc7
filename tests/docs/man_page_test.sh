#!/bin/sh
# Lints a generated man page with mandoc and groff, then checks that its rendering holds
# the lines of a list in their order (white space squeezed, indentation ignored).
#   man_page_test.sh PAGE EXPECTED-LINES
set -eu
page=$1
expected=$2
status=0

lint=$(mandoc -T lint "$page" 2>&1) || status=1
if [ -n "$lint" ]; then
  printf 'mandoc -T lint:\n%s\n' "$lint"
  status=1
fi
# A reader's terminal may be narrow: no line roff cannot break or fill, at any width from
# 30 columns.
for width in 30 40 80; do
  lint=$(groff -man -Tutf8 -ww -rLL="$width"n -z "$page" 2>&1) || status=1
  if [ -n "$lint" ]; then
    printf 'groff -man -Tutf8 -ww -rLL=%sn -z:\n%s\n' "$width" "$lint"
    status=1
  fi
  lint=$(mandoc -T utf8 -W warning -O width="$width" "$page" 2>&1 >/dev/null) || status=1
  if [ -n "$lint" ]; then
    printf 'mandoc -T utf8 -W warning -O width=%s:\n%s\n' "$width" "$lint"
    status=1
  fi
done

# Names and file names fill the page: groff may break no word with a hyphen (U+2010), at
# whatever width it is read.
for width in 30 40 50 60 65 70 78 80 100; do
  if groff -man -Tutf8 -rLL="$width"n "$page" 2>/dev/null | grep -q "$(printf '\342\200\220')"; then
    printf 'groff hyphenates a word at line length %s\n' "$width"
    status=1
  fi
done

# Bold and underlined letters come overstruck with a backspace.
backspace=$(printf '\b')
rendering=$(mandoc -T utf8 -O width=200 "$page" | sed "s/.$backspace//g" | tr '\t' ' ' |
  sed 's/^ *//; s/ *$//' | tr -s ' ')
# The expected lines stand in the rendering in their order, so that one under the wrong
# heading, or a block lost where the same line stands elsewhere, is found too.
missing=$(printf '%s\n' "$rendering" | EXPECTED_LINES=$expected awk '
  BEGIN { while ((getline line < ENVIRON["EXPECTED_LINES"]) > 0) wanted[count++] = line }
  found < count && $0 == wanted[found] { found++ }
  END { if (found < count) print wanted[found] }')
if [ -n "$missing" ]; then
  printf 'the rendering lacks, after the lines listed before it, the line: %s\n' "$missing"
  status=1
fi
if [ $status -ne 0 ]; then
  printf '%s\n' '--- rendering:' "$rendering"
fi
exit $status
