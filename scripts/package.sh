#!/usr/bin/env bash
# package.sh [OUTDIR]: makes the Debian package quillora_VERSION_ARCH.deb (in build/ by default) from
# the tree: a release build for prefix /usr with Debian's hardening flags, installed into a staging
# tree, its programs stripped, its manual pages and changelog compressed, with the copyright file,
# md5sums and a control file whose Depends dpkg-shlibdeps computes from the programs' libraries.
# Prints the package's path on standard output, the build's progress on standard error.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/build}
build="$top/build/package"
stage="$build/stage"
umask 022

version=$(sed -n 's/^project(Quillora VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
architecture=$(dpkg --print-architecture)
[ -n "$version" ] || { echo "package.sh: no version in CMakeLists.txt" >&2; exit 1; }

# The hardening flags of a Debian package, all of them (format checks, fortify, stack protector,
# relro and immediate binding, PIE).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DQUILLORA_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target scrlsave scrawlet scrawl >&2
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null

# The programs without their symbols; the manual pages and the changelog compressed as Debian's
# policy asks (gzip -n: no time stamp, so the same tree gives the same bytes).
for program in "$stage"/usr/bin/*; do
  strip --strip-unneeded --remove-section=.comment --remove-section=.note "$program"
done
find "$stage/usr/share/man" -type f -exec gzip -9n {} +
doc="$stage/usr/share/doc/quillora"
mkdir -p "$doc"
install -m 0644 "$top/packaging/debian/copyright" "$doc/copyright"
gzip -9nc "$top/packaging/debian/changelog" >"$doc/changelog.gz"
# The help pages are registered with doc-base, so documentation browsers list them.
install -D -m 0644 "$top/packaging/debian/quillora.doc-base" "$stage/usr/share/doc-base/quillora"

# Depends: the libraries the programs link, as the system's shlibs files name their packages, and
# the Wayland platform plugin, which Qt loads on a Wayland session and no program links.
shlibs=$(mktemp -d)
trap 'rm -rf "$shlibs"' EXIT
mkdir -p "$shlibs/debian"
printf 'Source: quillora\n\nPackage: quillora\nArchitecture: any\n' >"$shlibs/debian/control"
depends=$(cd "$shlibs" && dpkg-shlibdeps -O "${stage}"/usr/bin/* 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
depends="$depends, qt6-wayland"

mkdir -p "$stage/DEBIAN"
installed=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCHITECTURE@/$architecture/" -e "s/@INSTALLED_SIZE@/$installed/" \
    -e "s/@DEPENDS@/$depends/" "$top/packaging/debian/control.in" >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

mkdir -p "$out"
package="$out/quillora_${version}_${architecture}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$package" >/dev/null
echo "$package"
