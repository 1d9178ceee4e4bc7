#!/bin/sh
# Builds the Debian package of a build tree, for the architecture the tree compiles for:
# installs the program, doc and debian components under a staging root, strips the
# program as Debian does, compresses documents over 4 KiB, adds the control file (the
# fields CMake wrote to debian/control.in, and the architecture, size and dependencies
# found here) and md5sums, and runs dpkg-deb. Modes are normalised and every timestamp is
# SOURCE_DATE_EPOCH, so the package's bytes depend on its contents only. The program's
# link map goes to OUTPUT-DIR/link-maps/PACKAGE.deb.map.
#   SOURCE_DATE_EPOCH=... make_deb.sh CMAKE BUILD-DIR OUTPUT-DIR
set -eu
# The tools' output read here (readelf's, dpkg-shlibdeps') in its untranslated form.
export LC_ALL=C
if [ $# -ne 3 ] || [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  echo "usage: SOURCE_DATE_EPOCH=SECONDS $0 CMAKE BUILD-DIR OUTPUT-DIR" >&2
  exit 2
fi
cmake=$1
build=$(cd "$2" && pwd)
mkdir -p "$3"
output=$(cd "$3" && pwd)
work=$build/debian/work
# The compiler and strip of the tree's target, written by cmake/Install.cmake; the
# architecture is that of the compiler's GNU system type.
cxx='' strip=''
# shellcheck source=/dev/null
. "$build/debian/make_deb.env"
architecture=$(dpkg-architecture -t"$("$cxx" -dumpmachine)" -qDEB_HOST_ARCH)
stage=$work/root
rm -rf "$work"
mkdir -p "$stage/DEBIAN"

for component in program doc debian; do
  DESTDIR=$stage "$cmake" --install "$build" --prefix /usr --component "$component" >/dev/null
done
program=$stage/usr/bin/brickwise
# A program that holds other projects' static libraries carries their notices
# (cmake/third_party_notices.cmake); the copyright file holds them too, as the comment of
# its header paragraph, each line indented and each empty line a lone dot.
notices=$build/notices/THIRD-PARTY-NOTICES
if [ -f "$notices" ]; then
  copyright=$stage/usr/share/doc/brickwise/copyright
  awk -v notices="$notices" '
    !done && $0 == "" {
      print "Comment:"
      while ((getline line < notices) > 0) print (line ~ /^[ \t]*$/ ? " ." : " " line)
      done = 1
    }
    { print }' "$copyright" >"$copyright.part"
  mv "$copyright.part" "$copyright"
fi
"$strip" --remove-section=.comment --remove-section=.note --strip-unneeded "$program"

# Policy: documents over 4 KiB are compressed (the changelogs always are, by CMake).
find "$stage/usr/share/doc" -type f ! -name copyright ! -name '*.gz' -size +4k \
  -exec gzip -n9 {} +

# dpkg-shlibdeps reads the source package's name from debian/control. It is pointed at
# the directory of each library the program needs, as the target's compiler finds it: a
# cross-compiled program's are in the cross toolchain's tree, whose packages' shlibs name
# the real package with an architecture qualifier, which a Depends field does without.
mkdir -p "$work/source/debian"
printf 'Source: brickwise\n\nPackage: brickwise\nArchitecture: any\n' >"$work/source/debian/control"
set --
for library in $(readelf -dW "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  set -- "$@" "-l$(dirname "$("$cxx" -print-file-name="$library")")"
done
shlibs=$(cd "$work/source" && DEB_HOST_ARCH=$architecture dpkg-shlibdeps "$@" -O "$program")
depends=$(printf '%s\n' "$shlibs" | sed -n "/^shlibs:Depends=/{s///; s/:$architecture\b//g; p}")
installed_size=$(find "$stage/usr" -type f -printf '%s\n' |
  awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }')

{
  grep -v '^Description:' "$build/debian/control.in" | sed '/^ /d'
  printf 'Architecture: %s\n' "$architecture"
  printf 'Installed-Size: %s\n' "$installed_size"
  if [ -n "$depends" ]; then
    printf 'Depends: %s\n' "$depends"
  fi
  sed -n '/^Description:/,$p' "$build/debian/control.in"
} >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print | LC_ALL=C sort | xargs md5sum) >"$stage/DEBIAN/md5sums"

find "$stage" ! -type l -exec chmod go-w,a+rX {} +
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

version=$(sed -n 's/^Version: //p' "$stage/DEBIAN/control")
package=$output/brickwise_${version}_$architecture.deb
# One compression thread: xz splits its output differently with several.
dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$stage" "$package.part" >/dev/null
mv "$package.part" "$package"
# The program's link map, for the release check of its notices.
mkdir -p "$output/link-maps"
cp "$build/brickwise.map" "$output/link-maps/$(basename "$package").map"
echo "$package"
