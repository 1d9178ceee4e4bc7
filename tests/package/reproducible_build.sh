#!/usr/bin/env bash
# Builds the release files three times, from two clones of the last commit at paths of
# different lengths, with different umasks, time zones and locales, and from the tree
# `git archive` makes of it, always with SOURCE_DATE_EPOCH unset (so each takes the
# commit's time: from git in a clone, from the archive's cmake/commit_time in the third),
# then compares every release file and program byte for byte with the first build's.
# Prints the hashes; exit status 1 when anything differs.
#   reproducible_build.sh [REPOSITORY]    (default: the repository holding this script)
set -euo pipefail
repository=${1:-$(git -C "$(dirname "$0")" rev-parse --show-toplevel)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# build_in DIR UMASK TZ LOCALE
build_in() {
  local tree=$1
  echo "Building the release files in $tree (log: build.log there)"
  if ! (cd "$tree" && umask "$2" && env -u SOURCE_DATE_EPOCH TZ="$3" LC_ALL="$4" \
    cmake --workflow --preset package >build.log 2>&1); then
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
build_in "$second" 0027 Pacific/Auckland C
build_in "$archived" 0022 Europe/Berlin C.UTF-8

# The release files, and the programs before packing (the .deb files' unstripped).
files=(build/package/SHA256SUMS build/packaging/brickwise build/packaging/debian-arm64/brickwise
  build/packaging/musl-x86_64/brickwise build/packaging/musl-aarch64/brickwise
  build/packaging/windows-x86_64/brickwise.exe)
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
