#!/bin/sh
# Installs the build into a temporary prefix and builds the Debian package, then checks
# that every file is in place in both, each in its form, and that the installed program
# runs.
#   install_test.sh BUILD-DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

fail() {
  printf 'FAIL: %s\n' "$*"
  status=1
}

# expect_files ROOT FILE...: the program, the three completions, README and LICENSE
# under ROOT, and each FILE.
expect_files() {
  root=$1
  shift
  [ -x "$root/bin/brickwise" ] || fail "$root/bin/brickwise is missing or not executable"
  for file in share/bash-completion/completions/brickwise share/zsh/site-functions/_brickwise \
    share/fish/vendor_completions.d/brickwise.fish share/doc/brickwise/README.md \
    share/doc/brickwise/LICENSE "$@"; do
    [ -s "$root/$file" ] || fail "$root/$file is missing or empty"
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
  share/doc/brickwise/changelog.gz share/zsh/vendor-completions/_brickwise"

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
expect_files "$work/prefix" share/man/man1/brickwise.1
# shellcheck disable=SC2086 # a list of paths without blanks
expect_absent "$work/prefix" $debian_only
version=$("$work/prefix/bin/brickwise" --version)
[ "$version" = "brickwise version 0.2" ] || fail "installed program printed: $version"

# What the deb target runs, into a directory of the test's own.
make_deb=$(dirname "$0")/../../cmake/make_deb.sh
SOURCE_DATE_EPOCH=1 sh "$make_deb" cmake "$build" "$work/package" >"$work/deb.log" 2>&1 ||
  { cat "$work/deb.log"; fail "make_deb.sh failed"; }
package=$(ls "$work"/package/brickwise_*.deb 2>/dev/null)
if [ -z "$package" ]; then
  fail "no package in $work/package"
else
  [ "$(dpkg-deb -f "$package" Package)" = brickwise ] || fail "package name"
  case $(dpkg-deb -f "$package" Version) in
    0.2*) ;;
    *) fail "package version: $(dpkg-deb -f "$package" Version)" ;;
  esac
  # The package depends on each shared library the program loads, and on none when the
  # program is fully static (an optimised build's default).
  depends=$(dpkg-deb -f "$package" Depends)
  needed=$(readelf -d "$work/prefix/bin/brickwise" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  [ -n "$needed" ] || [ -z "$depends" ] || fail "a static program's package depends on: $depends"
  for pair in libc.so.6:libc6 libstdc++.so.6:libstdc++6; do
    if printf '%s\n' "$needed" | grep -qxF "${pair%%:*}"; then
      printf '%s\n' "$depends" | grep -q "${pair#*:} " || fail "the package depends on no ${pair#*:}"
    fi
  done
  dpkg-deb -f "$package" Description | grep -q '^ .' || fail "the package has no long description"
  [ -n "$(dpkg-deb -f "$package" Homepage)" ] || fail "the package has no Homepage"
  dpkg-deb -x "$package" "$work/root"
  # Debian's forms: the man page gzipped, the copyright file, the changelog, and the zsh
  # completion linked into vendor-completions, where Debian's zsh finds packaged ones.
  # shellcheck disable=SC2086 # a list of paths without blanks
  expect_files "$work/root/usr" $debian_only
  expect_absent "$work/root/usr" share/man/man1/brickwise.1
  gzip -dc "$work/root/usr/share/man/man1/brickwise.1.gz" |
    cmp -s - "$work/prefix/share/man/man1/brickwise.1" ||
    fail "the packaged man page is not the installed one"
  copyright=$work/root/usr/share/doc/brickwise/copyright
  head -n 1 "$copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
  grep -qx 'License: Expat' "$copyright" || fail "the copyright file names no Expat licence"
  gzip -dc "$work/root/usr/share/doc/brickwise/changelog.gz" | head -n 1 |
    grep -q "^brickwise ($(dpkg-deb -f "$package" Version)) " ||
    fail "the changelog's first entry is not this version"
fi
exit $status
