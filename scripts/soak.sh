#!/usr/bin/env bash
# soak.sh: runs the standalone saver, the garden animating in Overflow and the hosted saver (-root) for a while, each
# on a private Xvfb display with a settings directory of its own, and prints their memory (RSS, KiB) every 30 s.
# Usage: soak.sh SECONDS. Builds release first; with QUILLORA_BUILD_DIR set, that build's programs are run as they
# are. Exit status 0 when all three ran to the end and then ended on SIGTERM through their close path (status 0, or
# 143 when the program raises the signal again once it has closed, as the savers do).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: soak.sh SECONDS}
interval=30
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "soak.sh: $tool is not installed" >&2; exit 2; }
done
build=${QUILLORA_BUILD_DIR:-}
if [ -z "$build" ]; then
  CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-6} "$top/scripts/build.sh" release >/dev/null
  build="$top/build/release"
fi
scrlsave="$build/app/scrlsave"
scrawlet="$build/app/scrawlet"
scrawl="$build/tools/scrawl/scrawl"

work=$(mktemp -d)
pids=()
servers=()
cleanup() {
  for pid in "${pids[@]}" "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display no server holds yet.
free_display() {
  local n=$1
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  echo "$n"
}

# start_server NAME: a private Xvfb, its display number left in $display.
start_server() {
  display=$(free_display $((90 + RANDOM % 100)))
  Xvfb ":$display" -screen 0 1280x960x24 -nolisten tcp >"$work/xvfb-$1.log" 2>&1 &
  servers+=($!)
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
  done
}

# Each program in its own settings directory, so that none reads what another stored.
mkdir -p "$work/saver/quillora" "$work/garden/quillora" "$work/hosted/quillora"
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
# The garden opens on STARS with its parents, animating in Overflow: Display 1.
XDG_CONFIG_HOME="$work/garden" "$scrawl" breed --screen STARS --generations 0 -o "$work/garden/quillora/SCRAWLET.SCN"
printf '[AnParams]\nCrossover=1\nHideParents=1\nReverseVideo=0\nDelay=1\nDisplay=1\nRandomOrder=0\n' \
  >"$work/garden/quillora/SCRAWLET.INI"

start_server saver
saverDisplay=$display
start_server garden
gardenDisplay=$display
start_server hosted
hostedDisplay=$display

DISPLAY=":$saverDisplay" XDG_CONFIG_HOME="$work/saver" QT_QPA_PLATFORM=xcb "$scrlsave" >"$work/saver.log" 2>&1 &
pids+=($!)
DISPLAY=":$gardenDisplay" XDG_CONFIG_HOME="$work/garden" QT_QPA_PLATFORM=xcb "$scrawlet" >"$work/garden.log" 2>&1 &
pids+=($!)
DISPLAY=":$hostedDisplay" XDG_CONFIG_HOME="$work/hosted" "$scrlsave" -root >"$work/hosted.log" 2>&1 &
pids+=($!)

# The garden animates once its window is up: Alt+A is its "&Animate".
for _ in $(seq 100); do
  window=$(DISPLAY=":$gardenDisplay" xdotool search --pid "${pids[1]}" --onlyvisible 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "${window:-}" ]; then
  echo "soak.sh: the garden's window never showed" >&2
  exit 1
fi
DISPLAY=":$gardenDisplay" xdotool windowfocus --sync "$window" key --window "$window" alt+a

rss() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$1/status" 2>/dev/null || echo gone; }
names=(saver garden hosted)
printf '%8s %12s %12s %12s\n' seconds "${names[@]}"
start=$(date +%s)
alive=1
for ((elapsed = 0; ; elapsed = $(($(date +%s) - start)))); do
  line=$(printf '%8d' "$elapsed")
  for pid in "${pids[@]}"; do
    value=$(rss "$pid")
    [ -n "$value" ] || value=gone
    [ "$value" = gone ] && alive=0
    line+=$(printf ' %12s' "$value")
  done
  echo "$line"
  [ "$alive" = 1 ] || break
  [ "$elapsed" -lt "$seconds" ] || break
  sleep $((seconds - elapsed < interval ? seconds - elapsed : interval))
done

status=0
[ "$alive" = 1 ] || status=1
for i in "${!pids[@]}"; do
  kill -TERM "${pids[$i]}" 2>/dev/null || true
  code=0
  wait "${pids[$i]}" || code=$?
  echo "${names[$i]}: status $code after SIGTERM"
  [ "$code" = 0 ] || [ "$code" = 143 ] || status=1
  [ -s "$work/${names[$i]}.log" ] && sed "s/^/  ${names[$i]}: /" "$work/${names[$i]}.log" | head -20
done
pids=()
exit $status
