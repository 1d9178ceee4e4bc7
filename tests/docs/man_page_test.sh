#!/bin/sh
# Lints a generated man page with mandoc and groff, then checks that its rendering holds
# each line of a list (white space squeezed, indentation ignored).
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
lint=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || status=1
if [ -n "$lint" ]; then
  printf 'groff -man -Tutf8 -ww -z:\n%s\n' "$lint"
  status=1
fi

# Names and file names fill the page: groff may break no word with a hyphen (U+2010), at
# whatever width it is read.
for width in 40 50 60 65 70 78 80 100; do
  if groff -man -Tutf8 -rLL="$width"n "$page" 2>/dev/null | grep -q "$(printf '\342\200\220')"; then
    printf 'groff hyphenates a word at line length %s\n' "$width"
    status=1
  fi
done

# Bold and underlined letters come overstruck with a backspace.
backspace=$(printf '\b')
rendering=$(mandoc -T utf8 -O width=200 "$page" | sed "s/.$backspace//g" | tr '\t' ' ' |
  sed 's/^ *//; s/ *$//' | tr -s ' ')
while IFS= read -r line; do
  if ! printf '%s\n' "$rendering" | grep -Fxq -- "$line"; then
    printf 'the rendering lacks the line: %s\n' "$line"
    status=1
  fi
done <"$expected"
if [ $status -ne 0 ]; then
  printf '%s\n' '--- rendering:' "$rendering"
fi
exit $status
