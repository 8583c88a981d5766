#!/usr/bin/env bash
# render_icons.sh: draws the programs' icon, a scrawlet, from its program resources/icons/quillora.src:
# resources/icons/hicolor/SIZExSIZE/quillora.png in the icon theme's sizes and
# resources/icons/hicolor/scalable/quillora.svg.
#   scripts/render_icons.sh [SCRAWL]   SCRAWL: the scrawl tool (default: build/release/tools/scrawl/scrawl)
# Runs headless and with a settings directory of its own, so the user's settings are never read or
# written.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
scrawl=${1:-$top/build/release/tools/scrawl/scrawl}
if [[ ! -x "$scrawl" ]]; then
  echo "render_icons.sh: no scrawl tool at $scrawl (build first, or name it)" >&2
  exit 1
fi

settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$settings"

program="$top/resources/icons/quillora.src"
icons="$top/resources/icons/hicolor"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$icons/${size}x$size"
  "$scrawl" png "$program" -o "$icons/${size}x$size/quillora.png" --size "${size}x$size" --scale 400 --antialias
done
mkdir -p "$icons/scalable"
"$scrawl" svg "$program" -o "$icons/scalable/quillora.svg" --size 256x256 --scale 400 --antialias
echo "render_icons.sh: icons drawn in $icons"
