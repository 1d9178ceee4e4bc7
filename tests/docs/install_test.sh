#!/bin/sh
# Installs the build into a temporary prefix and builds the Debian package, then checks
# that every file is in place in both, and that the installed program runs.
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

# expect_files ROOT: the program, the man page and the three completions under ROOT.
expect_files() {
  [ -x "$1/bin/brickwise" ] || fail "$1/bin/brickwise is missing or not executable"
  for file in share/man/man1/brickwise.1 share/bash-completion/completions/brickwise \
    share/zsh/site-functions/_brickwise share/fish/vendor_completions.d/brickwise.fish; do
    [ -s "$1/$file" ] || fail "$1/$file is missing or empty"
  done
}

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
expect_files "$work/prefix"
version=$("$work/prefix/bin/brickwise" --version)
[ "$version" = "brickwise version 0.2" ] || fail "installed program printed: $version"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
package=$(ls "$work"/package/brickwise_*.deb 2>/dev/null)
if [ -z "$package" ]; then
  fail "no package in $work/package"
else
  [ "$(dpkg-deb -f "$package" Package)" = brickwise ] || fail "package name"
  case $(dpkg-deb -f "$package" Version) in
    0.2*) ;;
    *) fail "package version: $(dpkg-deb -f "$package" Version)" ;;
  esac
  # An optimised build links the program statically by default: then it needs no library.
  # Linked dynamically it needs only the C library: the layer uses nothing of libstdc++.
  if readelf -l "$work/prefix/bin/brickwise" | grep -q INTERP; then
    depends=$(dpkg-deb -f "$package" Depends)
    case $depends in
      *libc6*) ;;
      *) fail "package depends on no libc6: $depends" ;;
    esac
  fi
  dpkg-deb -x "$package" "$work/root"
  expect_files "$work/root/usr"
  # Debian's zsh finds packaged completions in vendor-completions.
  [ -s "$work/root/usr/share/zsh/vendor-completions/_brickwise" ] ||
    fail "the package has no usr/share/zsh/vendor-completions/_brickwise"
fi
exit $status
