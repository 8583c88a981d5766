#!/usr/bin/env bash
# check_install.sh: installs the build into a scratch directory and checks what the saver hosts and the desktop look for.
set -euo pipefail

build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=/opt/quillora-test
DESTDIR="$scratch" cmake --install "$build" --prefix "$prefix" >/dev/null
root="$scratch$prefix"

fail() { echo "FAILED: $*" >&2; exit 1; }
for program in scrlsave scrawlet scrawl; do
  [ -x "$root/bin/$program" ] || fail "bin/$program is not installed"
done
link="$root/libexec/xscreensaver/scrlsave"
[ -L "$link" ] || fail "the hacks directory has no link to scrlsave"
[ "$(readlink -f "$link")" = "$(readlink -f "$root/bin/scrlsave")" ] || fail "the hacks link does not lead to bin/scrlsave"

xml="$root/share/xscreensaver/config/scrlsave.xml"
grep -q '<screensaver name="scrlsave" _label="Quillora">' "$xml" || fail "scrlsave.xml names no saver"
grep -q '<number id="delay"' "$xml" || fail "scrlsave.xml has no delay"
grep -q '<_description>' "$xml" || fail "scrlsave.xml has no description"
if command -v xmllint >/dev/null; then xmllint --noout "$xml" || fail "scrlsave.xml is not well formed"; fi

theme="$root/share/applications/screensavers/scrlsave.desktop"
grep -qx 'Categories=Screensaver;' "$theme" || fail "the theme entry is not a Screensaver"
grep -qx "TryExec=$prefix/libexec/xscreensaver/scrlsave" "$theme" || fail "the theme's TryExec is not the hacks link"
grep -qx "Exec=$prefix/libexec/xscreensaver/scrlsave --root" "$theme" || fail "the theme's Exec is not the hacks link with --root"

garden="$root/share/applications/quillora-scrawlet.desktop"
grep -qx "Exec=$prefix/bin/scrawlet" "$garden" || fail "the garden's entry does not start scrawlet"
grep -qx 'Icon=quillora' "$garden" || fail "the garden's entry has no icon"
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256; do
  [ -f "$root/share/icons/hicolor/$size/apps/quillora.png" ] || fail "the $size icon is not installed"
done
[ -f "$root/share/icons/hicolor/scalable/apps/quillora.svg" ] || fail "the scalable icon is not installed"
[ -f "$root/share/metainfo/org.quillora.scrawlet.metainfo.xml" ] || fail "the garden's metainfo is not installed"
for page in man1/scrawl.1 man6/scrlsave.6 man6/scrawlet.6; do
  [ -f "$root/share/man/$page" ] || fail "the manual page $page is not installed"
done
if [ -d "$source/resources/help" ]; then
  for page in "$source"/resources/help/*.html; do
    [ -f "$root/share/doc/quillora/help/$(basename "$page")" ] || fail "help page $(basename "$page") is not installed"
  done
fi
echo "installation complete under $prefix"
