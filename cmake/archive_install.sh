#!/bin/sh
# install.sh [PREFIX]: installs the program, its man page, completions and documents from
# the directory holding this script into PREFIX (default /usr/local; run as root for a
# system prefix). The mode and owner of PREFIX's existing directories stay as they are.
# Writes PREFIX/share/doc/brickwise/uninstall.sh, which removes the installed files and
# then the directories this install created, each once it is empty, and no other.
set -eu
prefix=${1:-/usr/local}
case $prefix in
  /*) ;;
  *) prefix=$PWD/$prefix ;;
esac
cd "$(dirname "$0")"
uninstall=$prefix/share/doc/brickwise/uninstall.sh

# quoted TEXT: TEXT as one single-quoted word of sh.
quoted() {
  printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"
}

# The directories this install creates: PREFIX and its parents while missing, and those of
# this tree that PREFIX lacks. A directory an earlier install created stays recorded.
created=$(
  dir=$prefix
  while [ ! -d "$dir" ]; do
    printf 'remove_if_empty %s\n' "$(quoted "$dir")"
    dir=$(dirname "$dir")
  done
  find bin share -type d | while IFS= read -r dir; do
    [ -d "$prefix/$dir" ] || printf 'remove_if_empty %s\n' "$(quoted "$prefix/$dir")"
  done
  if [ -f "$uninstall" ]; then
    grep '^remove_if_empty ' "$uninstall" || :
  fi
)

# Modes as the archive gives them, whoever unpacked it with whatever umask.
mkdir -p "$prefix"
tar -cf - --owner=0 --group=0 --numeric-owner --mode=u+rw,go-w,a+rX bin share |
  tar -xf - -C "$prefix" --no-overwrite-dir --no-same-owner

{
  cat <<'HEADER'
#!/bin/sh
# Written by brickwise's install.sh: removes the files it installed, then the directories
# it created, each once it is empty.
set -u
status=0
remove_if_empty() {
  if [ -d "$1" ] && [ -z "$(ls -A -- "$1")" ]; then
    rmdir -- "$1" || status=1
  fi
}
HEADER
  find bin share ! -type d | LC_ALL=C sort | while IFS= read -r file; do
    printf 'rm -f -- %s || status=1\n' "$(quoted "$prefix/$file")"
  done
  printf 'rm -f -- %s || status=1\n' "$(quoted "$uninstall")"
  # Deepest first: a directory sorts after each of its parents.
  printf '%s\n' "$created" | grep . | LC_ALL=C sort -ru || :
  cat <<'FOOTER'
exit $status
FOOTER
} >"$uninstall.part"
chmod 0755 "$uninstall.part"
mv "$uninstall.part" "$uninstall"
echo "Installed into $prefix; $uninstall uninstalls it."
