#!/bin/sh
# install.sh [PREFIX]: installs the program, its man page, completions and documents from
# the directory holding this script into PREFIX (default /usr/local; run as root for a
# system prefix), and writes PREFIX/share/doc/brickwise/uninstall.sh, which undoes it.
#
# The prefix's names are data: the uninstall script holds only this tree's fixed relative
# paths and finds its prefix from where it lies. Links in the prefix are its owner's: a link
# to a directory is followed (the files land where it points), a link at a file's path is
# refused, and none is replaced or removed. Every file is written under a new name in its
# directory and renamed into place. A file at an install path that an earlier install of
# this program did not write, or that was changed since, is refused before anything is
# written; so is a prefix whose name holds a control character. What is created gets mode
# 755 (directories and the program) or 644, whatever the umask; a directory's group and
# set-group-ID bit come from its parent, as the system gives them.
set -eu
unset CDPATH
umask 022

refuse() {
  printf 'install.sh: %s\n' "$1" >&2
  exit 2
}

[ $# -le 1 ] || refuse "usage: install.sh [PREFIX]"
prefix=${1:-/usr/local}
case $prefix in
  /*) ;;
  *) prefix=$PWD/$prefix ;;
esac
controls=$(printf '\001\002\003\004\005\006\007\010\011\012\013\014\015\016\017\020\021\022\023\024\025\026\027\030\031\032\033\034\035\036\037\177')
case $prefix in
  *["$controls"]*)
    refuse "the prefix's name holds a control character (a newline, a tab, an escape...); choose another" ;;
esac

# The prefix without "." and ".." components, doubled or trailing slashes, so that each
# missing parent is counted once. ".." goes up a name, as cd does.
set -f
normal=
old_ifs=$IFS
IFS=/
for part in $prefix; do
  case $part in
    '' | .) ;;
    ..) normal=${normal%/*} ;;
    *) normal=$normal/$part ;;
  esac
done
IFS=$old_ifs
prefix=${normal:-/}
base=$normal  # PREFIX/PATH is $base/PATH, also for the root

case $0 in
  */*) cd -- "${0%/*}/" ;;
esac
{ [ -d bin ] && [ -d share ]; } || refuse "bin/ and share/ are not beside install.sh"
# This tree's names are written into the uninstall script: plain ones only.
[ -z "$(find bin share -name '*[!A-Za-z0-9._+-]*' -o ! -type d ! -type f)" ] ||
  refuse "the archive holds a name or a file of a kind it should not"
dirs=$(find bin share -type d | LC_ALL=C sort)
files=$(find bin share -type f | LC_ALL=C sort)
uninstall=share/doc/brickwise/uninstall.sh

# sha256 FILE: FILE's SHA-256, in hex.
sha256() {
  sum=$(sha256sum <"$1")
  printf '%s\n' "${sum%% *}"
}

# writable DIR: refuses a directory this install cannot write into.
writable() {
  [ -w "$1" ] || refuse "$1 is not writable (a system prefix needs root)"
}

# An earlier install's uninstall script: which files it wrote, and the directories it
# created that are still there.
earlier=
if [ -L "$base/$uninstall" ]; then
  refuse "$base/$uninstall is a link; remove it first"
elif [ -e "$base/$uninstall" ]; then
  { [ -f "$base/$uninstall" ] &&
    sed -n 2p "$base/$uninstall" | grep -q "^# Written by brickwise's install.sh"; } ||
    refuse "$base/$uninstall is there already and is not brickwise's uninstall script"
  earlier=$base/$uninstall
  grep -q '^remove_prefix_directories ' "$earlier" ||
    refuse "$earlier was written by an older install.sh: run it first"
fi

# How many of the prefix and its parents are missing: the install creates them.
levels=0
dir=$prefix
while [ ! -d "$dir" ]; do
  { [ ! -e "$dir" ] && [ ! -L "$dir" ]; } || refuse "$dir is in the way: not a directory"
  levels=$((levels + 1))
  dir=${dir%/*}
  dir=${dir:-/}
done
[ "$levels" -eq 0 ] || writable "$dir"
if [ -n "$earlier" ]; then
  recorded=$(sed -n 's/^remove_prefix_directories \([0-9]\{1,3\}\)$/\1/p' "$earlier")
  [ "${recorded:-0}" -le "$levels" ] || levels=$recorded
fi

# The directories of this tree the prefix lacks, and those an earlier install created.
created=
for dir in $dirs; do
  if [ -d "$base/$dir" ]; then
    if [ -n "$earlier" ] && [ ! -L "$base/$dir" ] &&
      grep -qxF "remove_directory $dir" "$earlier"; then
      created="$created $dir"
    fi
  elif [ -e "$base/$dir" ] || [ -L "$base/$dir" ]; then
    refuse "$base/$dir is in the way: not a directory"
  else
    created="$created $dir"
  fi
done
for dir in $dirs; do
  case $dir in
    */*) parent=$base/${dir%/*} ;;
    *) parent=$prefix ;;
  esac
  # A directory this install makes is writable; one already there must be.
  if [ ! -d "$base/$dir" ]; then
    [ ! -d "$parent" ] || writable "$parent"
  elif [ -n "$(find "$dir" -maxdepth 1 -type f)" ]; then
    writable "$base/$dir"
  fi
done

# What is already at a file's path must be what an earlier install wrote, unchanged.
for file in $files $uninstall; do
  path=$base/$file
  if [ -L "$path" ]; then
    refuse "$path is a link; this install writes no file through a link"
  elif [ "$file" = "$uninstall" ]; then
    :
  elif [ -e "$path" ]; then
    { [ -f "$path" ] && [ -n "$earlier" ] &&
      grep -qxF "remove_file $(sha256 "$path") $file" "$earlier"; } ||
      refuse "$path is there already, and this program's install did not write it or it was changed since; move it away first"
  fi
done

# The files as they are to be installed, with their modes, in a directory of this
# install's own.
stage=$(mktemp -d)
trap 'rm -rf -- "$stage"' EXIT
trap 'exit 1' HUP INT TERM
count=0
for file in $files; do
  count=$((count + 1))
  cp -- "$file" "$stage/$count"
  case $file in
    bin/*) chmod 0755 "$stage/$count" ;;
    *) chmod 0644 "$stage/$count" ;;
  esac
done
{
  cat <<'HEADER'
#!/bin/sh
# Written by brickwise's install.sh: removes the files it installed, unless changed since,
# then the directories it created, each once it is empty. It holds the installed tree's
# relative paths only, and finds its prefix from where it lies:
# PREFIX/share/doc/brickwise/uninstall.sh.
set -u
unset CDPATH
status=0
case $0 in
  */*) here=${0%/*}/ ;;
  *) here= ;;
esac
if ! { cd -- "${here}../../.." && [ -f share/doc/brickwise/uninstall.sh ]; }; then
  echo "uninstall.sh: run it as PREFIX/share/doc/brickwise/uninstall.sh" >&2
  exit 1
fi

# kept PATH WHY: a file left in place.
kept() {
  printf 'uninstall.sh: kept %s: %s\n' "$PWD/$1" "$2" >&2
  status=1
}

# remove_file SHA256 PATH: PATH when it is still the file installed there.
remove_file() {
  if [ -L "$2" ]; then
    kept "$2" "a link, not the file installed"
  elif [ -f "$2" ]; then
    sum=$(sha256sum <"$2") || sum=
    if [ "${sum%% *}" = "$1" ]; then
      rm -f -- "$2" || status=1
    else
      kept "$2" "changed since it was installed"
    fi
  elif [ -e "$2" ]; then
    kept "$2" "not the file installed"
  fi
}

# remove_directory PATH: PATH once it is empty, never a link.
remove_directory() {
  if [ -d "$1" ] && [ ! -L "$1" ] && [ -z "$(ls -A -- "$1")" ]; then
    rmdir -- "$1" || status=1
  fi
}

# remove_prefix_directories N: the prefix and its parents, N in all, each once it is empty.
remove_prefix_directories() {
  levels=$1
  while [ "$levels" -gt 0 ]; do
    dir=$PWD
    cd .. || break
    [ -z "$(ls -A -- "$dir")" ] || break
    rmdir -- "$dir" || { status=1; break; }
    levels=$((levels - 1))
  done
}

HEADER
  count=0
  for file in $files; do
    count=$((count + 1))
    printf 'remove_file %s %s\n' "$(sha256 "$stage/$count")" "$file"
  done
  printf 'rm -f -- %s || status=1\n' "$uninstall"
  # Deepest first: a directory sorts after each of its parents.
  for dir in $created; do
    printf 'remove_directory %s\n' "$dir"
  done | LC_ALL=C sort -r
  printf 'remove_prefix_directories %s\n' "$levels"
  cat <<'FOOTER'
exit "$status"
FOOTER
} >"$stage/uninstall"
chmod 0755 "$stage/uninstall"

# put FROM PATH: FROM at PREFIX/PATH, copied under a new name beside it and renamed.
put() {
  part=$(mktemp -u "$base/${2%/*}/.brickwise.XXXXXXXX")
  cp -- "$1" "$part"
  mv -f -T -- "$part" "$base/$2"
}

mkdir -p -- "$prefix"
for dir in $created; do
  [ -d "$base/$dir" ] || mkdir -- "$base/$dir"
done
count=0
for file in $files; do
  count=$((count + 1))
  put "$stage/$count" "$file"
done
put "$stage/uninstall" "$uninstall"
printf 'Installed into %s; %s uninstalls it.\n' "$prefix" "$base/$uninstall"
