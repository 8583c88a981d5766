#!/usr/bin/env bash
# render_screens.sh: draws every delivered screen (resources/screens/*.scn) into docs/images as the
# saver shows it, on black: docs/images/<stem in lower case>.png, 1280x720 (16:9, as on a 1920x1080 screen).
#   scripts/render_screens.sh [SCRAWL]   SCRAWL: the scrawl tool (default: build/release/tools/scrawl/scrawl)
# The size can be changed with SIZE=WxH. Runs headless and with a settings directory of its own, so
# the user's settings are never read or written.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
scrawl=${1:-$top/build/release/tools/scrawl/scrawl}
size=${SIZE:-1280x720}

if [[ ! -x "$scrawl" ]]; then
  echo "render_screens.sh: no scrawl tool at $scrawl (build first, or name it)" >&2
  exit 1
fi

settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$settings"

mkdir -p "$top/docs/images"
for screen in "$top"/resources/screens/*.scn; do
  stem=$(basename "$screen" .scn)
  out="$top/docs/images/${stem,,}.png"
  "$scrawl" png "$screen" -o "$out" --size "$size" --reverse
  echo "$out"
done
