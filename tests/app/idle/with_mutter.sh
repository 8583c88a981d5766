#!/usr/bin/env bash
# with_mutter.sh PROGRAM [ARGS]: runs the program on a session bus of its own beside a headless mutter
# (GNOME's compositor, Wayland only, one virtual monitor), once mutter answers on the bus. Skips (status
# 0, with a word) when mutter or dbus-run-session is not installed.
set -euo pipefail

if ! command -v mutter >/dev/null || ! command -v dbus-run-session >/dev/null; then
  echo "with_mutter.sh: mutter or dbus-run-session is not installed; skipped"
  exit 0
fi
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime" QUILLORA_UNDER_MUTTER=1
unset DISPLAY WAYLAND_DISPLAY
# Not exec: the runtime folder goes once the program ends.
dbus-run-session -- bash -c '
  # PipeWire, when installed, carries mutter'\''s screen casts (a test'\''s screenshots).
  if command -v pipewire >/dev/null && command -v wireplumber >/dev/null; then
    pipewire >"$XDG_RUNTIME_DIR/pipewire.log" 2>&1 &
    wireplumber >"$XDG_RUNTIME_DIR/wireplumber.log" 2>&1 &
  fi
  mutter --headless --wayland --no-x11 --virtual-monitor 1280x800 >"$XDG_RUNTIME_DIR/mutter.log" 2>&1 &
  compositor=$!
  for _ in $(seq 100); do
    gdbus call --session --dest org.gnome.Mutter.IdleMonitor --object-path /org/gnome/Mutter/IdleMonitor/Core \
      --method org.gnome.Mutter.IdleMonitor.GetIdletime >/dev/null 2>&1 && break
    sleep 0.1
  done
  status=0
  "$@" || status=$?
  kill "$compositor" $(jobs -p) 2>/dev/null || true
  wait 2>/dev/null || true
  exit "$status"
' with_mutter "$@"
