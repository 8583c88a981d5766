#!/usr/bin/env bash
# run.sh: installs what the build needs, builds, and runs the program's main job: the screen saver on STARS.
set -euo pipefail

top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/install_dependencies.sh"
"$top/scripts/build.sh" release >/dev/null

build="$top/build/release"
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  # The full-screen saver on the delivered screen STARS (the default "Screen"); a key, a mouse
  # button, a mouse move or another window taking the focus ends it.
  echo "Starting the screen saver; press a key or move the mouse to end it."
  exec "$build/app/scrlsave"
fi

# No display: breed STARS headless instead and leave its generations as pictures.
frames="$build/stars-frames"
rm -rf "$frames"
echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the saver cannot be shown."
echo "Breeding the STARS screen headless for 5 generations instead..."
"$build/tools/scrawl/scrawl" breed --screen STARS --generations 5 --frames "$frames" --reverse
echo "Pictures of its generations, one per generation: $frames/"
ls "$frames"
