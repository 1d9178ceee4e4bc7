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
# random command lines; for every file SHA256SUMS lists, its release notes (the tree's,
# whose section for the version names each file) and its program's third-party notices
# against the program's link map; and the user's README's install lines against the
# release files.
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
# tree. Every emulated run here starts through one of these, and each through
# run_emulated.sh, as every emulated start does.
run_emulated=$(cd "$(dirname "$0")/../../cmake" && pwd)/run_emulated.sh
mkdir -p "$work/launchers"
for line in "${targets[@]}"; do
  read -r _ archive_arch _ _ _ triplet qemu_name <<<"$line"
  [ "$archive_arch" != x86_64 ] || continue
  if ! qemu=$(command -v "qemu-$qemu_name-static"); then
    fail "qemu-$qemu_name-static is missing"
    continue
  fi
  printf '#!/bin/sh\nexec %q %q "$@"\n' "$run_emulated" "$qemu" >"$work/launchers/$archive_arch"
  printf '#!/bin/sh\nexec %q %q -L %q "$@"\n' "$run_emulated" "$qemu" "/usr/$triplet" \
    >"$work/launchers/$archive_arch-glibc"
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
  # Each run writes down its own status: bash forgets a finished job's status once a later
  # child of this shell is given the same process ID, which a busy machine soon hands out.
  {
    BRICKWISE_E2E_BINARY=$2 BRICKWISE_E2E_EMULATOR=$3 BRICKWISE_E2E_REFERENCE=$reference \
      "$e2e_tests" --gtest_brief=1 --gtest_filter="${filter#:}" >>"$log" 2>&1
    echo "$?" >"$log.status"
  } &
  e2e_runs+=("$1:$log")
}
wait_e2e() {
  local run name log
  wait
  for run in "${e2e_runs[@]}"; do
    IFS=: read -r name log <<<"$run"
    cat "$log"
    [ "$(cat "$log.status" 2>/dev/null)" = 0 ] || fail "end-to-end tests against $name"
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
    share/doc/brickwise/README.md share/doc/brickwise/THIRD-PARTY-NOTICES
    share/fish/vendor_completions.d/brickwise.fish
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
wanted="$name/brickwise.exe $name/README.txt $name/CHANGELOG.md $name/LICENSE $name/THIRD-PARTY-NOTICES "
[ "$contents" = "$wanted" ] || fail "$name holds: $contents"
mkdir -p "$work/windows"
unzip -q "$zip" -d "$work/windows"
for text in doc/windows/README.txt CHANGELOG.md LICENSE; do
  member=$work/windows/$name/$(basename "$text")
  sed 's/$/\r/' "$source_dir/$text" | cmp -s - "$member" ||
    fail "$name's $(basename "$text") is not the source's text with CR LF line ends"
done
program=$work/windows/$name/brickwise.exe
headers=$(x86_64-w64-mingw32-objdump -p "$program")
grep -q 'file format pei-x86-64' <<<"$headers" || fail "$name's program is not for x86_64 Windows"
dlls=$(grep 'DLL Name:' <<<"$headers" | awk '{ print $3 }' | sort | tr '\n' ' ')
# ADVAPI32.dll for RtlGenRandom (SystemFunction036) alone: the stack protector's canary,
# seeded at the entry point; nothing loads a cryptographic provider.
[ "$dlls" = "ADVAPI32.dll KERNEL32.dll msvcrt.dll " ] || fail "$name's program loads $dlls"
advapi32=$(awk '/DLL Name:/ { dll = $3 } dll == "ADVAPI32.dll" && /^\t[0-9a-f]+\t/ { print $3 }' \
  <<<"$headers" | tr '\n' ' ')
[ "$advapi32" = "SystemFunction036 " ] || fail "$name's program takes ${advapi32}from ADVAPI32.dll"
# The stack protector: the program has no symbols left, so its failure routine is found by
# what it is (the fast-fail interrupt with code 2, FAST_FAIL_STACK_COOKIE_CHECK_FAILURE, and
# nothing before it), and the canary checks by the calls to it.
disassembly=$(x86_64-w64-mingw32-objdump -d --no-show-raw-insn "$program")
stack_check_fail=$(awk '$2 == "int" && $3 == "$0x29" && previous ~ /mov +\$0x2,%ecx$/ {
    print previous_address; exit } { previous = $0; previous_address = $1 }' <<<"$disassembly" |
  tr -d :)
[ -n "$stack_check_fail" ] || fail "$name's program has no stack check that fails fast"
guarded=$(grep -c "call *0x0*$stack_check_fail\b" <<<"$disassembly" || true)
[ "$guarded" -gt 0 ] || fail "$name's program checks no stack canary"
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
  grep -qx "[[:space:]]*$flag" <<<"$headers" || fail "$name's program is not $flag"
done
grep -q 'Time/Date.*1970' <<<"$headers" || fail "$name's program carries a link time"
echo "$name's program: $(stat -c %s "$program") bytes, $guarded canary checks"
# The whole end-to-end suite at once: the case table, the hostile environments, and 200
# random command lines against the x86_64 archive's program. Each start under wine is slow,
# so this is the one run of the suite against a Windows program.
echo "The end-to-end tests against $name's program under wine, with 200 random command lines against the x86_64 archive's:"
BRICKWISE_E2E_BINARY=$program BRICKWISE_E2E_EMULATOR=$wine_emulator \
  BRICKWISE_E2E_REFERENCE=$reference \
  "$e2e_tests" --gtest_brief=1 || fail "end-to-end tests against $name's program"
echo "The checks of $name took $((SECONDS - windows_start)) s"

# Every file SHA256SUMS lists, whatever its kind: its release notes are CHANGELOG.md, whose
# section for the version the files carry names each of those files and is dated no later
# than the commit they were built from; its program's notices name every static library
# and start-up file of another project that the program's link map shows it was linked
# with (link-maps/FILE.map, written as each file was packed).
changelog=$source_dir/CHANGELOG.md
release_notes=$(awk -v heading="## [$upstream_version] - " '
  index($0, heading) == 1 { inside = 1; print; next }
  inside && /^## / { exit }
  inside' "$changelog")
[ -n "$release_notes" ] || fail "CHANGELOG.md has no section for $upstream_version"
first_section=$(grep -m1 '^## ' "$changelog")
[ "$first_section" = "$(head -n1 <<<"$release_notes")" ] ||
  fail "CHANGELOG.md's first section is not $upstream_version's: $first_section"
notes_date=$(head -n1 <<<"$release_notes" | sed 's/.* - //')
while read -r _ file; do
  grep -qF "\`$file\`" <<<"$release_notes" ||
    fail "CHANGELOG.md's section for $upstream_version does not name $file"
  contents=$work/contents/$file
  mkdir -p "$contents"
  case $file in
    *.tar.gz) tar -xzf "$out/$file" -C "$contents" ;;
    *.deb) dpkg-deb -x "$out/$file" "$contents" ;;
    *.zip) TZ=UTC0 unzip -q "$out/$file" -d "$contents" ;;
    *) fail "SHA256SUMS lists $file, a kind of file this check does not know" && continue ;;
  esac
  notes=$(find "$contents" -type f \( -name CHANGELOG.md -o -name changelog.gz \))
  if [ "$(wc -l <<<"$notes")" -ne 1 ] || [ -z "$notes" ]; then
    fail "$file holds release notes at: $notes"
  else
    case $notes in
      *.gz) gzip -dc "$notes" ;;
      *) tr -d '\r' <"$notes" ;;
    esac | cmp -s - "$changelog" || fail "$file's release notes are not CHANGELOG.md"
  fi
  program=$(find "$contents" -type f \( -path '*/bin/brickwise' -o -name brickwise.exe \))
  [ -n "$program" ] || { fail "$file holds no program"; continue; }
  built=$(date -u -d "@$(stat -c %Y "$program")" +%F)
  [[ ! $notes_date > $built ]] ||
    fail "CHANGELOG.md dates $upstream_version $notes_date, after $file was built ($built)"

  map=$out/link-maps/$file.map
  [ -f "$map" ] || { fail "no link map for $file's program: $map"; continue; }
  # Members of static libraries, and objects loaded, from outside the build tree, whose
  # paths the map gives relative.
  linked=$(awk '
    /^Archive member included/ { members = 1; next }
    /^(Discarded input sections|Allocating common symbols|Memory Configuration)/ { members = 0 }
    members && /^\// { sub(/\(.*/, ""); print "library " $0 }
    /^LOAD \/.*\.(o|obj)$/ { print "start " $2 }' "$map" | sort -u)
  libraries=$(sed -n 's/^library //p' <<<"$linked")
  if [ -z "$libraries" ]; then
    echo "$file's program holds no other project's static library"
    continue
  fi
  case $file in
    *.deb) notices=$contents/usr/share/doc/brickwise/copyright ;;
    *) notices=$(find "$contents" -type f -name THIRD-PARTY-NOTICES) ;;
  esac
  if [ ! -f "$notices" ]; then
    fail "$file's program holds other projects' static libraries, and $file no notices"
    continue
  fi
  while read -r _ path; do
    grep -qF " $(realpath "$path")" "$notices" || fail "$file's notices do not name $path"
  done <<<"$linked"
  case $file in
    *.zip) ! grep -qv $'\r$' "$notices" || fail "$file's THIRD-PARTY-NOTICES has a line without CR LF" ;;
  esac
  echo "$file's notices name its $(wc -l <<<"$linked") static libraries and start-up files of other projects"
done <"$out/SHA256SUMS"

# The user's README's install section, as a reader follows it: each release file it names
# is one SHA256SUMS lists; its archive lines that need no root (those without sudo) install
# the archive they name into a home of this check's own, where the program runs from
# PREFIX/bin and each PREFIX path the README names is there, and its uninstall line then
# leaves nothing; the Windows reader's README it names is at the top of the zip.
user_readme=$source_dir/doc/README.md
section() {
  awk -v heading="$1" '$0 == heading { inside = 1; next } inside && /^## / { exit } inside' \
    "$user_readme"
}
install_section=$(section '## Install')
while read -r named; do
  grep -qF "  $named" "$out/SHA256SUMS" || fail "doc/README.md names $named, which is no release file"
done < <(grep -oE 'brickwise[-_][0-9][a-z0-9._-]*\.(tar\.gz|deb|zip)' <<<"$install_section" | sort -u)
# Its table of machines names every archive and package SHA256SUMS lists, and no other.
tabled=$(grep '^| `' <<<"$install_section" | grep -oE 'brickwise[-_]VERSION[a-z0-9._-]*\.(tar\.gz|deb)' |
  sed "s/VERSION/$upstream_version/" | sort)
released=$(awk '$2 ~ /\.(tar\.gz|deb)$/ { print $2 }' "$out/SHA256SUMS" | sort)
[ "$tabled" = "$released" ] ||
  fail "doc/README.md's table of machines names: $(diff <(echo "$tabled") <(echo "$released"))"
readme_home=$work/readme/home
mkdir -p "$readme_home"
# run_block N: block N of the section's shell blocks, each line that needs no root, in
# order, as the reader's shell runs it.
run_block() {
  awk '/^```sh$/ { count++; inside = 1; next } /^```$/ { inside = 0 } inside && count == n' \
    n="$1" <<<"$install_section" |
    grep -v 'sudo ' | while IFS= read -r line; do
    (cd "$work/readme" && HOME=$readme_home bash -c "$line") >/dev/null ||
      { echo "FAIL: doc/README.md's line fails: $line"; exit 1; }
  done || status=1
}
archive_named=$(grep -oE 'tar -xzf [^ ]+' <<<"$install_section" | cut -d' ' -f3)
if [ -f "$out/$archive_named" ]; then
  cp "$out/$archive_named" "$work/readme/"
  run_block 1
  prefix=$readme_home/.local
  "$prefix/bin/brickwise" --version >/dev/null || fail "doc/README.md's install gives no program"
  for path in $( (
    grep -o 'PREFIX/[^ `):"]*' <<<"$install_section"
    section '## Completions' | grep -o 'PREFIX/[^ `):"]*'
  ) | sort -u); do
    [ -e "$prefix/${path#PREFIX/}" ] || fail "doc/README.md names $path, which the install does not make"
  done
  run_block 2
  [ ! -e "$prefix" ] || fail "doc/README.md's uninstall line leaves: $(find "$prefix")"
else
  fail "doc/README.md's archive lines unpack $archive_named, which is no release file"
fi
windows_readme=$(awk -v heading='### Windows' '$0 == heading { inside = 1; next }
  inside && /^##/ { exit } inside' "$user_readme" | grep -oE 'README\.[a-z]+' | head -n1)
unzip -Z1 "$zip" | grep -qxE "([^/]*/)?$windows_readme" ||
  fail "doc/README.md points Windows readers to ${windows_readme:-no README}, which the zip does not hold at its top"
exit $status
