#!/usr/bin/env bash
# Checks what `cmake --workflow --preset package` left in its output directory: the
# checksums, lintian's verdict on the .deb, the hardening of the packaged program, the
# contents of both release archives and their programs' hardening (static PIE on musl),
# and the end-to-end case table run against each archive's program (the aarch64 one under
# qemu-aarch64-static).
#   check_release.sh PACKAGE-DIR E2E-TESTS
# E2E-TESTS is a host build of tests/e2e's e2e_tests.
set -uo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 PACKAGE-DIR E2E-TESTS" >&2
  exit 2
fi
out=$(cd "$1" && pwd)
e2e_tests=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

fail() {
  printf 'FAIL: %s\n' "$*"
  status=1
}

shopt -s nullglob
debs=("$out"/brickwise_*_amd64.deb)
archives=("$out"/brickwise-*-x86_64-unknown-linux-musl.tar.gz
  "$out"/brickwise-*-aarch64-unknown-linux-musl.tar.gz)
shopt -u nullglob
if [ ${#debs[@]} -ne 1 ] || [ ${#archives[@]} -ne 2 ]; then
  fail "expected one .deb and two archives in $out"
  ls -l "$out"
  exit 1
fi
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)

# The checksums cover exactly the three files, and hold.
listed=$(awk '{ print $2 }' "$out/SHA256SUMS" | sort)
expected=$(for file in "$deb" "${archives[@]}"; do basename "$file"; done | sort)
[ "$listed" = "$expected" ] || fail "SHA256SUMS lists: $listed"
(cd "$out" && sha256sum --check --quiet SHA256SUMS) || fail "SHA256SUMS does not hold"

# No error and no warning; the README explains the informational tags.
lintian_output=$(lintian --display-info --pedantic "$deb" 2>&1)
printf 'lintian %s:\n%s\n' "$(basename "$deb")" "$lintian_output"
if grep -q '^[EW]: ' <<<"$lintian_output"; then
  fail "lintian reports errors or warnings"
fi

# Hardening of the packaged program: PIE, full RELRO, the stack protector, and glibc
# as the only shared library.
dpkg-deb -x "$deb" "$work/deb"
program=$work/deb/usr/bin/brickwise
# Tools' output is read whole first: grep -q closing a pipe early fails it under pipefail.
header=$(readelf -hW "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -dW "$program")
symbols=$(nm -D "$program")
grep -q 'Type: *DYN' <<<"$header" || fail "the packaged program is not PIE"
grep -q GNU_RELRO <<<"$segments" || fail "the packaged program has no RELRO segment"
grep -q 'FLAGS.*BIND_NOW' <<<"$dynamic" || fail "the packaged program is not bound now (partial RELRO)"
grep -q 'FLAGS_1.*PIE' <<<"$dynamic" || fail "the packaged program is not flagged PIE"
needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$dynamic" | sort | tr '\n' ' ')
# The C library alone: the program links no C++ runtime at all.
case "$needed" in
  "libc.so.6 " | "ld-linux-x86-64.so.2 libc.so.6 ") ;;
  *) fail "the packaged program needs: $needed" ;;
esac
grep -q ' U __stack_chk_fail' <<<"$symbols" || fail "the packaged program has no stack protector"

# The archives: one directory, the same files in both, the program a static PIE for its
# architecture, the man page the one in the .deb.
for archive in "${archives[@]}"; do
  name=$(basename "$archive" .tar.gz)
  arch=${name%-unknown-linux-musl}
  arch=${arch##*-}
  contents=$(tar -tzf "$archive" | grep -v '/$' | sort | tr '\n' ' ')
  files="bin/brickwise share/bash-completion/completions/brickwise share/doc/brickwise/LICENSE
    share/doc/brickwise/README.md share/fish/vendor_completions.d/brickwise.fish
    share/man/man1/brickwise.1 share/zsh/site-functions/_brickwise"
  wanted=$(for file in $files; do echo "$name/$file"; done | sort | tr '\n' ' ')
  [ "$contents" = "$wanted" ] || fail "$name holds: $contents"
  [ "$name" = "brickwise-$version-$arch-unknown-linux-musl" ] ||
    fail "$name is not named for version $version"
  mkdir -p "$work/$arch"
  tar -xzf "$archive" -C "$work/$arch"
  binary=$work/$arch/$name/bin/brickwise
  case $arch in
    x86_64) machine='X86-64' emulator='' ;;
    aarch64) machine='AArch64' emulator=$(command -v qemu-aarch64-static) ||
      fail "qemu-aarch64-static is missing" ;;
  esac
  binary_header=$(readelf -hW "$binary")
  grep -q "Machine:.*$machine" <<<"$binary_header" || fail "$name's program is not for $arch"
  grep -q 'Type: *DYN' <<<"$binary_header" || fail "$name's program is not PIE"
  if grep -q INTERP <<<"$(readelf -lW "$binary")"; then
    fail "$name's program is not fully static"
  fi
  gzip -dc "$work/deb/usr/share/man/man1/brickwise.1.gz" |
    cmp -s - "$work/$arch/$name/share/man/man1/brickwise.1" ||
    fail "$name's man page is not the packaged one"
  echo "The end-to-end cases against $name${emulator:+ under $(basename "$emulator")}:"
  BRICKWISE_E2E_BINARY=$binary BRICKWISE_E2E_EMULATOR=$emulator \
    "$e2e_tests" --gtest_brief=1 --gtest_filter='Rows/*' || fail "end-to-end cases against $name"
done
exit $status
