#!/usr/bin/env bash
# Checks what `cmake --workflow --preset package` left in its output directory: the
# checksums, lintian's verdict on each .deb file, the hardening of the packaged programs,
# the contents of each release archive, their programs' hardening (static PIE on musl) and
# the table of hostile prefixes and layouts (tests/docs/archive_install_test.sh) against
# each archive's install.sh and the uninstall script it writes; the end-to-end case table
# run against the program of the amd64 and arm64 .deb files and of each archive, the x86-64
# ones also through the address-space and stack-limit sweeps, and 200 random command lines
# compared with the x86_64 archive's program for every other one (those of other
# architectures under qemu, the emulated runs side by side); the Windows zip's contents, its
# program's form, and the whole end-to-end suite against that program under wine, with the
# random command lines.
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
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

fail() {
  printf 'FAIL: %s\n' "$*"
  status=1
}

# Each Debian architecture of the release: its .deb's name, the musl archive's processor
# and ABI, readelf's name of the machine, glibc's dynamic loader, the GNU triplet of the
# cross toolchain (whose tree holds that loader and glibc), and qemu's name for it.
targets=(
  'amd64 x86_64 musl X86-64 ld-linux-x86-64.so.2 x86_64-linux-gnu x86_64'
  'arm64 aarch64 musl AArch64 ld-linux-aarch64.so.1 aarch64-linux-gnu aarch64'
  'i386 i686 musl Intel.80386 ld-linux.so.2 i686-linux-gnu i386'
  'armhf armv7 musleabihf ARM ld-linux-armhf.so.3 arm-linux-gnueabihf arm'
  'ppc64el powerpc64le musl PowerPC64 ld64.so.2 powerpc64le-linux-gnu ppc64le'
  's390x s390x musl IBM.S/390 ld64.so.1 s390x-linux-gnu s390x'
)
# target_of KEY: the fields of the target whose .deb architecture or archive processor is KEY.
target_of() {
  local line deb_arch archive_arch
  for line in "${targets[@]}"; do
    read -r deb_arch archive_arch _ <<<"$line"
    if [ "$1" = "$deb_arch" ] || [ "$1" = "$archive_arch" ]; then
      printf '%s\n' "$line"
      return
    fi
  done
  return 1
}

shopt -s nullglob
debs=() archives=()
for line in "${targets[@]}"; do
  read -r deb_arch archive_arch abi _ <<<"$line"
  debs+=("$out"/brickwise_*_"$deb_arch".deb)
  archives+=("$out"/brickwise-*-"$archive_arch"-unknown-linux-"$abi".tar.gz)
done
zips=("$out"/brickwise-*-x86_64-pc-windows-gnu.zip)
shopt -u nullglob
if [ ${#debs[@]} -ne ${#targets[@]} ] || [ ${#archives[@]} -ne ${#targets[@]} ] ||
  [ ${#zips[@]} -ne 1 ]; then
  fail "expected ${#targets[@]} .deb files, ${#targets[@]} archives and a zip in $out"
  ls -l "$out"
  exit 1
fi

# The launchers: for each target but the host's, launchers/ARCH starts a static program for
# it under qemu, called as the end-to-end tests call an emulator, and launchers/ARCH-glibc
# a dynamically linked one, qemu finding its loader and C library in the cross toolchain's
# tree. Every emulated run here starts through one of these.
mkdir -p "$work/launchers"
for line in "${targets[@]}"; do
  read -r _ archive_arch _ _ _ triplet qemu_name <<<"$line"
  [ "$archive_arch" != x86_64 ] || continue
  if ! qemu=$(command -v "qemu-$qemu_name-static"); then
    fail "qemu-$qemu_name-static is missing"
    continue
  fi
  printf '#!/bin/sh\nexec %s "$@"\n' "$qemu" >"$work/launchers/$archive_arch"
  printf '#!/bin/sh\nexec %s -L %s "$@"\n' "$qemu" "/usr/$triplet" >"$work/launchers/$archive_arch-glibc"
  chmod +x "$work/launchers/$archive_arch" "$work/launchers/$archive_arch-glibc"
done
# launcher ARCH [glibc]: the launcher of ARCH's programs; nothing for the host's own.
launcher() {
  [ "$1" = x86_64 ] || printf '%s\n' "$work/launchers/$1${2:+-$2}"
}

# The x86_64 archive's program, which the random command lines of every other program are
# compared with.
reference=$work/reference/$(basename "${archives[0]}" .tar.gz)/bin/brickwise
mkdir -p "$work/reference"
tar -xzf "${archives[0]}" -C "$work/reference"

# run_e2e NAME PROGRAM EMULATOR SUITES: the end-to-end SUITES against PROGRAM, run through
# EMULATOR (none: empty), in the background; wait_e2e waits for every such run and shows
# its report. `table` is the case table, a program run natively also through the
# address-space and stack-limit sweeps, whose limits an emulator would take itself;
# `agreement` the random command lines against the reference.
e2e_runs=()
run_e2e() {
  local filter=''
  case $4 in *table*)
    filter+=':Rows/*'
    [ -n "$3" ] || filter+=':EarlyBlockLines/AddressSpaceSweep.*:StackLines/StackLimitSweep.*'
  esac
  case $4 in *agreement*) filter+=':Agreement.*' ;; esac
  local log=$work/e2e-${#e2e_runs[@]}.log
  echo "The end-to-end $4 against $1${3:+ under $(basename "$3")}:" >"$log"
  BRICKWISE_E2E_BINARY=$2 BRICKWISE_E2E_EMULATOR=$3 BRICKWISE_E2E_REFERENCE=$reference \
    "$e2e_tests" --gtest_brief=1 --gtest_filter="${filter#:}" >>"$log" 2>&1 &
  e2e_runs+=("$!:$1:$log")
}
wait_e2e() {
  local run pid name log
  for run in "${e2e_runs[@]}"; do
    IFS=: read -r pid name log <<<"$run"
    wait "$pid" || fail "end-to-end tests against $name"
    cat "$log"
  done
  e2e_runs=()
}

# The checksums cover exactly the release files, and hold.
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
  # The upstream version and a Debian revision, the same in every package.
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
  read -r _ archive_arch _ machine loader _ <<<"$(target_of "$arch")" ||
    fail "$name is for $arch"
  grep -q "Machine:.*$machine" <<<"$header" || fail "$name's program is not for $arch"
  grep -q 'Type: *DYN' <<<"$header" || fail "$name's program is not PIE"
  grep -q GNU_RELRO <<<"$segments" || fail "$name's program has no RELRO segment"
  grep -q 'FLAGS.*BIND_NOW' <<<"$dynamic" || fail "$name's program is not bound now (partial RELRO)"
  grep -q 'FLAGS_1.*PIE' <<<"$dynamic" || fail "$name's program is not flagged PIE"
  needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$dynamic" | sort | tr '\n' ' ')
  # The C library alone (and its loader, which provides the stack guard on arm64 and
  # armhf): the program links no C++ runtime at all.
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
  suites=agreement
  case $arch in amd64 | arm64) suites='table and agreement' ;; esac
  run_e2e "$name" "$program" "$(launcher "$archive_arch" glibc)" "$suites"
done

# The archives: one directory, the same files in each, the program a static PIE for its
# architecture that relocates itself completely, the man page the one in the .deb; its
# install.sh and the uninstall script it writes through the table of hostile prefixes and
# layouts, its program run there.
for archive in "${archives[@]}"; do
  name=$(basename "$archive" .tar.gz)
  arch=${name%-unknown-linux-*}
  arch=${arch##*-}
  read -r _ _ abi machine _ <<<"$(target_of "$arch")" || fail "$name is for $arch"
  contents=$(tar -tzf "$archive" | grep -v '/$' | sort | tr '\n' ' ')
  files="install.sh bin/brickwise share/bash-completion/completions/brickwise
    share/doc/brickwise/CHANGELOG.md share/doc/brickwise/LICENSE
    share/doc/brickwise/README.md share/fish/vendor_completions.d/brickwise.fish
    share/man/man1/brickwise.1 share/zsh/site-functions/_brickwise"
  wanted=$(for file in $files; do echo "$name/$file"; done | sort | tr '\n' ' ')
  [ "$contents" = "$wanted" ] || fail "$name holds: $contents"
  [ "$name" = "brickwise-$upstream_version-$arch-unknown-linux-$abi" ] ||
    fail "$name is not named for version $upstream_version"
  mkdir -p "$work/$arch"
  tar -xzf "$archive" -C "$work/$arch"
  binary=$work/$arch/$name/bin/brickwise
  binary_header=$(readelf -hW "$binary")
  grep -q "Machine:.*$machine" <<<"$binary_header" || fail "$name's program is not for $arch"
  grep -q 'Type: *DYN' <<<"$binary_header" || fail "$name's program is not PIE"
  sh "$source_dir/cmake/check_relocations.sh" readelf "$binary" ||
    fail "$name's program does not relocate itself completely"
  echo "$name's program: $(stat -c %s "$binary") bytes"
  gzip -dc "$work/deb-amd64/usr/share/man/man1/brickwise.1.gz" |
    cmp -s - "$work/$arch/$name/share/man/man1/brickwise.1" ||
    fail "$name's man page is not the packaged one"

  bash "$(dirname "$0")/../docs/archive_install_test.sh" "$work/$arch/$name" "$(launcher "$arch")" ||
    fail "install.sh of $name and its uninstall script"

  # The x86_64 program is the reference itself.
  suites='table and agreement'
  [ "$arch" != x86_64 ] || suites=table
  run_e2e "$name" "$binary" "$(launcher "$arch")" "$suites"
done
wait_e2e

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
  BRICKWISE_E2E_REFERENCE=$reference \
  "$e2e_tests" --gtest_brief=1 || fail "end-to-end tests against $name's program"
echo "The checks of $name took $((SECONDS - windows_start)) s"
exit $status
