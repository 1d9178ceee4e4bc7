#!/bin/sh
# Installs the build into a temporary prefix and builds the Debian package, then checks
# that every file is in place in both, each in its form, that the installed program runs,
# and that the README's uninstall line leaves nothing behind.
#   install_test.sh BUILD-DIR
set -u
build=$1
source=$(dirname "$0")/../..
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

fail() {
  printf 'FAIL: %s\n' "$*"
  status=1
}

# expect_files ROOT FILE...: the program and the bash and fish completions under ROOT, and
# each FILE, a regular file.
expect_files() {
  root=$1
  shift
  [ -x "$root/bin/brickwise" ] || fail "$root/bin/brickwise is missing or not executable"
  for file in share/bash-completion/completions/brickwise \
    share/fish/vendor_completions.d/brickwise.fish "$@"; do
    { [ -f "$root/$file" ] && [ ! -L "$root/$file" ] && [ -s "$root/$file" ]; } ||
      fail "$root/$file is missing, empty or no regular file"
  done
}

# expect_docs DIR: the user's README and LICENSE in DIR, each as in the sources, plain or
# (as policy has it in a package when over 4 KiB) gzipped.
expect_docs() {
  for name in README.md:doc/README.md LICENSE:LICENSE; do
    file=$1/${name%%:*}
    if [ -f "$file.gz" ]; then
      gzip -dc "$file.gz"
    else
      cat "$file"
    fi | cmp -s - "$source/${name#*:}" || fail "$file is not ${name#*:}"
  done
}

# expect_absent ROOT FILE...
expect_absent() {
  root=$1
  shift
  for file in "$@"; do
    if [ -e "$root/$file" ] || [ -L "$root/$file" ]; then
      fail "$root/$file should not be there"
    fi
  done
}

debian_only="share/man/man1/brickwise.1.gz share/doc/brickwise/copyright
  share/doc/brickwise/changelog.gz share/doc/brickwise/changelog.Debian.gz
  share/zsh/vendor-completions/_brickwise share/lintian/overrides/brickwise"

# snapshot DIR: every path under DIR with its type, mode and owner.
snapshot() {
  (cd "$1" && find . -printf '%p %y %m %u:%g\n' | LC_ALL=C sort)
}

# The README's install line into a prefix with a blank in its path, laid out as Debian's
# /usr/local: share/ set-group-ID and group-writable, an empty zsh site-functions. The
# second install (over the first) must forget none of the directories the first created.
prefix="$work/pre fix"
mkdir -p "$prefix/share/zsh/site-functions"
chmod 2775 "$prefix/share"
prefix_before=$(snapshot "$prefix")
for round in 1 2; do
  cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install failed ($round)"; }
done
LC_ALL=C readelf -SW "$prefix/bin/brickwise" | grep -q '\.symtab' &&
  fail "the installed program is not stripped"
expect_files "$prefix" share/zsh/site-functions/_brickwise share/man/man1/brickwise.1 \
  share/doc/brickwise/CHANGELOG.md
# shellcheck disable=SC2086 # a list of paths without blanks
expect_absent "$prefix" $debian_only
version=$("$prefix/bin/brickwise" --version)
upstream_version=${version#brickwise version }
[ "$version" = "brickwise version 0.2" ] || fail "installed program printed: $version"
expect_docs "$prefix/share/doc/brickwise"
# The release notes in Keep a Changelog's form, but for its Unreleased section: what the
# files carry is described under the version they carry, the first section, dated, with
# change groups of the convention's kinds only.
changelog=$prefix/share/doc/brickwise/CHANGELOG.md
[ "$(head -n 1 "$changelog")" = "# Changelog" ] || fail "CHANGELOG.md's title is not Changelog"
! grep -qF "## [Unreleased]" "$changelog" || fail "CHANGELOG.md has an Unreleased section"
grep -m1 '^## ' "$changelog" | grep -qxE "## \[$upstream_version\] - [0-9]{4}-[0-9]{2}-[0-9]{2}" ||
  fail "CHANGELOG.md's first section is not a dated one for $upstream_version"
groups=$(grep '^### ' "$changelog" | grep -vxE '### (Added|Changed|Deprecated|Removed|Fixed|Security)')
[ -z "$groups" ] || fail "CHANGELOG.md has groups Keep a Changelog does not know: $groups"

# What the deb target runs, into a directory of the test's own.
make_deb=$(dirname "$0")/../../cmake/make_deb.sh
SOURCE_DATE_EPOCH=1 sh "$make_deb" cmake "$build" "$work/package" >"$work/deb.log" 2>&1 ||
  { cat "$work/deb.log"; fail "make_deb.sh failed"; }
package=$(ls "$work"/package/brickwise_*.deb 2>/dev/null)
if [ -z "$package" ]; then
  fail "no package in $work/package"
else
  [ "$(dpkg-deb -f "$package" Package)" = brickwise ] || fail "package name"
  # The upstream version and a Debian revision, also in the file's name.
  package_version=$(dpkg-deb -f "$package" Version)
  case $package_version in
    "$upstream_version"-[1-9]*) ;;
    *) fail "package version: $package_version" ;;
  esac
  [ "$(basename "$package")" = \
    "brickwise_${package_version}_$(dpkg-deb -f "$package" Architecture).deb" ] ||
    fail "the package is named $(basename "$package")"
  # The package depends on each shared library the program loads, and on none when the
  # program is fully static (an optimised build's default).
  depends=$(dpkg-deb -f "$package" Depends)
  needed=$(LC_ALL=C readelf -d "$prefix/bin/brickwise" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  [ -n "$needed" ] || [ -z "$depends" ] || fail "a static program's package depends on: $depends"
  for pair in libc.so.6:libc6 libstdc++.so.6:libstdc++6; do
    if printf '%s\n' "$needed" | grep -qxF "${pair%%:*}"; then
      printf '%s\n' "$depends" | grep -q "${pair#*:} " || fail "the package depends on no ${pair#*:}"
    fi
  done
  dpkg-deb -f "$package" Description | grep -q '^ .' || fail "the package has no long description"
  dpkg-deb -x "$package" "$work/root"
  # Debian's forms: the man page gzipped, the copyright file, both changelogs, the lintian
  # override, and the zsh completion once, in vendor-completions, where Debian's zsh finds
  # packaged ones.
  # shellcheck disable=SC2086 # a list of paths without blanks
  expect_files "$work/root/usr" $debian_only
  expect_docs "$work/root/usr/share/doc/brickwise"
  expect_absent "$work/root/usr" share/man/man1/brickwise.1 share/doc/brickwise/CHANGELOG.md \
    share/zsh/site-functions
  gzip -dc "$work/root/usr/share/man/man1/brickwise.1.gz" |
    cmp -s - "$prefix/share/man/man1/brickwise.1" ||
    fail "the packaged man page is not the installed one"
  copyright=$work/root/usr/share/doc/brickwise/copyright
  head -n 1 "$copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
  grep -qx 'License: Expat' "$copyright" || fail "the copyright file names no Expat licence"
  doc=$work/root/usr/share/doc/brickwise
  gzip -dc "$doc/changelog.Debian.gz" | head -n 1 | grep -q "^brickwise ($package_version) " ||
    fail "the Debian changelog's first entry is not this version"
  gzip -dc "$doc/changelog.gz" | cmp -s - "$source/CHANGELOG.md" ||
    fail "the upstream changelog is not CHANGELOG.md"
  # Policy: every document over 4 KiB compressed.
  large=$(find "$doc" -type f ! -name copyright ! -name '*.gz' -size +4k)
  [ -z "$large" ] || fail "uncompressed documents over 4 KiB: $large"
fi

# The README's uninstall lines: the manifest's files, then the directories the install
# created once they are empty. The prefix is left as it was found.
{ xargs -d '\n' rm -- <"$build/install_manifest.txt" &&
  xargs -r -d '\n' rmdir --ignore-fail-on-non-empty -- <"$build/install_directories.txt"; } ||
  fail "the uninstall lines failed"
printf '%s\n' "$prefix_before" >"$work/prefix.before"
snapshot "$prefix" | diff "$work/prefix.before" - || fail "uninstalling left the prefix changed"

# A relative prefix given from another directory, and the uninstall lines run from a third:
# the directories are recorded whole, and all go.
mkdir -p "$work/here" "$work/there/deeper"
(cd "$work/here" && cmake --install "$build" --prefix "../relative/prefix") >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install into a relative prefix failed"; }
grep -v '^/' "$build/install_directories.txt" && fail "install_directories.txt holds relative paths"
(cd "$work/there/deeper" && xargs -d '\n' rm -- <"$build/install_manifest.txt" &&
  xargs -r -d '\n' rmdir --ignore-fail-on-non-empty -- <"$build/install_directories.txt") ||
  fail "the uninstall lines failed for a relative prefix"
[ ! -e "$work/relative" ] || fail "left after uninstalling: $(find "$work/relative")"

# A newline in the prefix would split the manifest's lines: the install refuses it, and
# writes nothing.
newline_prefix="$work/new
line"
if cmake --install "$build" --prefix "$newline_prefix" >"$work/install.log" 2>&1; then
  fail "cmake --install into a prefix with a newline succeeded"
fi
# CMake wraps its messages.
tr -s ' \n' '  ' <"$work/install.log" | grep -q 'holds a control character' ||
  fail "cmake --install said: $(cat "$work/install.log")"
if [ -e "$newline_prefix" ] || [ -e "$work/new" ]; then
  fail "the refused install wrote into $newline_prefix"
fi

# Both install routes make the same modes, whatever the umask: cmake --install and the
# release archive's install.sh (on the tree cmake --install gives the archive), each into a
# prefix laid out as Debian's /usr/local.
archive_tree=$work/archive/brickwise
cmake --install "$build" --prefix "$archive_tree" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install into the archive's tree failed"; }
cp "$source/cmake/archive_install.sh" "$archive_tree/install.sh"
for route in cmake archive; do
  mkdir -p "$work/$route/local/share/zsh/site-functions"
  chgrp staff "$work/$route/local/share" 2>/dev/null || :
  chmod 2775 "$work/$route/local/share"
done
(umask 077 && cmake --install "$build" --prefix "$work/cmake/local") >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install under umask 077 failed"; }
(umask 077 && sh "$archive_tree/install.sh" "$work/archive/local") >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "install.sh under umask 077 failed"; }
rm "$work/archive/local/share/doc/brickwise/uninstall.sh"
snapshot "$work/cmake/local" >"$work/cmake.modes"
snapshot "$work/archive/local" | diff "$work/cmake.modes" - ||
  fail "cmake --install and install.sh make different modes"
grep -q '^./share/doc d 2755 ' "$work/cmake.modes" ||
  fail "a directory made under a set-group-ID one: $(grep '^./share/doc ' "$work/cmake.modes")"
exit $status
