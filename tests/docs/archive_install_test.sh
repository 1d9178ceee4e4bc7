#!/usr/bin/env bash
# A release archive's install.sh and the uninstall script it writes, against hostile
# prefixes and layouts: each row compares a full listing (path, type, link target, mode,
# owner, content hash) of the prefix, of every directory a link in it points to and of a
# sentinel tree outside them, before the install and after the uninstall, or after a
# refused install.
#   archive_install_test.sh TREE [EMULATOR]
#   archive_install_test.sh --stage INSTALL-SCRIPT PROGRAM
# TREE is an unpacked archive's directory (install.sh, bin/, share/), whose program runs
# under EMULATOR when one is given (a program, or empty). --stage makes a small tree of the archive's layout
# around PROGRAM and INSTALL-SCRIPT and runs the table on it. Run as root, the umask rows
# run as nobody.
# shellcheck disable=SC2317 # the rows' layouts and checks are called by name
set -uo pipefail
export LC_ALL=C
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
status=0
rows=0
failed_rows=()

if [ "${1:-}" = --stage ]; then
  [ $# -eq 3 ] || { echo "usage: $0 --stage INSTALL-SCRIPT PROGRAM" >&2; exit 2; }
  tree=$work/archive
  mkdir -p "$tree/bin"
  cp "$2" "$tree/install.sh"
  cp "$3" "$tree/bin/brickwise"
  chmod 755 "$tree/install.sh" "$tree/bin/brickwise"
  for file in share/bash-completion/completions/brickwise share/doc/brickwise/CHANGELOG.md \
    share/doc/brickwise/LICENSE share/doc/brickwise/README.md \
    share/fish/vendor_completions.d/brickwise.fish share/man/man1/brickwise.1 \
    share/zsh/site-functions/_brickwise; do
    mkdir -p "$tree/${file%/*}"
    printf 'the archive'"'"'s %s\n' "$file" >"$tree/$file"
  done
  emulator=
else
  { [ $# -ge 1 ] && [ $# -le 2 ]; } || { echo "usage: $0 TREE [EMULATOR]" >&2; exit 2; }
  # A copy of the test's own, which the unprivileged user can read.
  tree=$work/archive
  cp -R "$1/." "$tree"
  emulator=${2:-}
fi
version=$(${emulator:+"$emulator"} "$tree/bin/brickwise" --version)

root=0
[ "$(id -u)" -ne 0 ] || root=1
# as_user COMMAND...: COMMAND as an unprivileged user (nobody, when run as root).
as_user() {
  if [ "$root" -eq 1 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}

fail() {
  printf 'FAIL: %s: %s\n' "$row_name" "$*"
  row_failed=1
}

# A sentinel tree outside every prefix: rows plant links to it.
sentinel=$work/sentinel
mkdir -p "$sentinel/dir"
echo victim >"$sentinel/victim"
ln -s victim "$sentinel/link"
export TMPDIR=$work/tmp
mkdir -m 1777 "$TMPDIR"

# listing ROW: every path under ROW, under the sentinel tree, under TMPDIR and under each
# directory a link under ROW points to: type, link target, mode, owner, and the content's
# hash of each file.
listing() {
  local dir
  {
    printf '%s\n' "$1" "$sentinel" "$TMPDIR"
    find "$1" -type l -exec readlink -f -- {} + | while IFS= read -r dir; do
      [ ! -d "$dir" ] || printf '%s\n' "$dir"
    done
  } | sort -u | while IFS= read -r dir; do
    find "$dir" -printf '%p %y %l %m %u:%g\n'
    find "$dir" -type f -exec sha256sum -- {} +
  done | sort
}

# install_in ROW PREFIX: runs the tree's install.sh from ROW, into PREFIX; its status in
# install_status, standard error in $row_dir/install.err.
install_in() {
  (cd "$1" && "$install" "$2") >"$row_dir/install.out" 2>"$row_dir/install.err"
  install_status=$?
}

# uninstall_in PREFIX (as seen from the row's directory).
uninstall_in() {
  (cd "$row_dir/row" && "$1/share/doc/brickwise/uninstall.sh") >"$row_dir/uninstall.out" \
    2>"$row_dir/uninstall.err"
  uninstall_status=$?
}

# expect_listing: the row's listing is the one taken before.
expect_listing() {
  listing "$row_dir/row" >"$row_dir/after"
  diff "$row_dir/before" "$row_dir/after" >"$row_dir/diff" ||
    fail "the tree changed $1: $(cat "$row_dir/diff")"
}

# row NAME KIND PREFIX [SETUP]: one case. SETUP (a function, run in the row's directory,
# the prefix's parent unless PREFIX is absolute) lays out the tree. KIND is
#   clean    the install succeeds, its program runs, the uninstall leaves the tree as it was
#   twice    the same with two installs and one uninstall
#   refused  the install ends with status 2 and a message, writing nothing
# or a function called with the prefix after the listing is taken, which checks the rest.
row() {
  row_name=$1
  local kind=$2 prefix=$3
  rows=$((rows + 1))
  row_dir=$work/$rows
  row_failed=0
  mkdir -p "$row_dir/row"
  install=$tree/install.sh
  if [ $# -ge 4 ]; then
    (cd "$row_dir/row" && "$4") || fail "its setup failed"
  fi
  listing "$row_dir/row" >"$row_dir/before"
  case $prefix in
    /*) absolute=$prefix ;;
    *) absolute=$row_dir/row/$prefix ;;
  esac
  # The prefix as install.sh reads it, without "." and ".." and doubled slashes.
  case $absolute in
    *//* | */./* | */../* | */. | */..) absolute=$(realpath -m -s -- "$absolute") ;;
  esac
  case $kind in
    clean | twice)
      install_in "$row_dir/row" "$prefix"
      [ "$install_status" -eq 0 ] || fail "install.sh ended with $install_status: $(cat "$row_dir/install.err")"
      if [ "$kind" = twice ]; then
        install_in "$row_dir/row" "$prefix"
        [ "$install_status" -eq 0 ] || fail "the second install ended with $install_status: $(cat "$row_dir/install.err")"
      fi
      [ "$(${emulator:+"$emulator"} "$absolute/bin/brickwise" --version 2>&1)" = "$version" ] ||
        fail "the installed program does not run"
      uninstall_in "$absolute"
      [ "$uninstall_status" -eq 0 ] ||
        fail "uninstall.sh ended with $uninstall_status: $(cat "$row_dir/uninstall.err")"
      expect_listing "by the install and its uninstall"
      ;;
    refused)
      install_in "$row_dir/row" "$prefix"
      if [ "$install_status" -ne 2 ]; then
        fail "install.sh ended with $install_status, not 2"
        # What its uninstall script would then do.
        [ ! -x "$absolute/share/doc/brickwise/uninstall.sh" ] || uninstall_in "$absolute"
      fi
      grep -q '^install.sh: .' "$row_dir/install.err" || fail "install.sh gave no message"
      expect_listing "by a refused install"
      ;;
    *) "$kind" "$absolute" ;;
  esac
  [ ! -e "$work/INJECTED" ] || { fail "a name ran as a command"; rm -f "$work/INJECTED"; }
  if [ $row_failed -eq 1 ]; then
    status=1
    failed_rows+=("$row_name")
  fi
}

# Layouts.
debian_local() {  # Debian's /usr/local: share/ set-group-ID and group-writable
  mkdir -p local/bin local/share/zsh/site-functions local/share/man
  [ "$root" -eq 0 ] || chgrp staff local local/share local/bin
  chmod 2775 local local/share local/bin
}
merged_usr() {  # bin, lib and sbin links into usr/, as on every merged-/usr system
  mkdir -p root/usr/bin root/usr/lib root/usr/sbin root/usr/share
  echo 'a shell' >root/usr/bin/sh
  ln -s usr/bin root/bin
  ln -s usr/lib root/lib
  ln -s usr/sbin root/sbin
}
share_elsewhere() {  # share/ a link to another disk, absolute
  mkdir -p prefix/bin disk/share/doc
  echo mine >disk/share/doc/other
  ln -s "$PWD/disk/share" prefix/share
}
doc_dir_there() {
  mkdir -p prefix/share/doc/brickwise
}
planted_part_link() {  # the names the install used to write through
  mkdir -p prefix/share/doc/brickwise prefix/bin
  ln -s "$sentinel/victim" prefix/share/doc/brickwise/uninstall.sh.part
  ln -s "$sentinel/victim" prefix/bin/.brickwise.part
}
foreign_program() {  # another package's program where this one goes
  mkdir -p prefix/bin
  echo 'another program' >prefix/bin/brickwise
}
file_link() {  # a link at a file's path, out of the prefix
  mkdir -p prefix/bin
  ln -s "$sentinel/victim" prefix/bin/brickwise
}
dangling_share() {
  mkdir prefix
  ln -s nowhere prefix/share
}
file_as_dir() {
  mkdir prefix
  echo 'a file' >prefix/share
}
existing_p() {
  mkdir -p p/bin
}
foreign_uninstall() {
  mkdir -p prefix/share/doc/brickwise
  echo 'a script of its own' >prefix/share/doc/brickwise/uninstall.sh
}

older_uninstall() {  # the uninstall script of an older install.sh, with absolute paths
  mkdir -p prefix/bin prefix/share/doc/brickwise
  cp "$tree/bin/brickwise" prefix/bin/brickwise
  printf '%s\n' '#!/bin/sh' "# Written by brickwise's install.sh: removes the files it installed" \
    "rm -f -- '$PWD/prefix/bin/brickwise' || status=1" >prefix/share/doc/brickwise/uninstall.sh
  chmod 755 prefix/share/doc/brickwise/uninstall.sh
}
read_only_prefix() {
  mkdir prefix
  chmod 555 prefix
}

# Checks beyond the listing.
refused_as_user() {
  (cd "$row_dir/row" && as_user "$install" "$1") >"$row_dir/install.out" 2>"$row_dir/install.err"
  install_status=$?
  [ "$install_status" -eq 2 ] || fail "install.sh ended with $install_status, not 2"
  grep -q '^install.sh: .*not writable' "$row_dir/install.err" ||
    fail "install.sh said: $(cat "$row_dir/install.err")"
  expect_listing "by a refused install"
}
merged_usr_kept() {
  install_in "$row_dir/row" "$1"
  [ "$install_status" -eq 0 ] || fail "install.sh ended with $install_status: $(cat "$row_dir/install.err")"
  for link in bin lib sbin; do
    [ -L "$1/$link" ] || fail "$link is no longer a link"
  done
  [ -f "$1/usr/bin/brickwise" ] || fail "the program is not where bin points"
  [ -f "$1/usr/bin/sh" ] || fail "usr/bin/sh is gone"
  [ "$(${emulator:+"$emulator"} "$1/bin/brickwise" --version 2>&1)" = "$version" ] ||
    fail "the installed program does not run"
  uninstall_in "$1"
  [ "$uninstall_status" -eq 0 ] || fail "uninstall.sh ended with $uninstall_status"
  expect_listing "by the install and its uninstall"
}
debian_modes() {
  (umask 077 && install_in "$row_dir/row" "$1" && exit "$install_status") ||
    fail "the first install, under umask 077, failed: $(cat "$row_dir/install.err")"
  install_in "$row_dir/row" "$1"
  [ "$install_status" -eq 0 ] || fail "install.sh ended with $install_status: $(cat "$row_dir/install.err")"
  [ "$(stat -c %a "$1/share")" = 2775 ] || fail "share/ is now $(stat -c %a "$1/share")"
  local group
  group=$(stat -c %G "$1/share")
  [ "$(stat -c '%a %G' "$1/share/doc")" = "2755 $group" ] ||
    fail "a directory made under a set-group-ID one is $(stat -c '%a %G' "$1/share/doc")"
  [ "$(stat -c '%a %G' "$1/share/doc/brickwise/README.md")" = "644 $group" ] ||
    fail "a file made there is $(stat -c '%a %G' "$1/share/doc/brickwise/README.md")"
  shellcheck "$1/share/doc/brickwise/uninstall.sh" || fail "the uninstall script fails shellcheck"
  uninstall_in "$1"
  [ "$uninstall_status" -eq 0 ] || fail "uninstall.sh ended with $uninstall_status"
  expect_listing "by two installs and one uninstall"
}
changed_file() {
  install_in "$row_dir/row" "$1"
  [ "$install_status" -eq 0 ] || fail "install.sh ended with $install_status: $(cat "$row_dir/install.err")"
  readme=$1/share/doc/brickwise/README.md
  echo 'a note of mine' >>"$readme"
  install_in "$row_dir/row" "$1"
  [ "$install_status" -eq 2 ] || fail "a reinstall over a changed file ended with $install_status, not 2"
  grep -qF "$readme" "$row_dir/install.err" || fail "the reinstall does not name the changed file"
  uninstall_in "$1"
  [ "$uninstall_status" -eq 1 ] || fail "uninstall.sh ended with $uninstall_status, not 1"
  [ "$(cat "$row_dir/uninstall.err")" = \
    "uninstall.sh: kept $readme: changed since it was installed" ] ||
    fail "uninstall.sh said: $(cat "$row_dir/uninstall.err")"
  [ "$(tail -n 1 "$readme")" = 'a note of mine' ] || fail "the changed file is not kept"
  rm "$readme"
  expect_listing "by the install and its uninstall, but for the changed file"
}
# umask_install MASK PREFIX: as an unprivileged user with that umask, from a copy of the
# tree unpacked under it, the modes of what the install makes are its rule's.
umask_install() {
  local mask=$1
  local copy=$row_dir/row/tree-$mask
  # shellcheck disable=SC2016 # the parameters of sh -c
  as_user sh -c 'umask "$1" && mkdir -p "$2" && cp -R "$3/." "$2"' sh "$mask" "$copy" "$tree" ||
    fail "copying the tree"
  listing "$row_dir/row" >"$row_dir/before"
  # shellcheck disable=SC2016 # the parameters of sh -c
  (cd "$row_dir/row" && as_user sh -c 'umask "$1" && "$2" "$3"' sh "$mask" "$copy/install.sh" \
    "$2") >"$row_dir/install.out" 2>"$row_dir/install.err" ||
    fail "install.sh failed: $(cat "$row_dir/install.err")"
  modes=$(cd "$2" && find . ! -name uninstall.sh -printf '%y %m %p\n' | sort)
  wanted=$(cd "$tree" && find bin share -printf '%y %p\n' | sed 's/^d /d 755 .\//; s/^f bin/f 755 .\/bin/; s/^f share/f 644 .\/share/' | sort)
  wanted=$(printf 'd 755 .\n%s\n' "$wanted" | sort)
  [ "$modes" = "$wanted" ] || fail "under umask $mask the install made: $modes"
  [ "$(stat -c %a "$2/share/doc/brickwise/uninstall.sh")" = 755 ] || fail "uninstall.sh's mode"
  (cd "$row_dir/row" && as_user "$2/share/doc/brickwise/uninstall.sh") ||
    fail "uninstall.sh failed"
  expect_listing "by the install and its uninstall"
}
umask_077() { umask_install 077 "$1"; }
umask_000() { umask_install 000 "$1"; }
row_prefix() { mkdir -p "$row_dir/row"; chown nobody: "$row_dir/row" 2>/dev/null || :; }

nl='
'
row "a blank, a missing parent" clean "new/pre fix"
row "Debian's /usr/local, installed twice" debian_modes local debian_local
row "merged /usr" merged_usr_kept root merged_usr
row "share/ a link to another disk" clean prefix share_elsewhere
row "links planted at the old temporary names" clean prefix planted_part_link
row "a reinstall" twice "new/prefix"
row "a changed file is kept and named" changed_file prefix doc_dir_there
row "another program at bin/brickwise" refused prefix foreign_program
row "a link at a file's path" refused prefix file_link
row "a link to nothing at a directory's path" refused prefix dangling_share
row "a file at a directory's path" refused prefix file_as_dir
row "an uninstall.sh of another" refused prefix foreign_uninstall
row "an uninstall.sh of an older install.sh" refused prefix older_uninstall
row "a prefix the user cannot write into" refused_as_user prefix read_only_prefix
row "a newline and a command" refused "p${nl}touch $work/INJECTED #"
row "a trailing newline" refused "p$nl" existing_p
row "a tab" refused "p	q"
row "an escape" refused "p$(printf '\033')[31m"
row "a quote" clean "it's"
row "double quotes" clean 'say "hi"'
row "a command substitution" clean "\$(touch $work/INJECTED)"
row "back-quotes" clean "\`touch $work/INJECTED\`"
row "a leading dash" clean "-rf"
row "glob characters" clean "*?[a]"
row "a backslash" clean 'dir\tab'
row "blanks" clean "  two  blanks "
row "non-ASCII bytes" clean "$(printf 'caf\303\251-\377')"
row "dot and doubled slashes" clean "new//./x/../y/"
row "umask 077, as a user" umask_077 prefix row_prefix
row "umask 000, as a user" umask_000 prefix row_prefix

if [ $status -eq 0 ]; then
  echo "All $rows rows passed."
else
  printf '%s of %s rows failed:\n' "${#failed_rows[@]}" "$rows"
  printf '  %s\n' "${failed_rows[@]}"
fi
exit $status
