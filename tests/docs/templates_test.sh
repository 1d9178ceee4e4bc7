#!/bin/sh
# The completion templates read as the shells they are written in (shellcheck reads the
# bash one), and every placeholder of them is filled in the scripts generated from them.
#   templates_test.sh TEMPLATE-DIR GENERATED-SCRIPT...
templates=$1
shift
status=0
zsh -n "$templates/completion.zsh.in" || status=1
fish --no-config -n "$templates/completion.fish.in" || status=1
bash -n "$templates/completion.bash.in" || status=1
for script in "$@"; do
  if grep -n '@[A-Z_]*@' "$script"; then
    echo "unfilled placeholder in $script"
    status=1
  fi
done
exit $status
