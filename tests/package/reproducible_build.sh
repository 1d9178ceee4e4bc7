#!/usr/bin/env bash
# Builds the release files three times, from two clones of the last commit at paths of
# different lengths, with different umasks (022, 002), time zones and locales (one of
# them Swedish, whose translated tool output must change nothing), and from the tree
# `git archive` makes of it, always with SOURCE_DATE_EPOCH unset (so each takes the
# commit's time: from git in a clone, from the archive's cmake/commit_time in the third),
# then compares every release file and program byte for byte with the first build's.
# Prints the hashes; exit status 1 when anything differs.
#   reproducible_build.sh [REPOSITORY]    (default: the repository holding this script)
set -euo pipefail
repository=${1:-$(git -C "$(dirname "$0")" rev-parse --show-toplevel)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A translated locale (binutils' labels in Swedish), generated into a directory of this
# run's: LOCPATH points the C library there for that build alone. LANGUAGE would override
# LC_ALL's choice of translations, so it is unset.
translated=sv_SE.UTF-8
locales=$work/locales
mkdir -p "$locales"
localedef -i sv_SE -f UTF-8 "$locales/$translated" ||
  { echo "reproducible_build.sh: localedef cannot make $translated" >&2; exit 1; }
if [ "$(env -u LANGUAGE LOCPATH="$locales" LC_ALL=$translated readelf -h /bin/sh)" = \
  "$(LC_ALL=C readelf -h /bin/sh)" ]; then
  echo "reproducible_build.sh: readelf is not translated under $translated" >&2
  exit 1
fi

# build_in DIR UMASK TZ LOCALE [VARIABLE=VALUE...]
build_in() {
  local tree=$1 mask=$2 zone=$3 locale=$4
  shift 4
  echo "Building the release files in $tree, umask $mask, TZ=$zone, LC_ALL=$locale (log: build.log there)"
  if ! (cd "$tree" && umask "$mask" && env -u SOURCE_DATE_EPOCH -u LANGUAGE "$@" TZ="$zone" \
    LC_ALL="$locale" cmake --workflow --preset package >build.log 2>&1); then
    tail -n 40 "$tree/build.log"
    exit 1
  fi
}

first=$work/a/brickwise
second=$work/second-clone/at/a/longer/path/brickwise
archived=$work/from-git-archive/brickwise-src
git clone --quiet --no-hardlinks "$repository" "$first"
git clone --quiet --no-hardlinks "$repository" "$second"
mkdir -p "$archived"
git -C "$first" archive --format=tar HEAD | tar -xf - -C "$archived"
build_in "$first" 0022 UTC C.UTF-8
build_in "$second" 0002 Pacific/Auckland "$translated" LOCPATH="$locales"
build_in "$archived" 0022 Europe/Berlin C.UTF-8

# The release files, and the programs before packing (the .deb files' unstripped): this
# tree's, and those of the sub-builds of every other .deb and of every archive.
files=(build/package/SHA256SUMS build/packaging/brickwise build/packaging/windows-x86_64/brickwise.exe)
for program in "$first"/build/packaging/debian-*/brickwise "$first"/build/packaging/musl-*/brickwise; do
  files+=("${program#"$first"/}")
done
while read -r _ name; do
  files+=("build/package/$name")
done <"$first/build/package/SHA256SUMS"

status=0
for file in "${files[@]}"; do
  hash_first=$(sha256sum <"$first/$file" | cut -d' ' -f1)
  for other in "$second" "$archived"; do
    hash_other=$(sha256sum <"$other/$file" | cut -d' ' -f1)
    if [ "$hash_first" = "$hash_other" ]; then
      printf 'same      %s  %s (%s)\n' "$hash_first" "$file" "${other#"$work"/}"
    else
      printf 'DIFFERENT %s %s  %s (%s)\n' "$hash_first" "$hash_other" "$file" "${other#"$work"/}"
      status=1
    fi
  done
done
exit $status
