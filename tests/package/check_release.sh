#!/usr/bin/env bash
# Checks what `cmake --workflow --preset package` left in its output directory: the
# checksums, lintian's verdict on both .deb files, the hardening of the packaged programs,
# the contents of the release archives, their programs' hardening (static PIE on musl) and
# the table of hostile prefixes and layouts (tests/docs/archive_install_test.sh) against
# each archive's install.sh and the uninstall script it writes, and the end-to-end case table run
# against the program of each .deb and archive (the arm64 and aarch64 ones under
# qemu-aarch64-static), the x86-64 ones also through the address-space and stack-limit
# sweeps; the Windows zip's contents, its program's form, and the whole end-to-end suite
# against that program under wine, with 200 random command lines compared with the x86_64
# archive's.
#   check_release.sh PACKAGE-DIR E2E-TESTS WINE-EMULATOR
# E2E-TESTS is a host build of tests/e2e's e2e_tests; WINE-EMULATOR the wine_emulator.sh of
# a build tree of the windows preset, beside its launcher.
set -uo pipefail
# The tools' output read here (readelf's, nm's, lintian's) in its untranslated form.
export LC_ALL=C
if [ $# -ne 3 ]; then
  echo "usage: $0 PACKAGE-DIR E2E-TESTS WINE-EMULATOR" >&2
  exit 2
fi
out=$(cd "$1" && pwd)
e2e_tests=$2
wine_emulator=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

fail() {
  printf 'FAIL: %s\n' "$*"
  status=1
}

shopt -s nullglob
debs=("$out"/brickwise_*_amd64.deb "$out"/brickwise_*_arm64.deb)
archives=("$out"/brickwise-*-linux-musl*.tar.gz)
zips=("$out"/brickwise-*-x86_64-pc-windows-gnu.zip)
shopt -u nullglob
if [ ${#debs[@]} -ne 2 ] || [ ${#archives[@]} -ne 2 ] || [ ${#zips[@]} -ne 1 ]; then
  fail "expected two .deb files, two archives and a zip in $out"
  ls -l "$out"
  exit 1
fi
qemu=$(command -v qemu-aarch64-static) || fail "qemu-aarch64-static is missing"
# The arm64 .deb's program is linked dynamically: qemu finds the arm64 loader and C
# library in the cross toolchain's tree. The end-to-end tests take the emulator as one
# program, so a wrapper passes that on.
qemu_sysroot=$work/qemu-aarch64-sysroot
printf '#!/bin/sh\nexec %s -L /usr/aarch64-linux-gnu "$@"\n' "$qemu" >"$qemu_sysroot"
chmod +x "$qemu_sysroot"

# run_e2e NAME PROGRAM [EMULATOR]: the end-to-end case table against PROGRAM; a program run
# natively also through the address-space and stack-limit sweeps, whose limits an emulator
# would take itself.
run_e2e() {
  echo "The end-to-end cases against $1${3:+ under $(basename "$3")}:"
  local filter='Rows/*'
  [ -n "${3:-}" ] || filter+=':EarlyBlockLines/AddressSpaceSweep.*:StackLines/StackLimitSweep.*'
  BRICKWISE_E2E_BINARY=$2 BRICKWISE_E2E_EMULATOR=${3:-} \
    "$e2e_tests" --gtest_brief=1 --gtest_filter="$filter" || fail "end-to-end cases against $1"
}

# The checksums cover exactly the five files, and hold.
listed=$(awk '{ print $2 }' "$out/SHA256SUMS" | sort)
expected=$(for file in "${debs[@]}" "${archives[@]}" "${zips[@]}"; do basename "$file"; done | sort)
[ "$listed" = "$expected" ] || fail "SHA256SUMS lists: $listed"
(cd "$out" && sha256sum --check --quiet SHA256SUMS) || fail "SHA256SUMS does not hold"

# The tags README.md explains, from its table of lintian's tags.
readme_lintian_tags=$(awk '/^\| tag \| why \|$/ { table = 1; next }
  table && !/^\|/ { exit }
  table && /^\| `/ { split($0, cells, "`"); print cells[2] }' "$(dirname "$0")/../../README.md" |
  sort -u)

upstream_version=
for deb in "${debs[@]}"; do
  name=$(basename "$deb")
  arch=$(dpkg-deb -f "$deb" Architecture)
  version=$(dpkg-deb -f "$deb" Version)
  upstream_version=${version%-*}
  # The upstream version and a Debian revision, the same in both packages.
  [ "$name" = "brickwise_${version}_$arch.deb" ] || fail "$name is not named for $version and $arch"
  case $version in
    [0-9]*-[1-9]*) ;;
    *) fail "$name's version has no Debian revision: $version" ;;
  esac
  [ "$version" = "$(dpkg-deb -f "${debs[0]}" Version)" ] || fail "the .deb files' versions differ"

  # No error and no warning; the README's table explains the tags lintian gives, the
  # informational ones and the override, and no other.
  lintian_output=$(lintian --display-info --pedantic --show-overrides "$deb" 2>&1)
  printf 'lintian %s:\n%s\n' "$name" "$lintian_output"
  if grep -q '^[EW]: ' <<<"$lintian_output"; then
    fail "lintian reports errors or warnings on $name"
  fi
  lintian_tags=$(sed -n 's/^[IO]: brickwise: \([^ ]*\).*/\1/p' <<<"$lintian_output" | sort -u)
  [ "$lintian_tags" = "$readme_lintian_tags" ] ||
    fail "lintian gives $name the tags: $lintian_tags; README.md explains: $readme_lintian_tags"

  # The zsh completion once, a file where Debian's zsh looks for packaged ones.
  zsh_entries=$(dpkg-deb -c "$deb" | awk '$NF ~ /_brickwise$/ { print $1, $NF }')
  [ "$zsh_entries" = "-rw-r--r-- ./usr/share/zsh/vendor-completions/_brickwise" ] ||
    fail "$name's zsh completion: $zsh_entries"

  # Hardening of the packaged program: PIE, full RELRO, the stack protector, and glibc
  # as the only shared library.
  dpkg-deb -x "$deb" "$work/deb-$arch"
  program=$work/deb-$arch/usr/bin/brickwise
  # Tools' output is read whole first: grep -q closing a pipe early fails it under pipefail.
  header=$(readelf -hW "$program")
  segments=$(readelf -lW "$program")
  dynamic=$(readelf -dW "$program")
  symbols=$(nm -D "$program")
  case $arch in
    amd64) machine='X86-64' loader=ld-linux-x86-64.so.2 emulator='' ;;
    arm64) machine='AArch64' loader=ld-linux-aarch64.so.1 emulator=$qemu_sysroot ;;
    *) fail "$name is for $arch" ;;
  esac
  grep -q "Machine:.*$machine" <<<"$header" || fail "$name's program is not for $arch"
  grep -q 'Type: *DYN' <<<"$header" || fail "$name's program is not PIE"
  grep -q GNU_RELRO <<<"$segments" || fail "$name's program has no RELRO segment"
  grep -q 'FLAGS.*BIND_NOW' <<<"$dynamic" || fail "$name's program is not bound now (partial RELRO)"
  grep -q 'FLAGS_1.*PIE' <<<"$dynamic" || fail "$name's program is not flagged PIE"
  needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$dynamic" | sort | tr '\n' ' ')
  # The C library alone (and its loader, which provides the stack guard on arm64): the
  # program links no C++ runtime at all.
  case "$needed" in
    "libc.so.6 " | "$loader libc.so.6 ") ;;
    *) fail "$name's program needs: $needed" ;;
  esac
  grep -q ' U __stack_chk_fail' <<<"$symbols" || fail "$name's program has no stack protector"
  # On the C library's package of its own architecture, which goes unqualified.
  depends=$(dpkg-deb -f "$deb" Depends)
  case $depends in
    "libc6 (>= "[0-9]*")") ;;
    *) fail "$name depends on: $depends" ;;
  esac
  run_e2e "$name" "$program" "$emulator"
done

# The archives: one directory, the same files in both, the program a static PIE for its
# architecture, the man page the one in the .deb; its install.sh and the uninstall script
# it writes through the table of hostile prefixes and layouts, its program run there.
for archive in "${archives[@]}"; do
  name=$(basename "$archive" .tar.gz)
  arch=${name%-unknown-linux-musl}
  arch=${arch##*-}
  contents=$(tar -tzf "$archive" | grep -v '/$' | sort | tr '\n' ' ')
  files="install.sh bin/brickwise share/bash-completion/completions/brickwise
    share/doc/brickwise/CHANGELOG.md share/doc/brickwise/LICENSE
    share/doc/brickwise/README.md share/fish/vendor_completions.d/brickwise.fish
    share/man/man1/brickwise.1 share/zsh/site-functions/_brickwise"
  wanted=$(for file in $files; do echo "$name/$file"; done | sort | tr '\n' ' ')
  [ "$contents" = "$wanted" ] || fail "$name holds: $contents"
  [ "$name" = "brickwise-$upstream_version-$arch-unknown-linux-musl" ] ||
    fail "$name is not named for version $upstream_version"
  mkdir -p "$work/$arch"
  tar -xzf "$archive" -C "$work/$arch"
  binary=$work/$arch/$name/bin/brickwise
  case $arch in
    x86_64) machine='X86-64' emulator='' ;;
    aarch64) machine='AArch64' emulator=$qemu ;;
  esac
  binary_header=$(readelf -hW "$binary")
  grep -q "Machine:.*$machine" <<<"$binary_header" || fail "$name's program is not for $arch"
  grep -q 'Type: *DYN' <<<"$binary_header" || fail "$name's program is not PIE"
  if grep -q INTERP <<<"$(readelf -lW "$binary")"; then
    fail "$name's program is not fully static"
  fi
  gzip -dc "$work/deb-amd64/usr/share/man/man1/brickwise.1.gz" |
    cmp -s - "$work/$arch/$name/share/man/man1/brickwise.1" ||
    fail "$name's man page is not the packaged one"

  bash "$(dirname "$0")/../docs/archive_install_test.sh" "$work/$arch/$name" "$emulator" ||
    fail "install.sh of $name and its uninstall script"

  run_e2e "$name" "$binary" "$emulator"
done

# The Windows zip: one folder with the program and the three texts, each with CR LF line
# ends and otherwise the source's bytes; the program an x86_64 Windows one that loads
# Windows' own DLLs alone, is hardened and carries no link time; the case table against it
# under wine with the hostile environments, and random command lines giving the x86_64
# archive's bytes.
windows_start=$SECONDS
zip=${zips[0]}
name=$(basename "$zip" .zip)
[ "$name" = "brickwise-$upstream_version-x86_64-pc-windows-gnu" ] ||
  fail "$name is not named for version $upstream_version"
contents=$(unzip -Z1 "$zip" | tr '\n' ' ')
wanted="$name/brickwise.exe $name/README.md $name/CHANGELOG.md $name/LICENSE "
[ "$contents" = "$wanted" ] || fail "$name holds: $contents"
mkdir -p "$work/windows"
unzip -q "$zip" -d "$work/windows"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
for text in doc/README.md CHANGELOG.md LICENSE; do
  member=$work/windows/$name/$(basename "$text")
  sed 's/$/\r/' "$source_dir/$text" | cmp -s - "$member" ||
    fail "$name's $(basename "$text") is not the source's text with CR LF line ends"
done
program=$work/windows/$name/brickwise.exe
headers=$(x86_64-w64-mingw32-objdump -p "$program")
grep -q 'file format pei-x86-64' <<<"$headers" || fail "$name's program is not for x86_64 Windows"
dlls=$(grep 'DLL Name:' <<<"$headers" | awk '{ print $3 }' | sort | tr '\n' ' ')
# ADVAPI32.dll: the random numbers of the stack protector's canary, which so is there.
[ "$dlls" = "ADVAPI32.dll KERNEL32.dll msvcrt.dll " ] || fail "$name's program loads $dlls"
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
  grep -qx "[[:space:]]*$flag" <<<"$headers" || fail "$name's program is not $flag"
done
grep -q 'Time/Date.*1970' <<<"$headers" || fail "$name's program carries a link time"
echo "$name's program: $(stat -c %s "$program") bytes"
# The whole end-to-end suite at once: the case table, the hostile environments, and 200
# random command lines against the x86_64 archive's program. Each start under wine is slow,
# so this is the one run of the suite against a Windows program.
echo "The end-to-end tests against $name's program under wine, with 200 random command lines against the x86_64 archive's:"
BRICKWISE_E2E_BINARY=$program BRICKWISE_E2E_EMULATOR=$wine_emulator \
  BRICKWISE_E2E_REFERENCE=$work/x86_64/brickwise-$upstream_version-x86_64-unknown-linux-musl/bin/brickwise \
  "$e2e_tests" --gtest_brief=1 || fail "end-to-end tests against $name's program"
echo "The checks of $name took $((SECONDS - windows_start)) s"
exit $status
