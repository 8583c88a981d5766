#!/usr/bin/env bash
# check_package.sh PACKAGE.deb: lintian finds no error in the package, and it holds what the saver
# hosts, the desktop and the manual read: the hack link, the description, the theme and menu
# entries (valid), the icons (one scalable), valid AppStream metainfo, the manual pages.
set -euo pipefail

package=$1
fail() { echo "FAILED: $*" >&2; exit 1; }
[ -f "$package" ] || fail "no package at $package"

# lintian: an error fails; warnings and the rest are shown.
report=$(lintian --info "$package" 2>&1 | grep -v '^running with root privileges' || true)
[ -z "$report" ] || printf '%s\n' "$report"
if grep -q '^E:' <<<"$report"; then fail "lintian finds errors in $package"; fi

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$package" "$tree"
dpkg-deb -c "$package" | awk '{print $6 ($7 ? " " $7 " " $8 : "")}' | grep -v '/help/' || true

for program in scrlsave scrawlet scrawl; do
  [ -x "$tree/usr/bin/$program" ] || fail "/usr/bin/$program is missing"
  file -b "$tree/usr/bin/$program" | grep -q ', stripped' || fail "/usr/bin/$program is not stripped"
done
# xscreensaver and the MATE daemon run hacks from /usr/libexec/xscreensaver only, and the settings
# window reads descriptions from /usr/share/xscreensaver/config only.
[ "$(readlink "$tree/usr/libexec/xscreensaver/scrlsave")" = ../../bin/scrlsave ] ||
  fail "/usr/libexec/xscreensaver/scrlsave is not a link to /usr/bin/scrlsave"
xml="$tree/usr/share/xscreensaver/config/scrlsave.xml"
xmllint --noout "$xml" || fail "the description is not well formed"
grep -q '<command arg="--root"/>' "$xml" || fail "the description does not pass --root"
grep -q '<xscreensaver-updater' "$xml" || fail "the description has no updater"
grep -q 'Written by ' "$xml" || fail "the description does not say who wrote it"

theme="$tree/usr/share/applications/screensavers/scrlsave.desktop"
garden="$tree/usr/share/applications/quillora-scrawlet.desktop"
for entry in "$theme" "$garden"; do
  validation=$(desktop-file-validate "$entry" 2>&1 | grep -v ': hint: ' || true)
  [ -z "$validation" ] || fail "$(basename "$entry"): $validation"
done
grep -qx 'Exec=/usr/libexec/xscreensaver/scrlsave --root' "$theme" || fail "the theme entry does not run the hack"
grep -qx 'Exec=/usr/bin/scrawlet' "$garden" || fail "the garden's entry does not start /usr/bin/scrawlet"

appstreamcli validate --no-net "$tree/usr/share/metainfo/org.quillora.scrawlet.metainfo.xml" >/dev/null ||
  fail "the AppStream metainfo does not validate"
[ -f "$tree/usr/share/icons/hicolor/scalable/apps/quillora.svg" ] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256; do
  [ -f "$tree/usr/share/icons/hicolor/${size}x$size/apps/quillora.png" ] || fail "no ${size}x$size icon"
done
for page in man1/scrawl.1 man6/scrlsave.6 man6/scrawlet.6; do
  [ -f "$tree/usr/share/man/$page.gz" ] || fail "no manual page $page"
  zcat "$tree/usr/share/man/$page.gz" | man --warnings -l - 2>&1 >/dev/null | grep . && fail "$page has warnings"
done
[ -f "$tree/usr/share/doc/quillora/copyright" ] || fail "no copyright file"
[ -f "$tree/usr/share/doc/quillora/changelog.gz" ] || fail "no changelog"
dpkg-deb -f "$package" Depends | grep -q 'qt6-wayland' || fail "the package does not depend on qt6-wayland"
echo "check_package.sh: $(basename "$package") holds what the hosts and the desktop read"
