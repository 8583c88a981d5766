#!/usr/bin/env bash
# sway_outputs.sh SCRLSAVE: the saver on a Wayland compositor with two outputs of different sizes
# (a headless sway, run as an ordinary user since sway refuses root): a full-screen window on each,
# each showing the grid at its output's size and breeding on, seen through grim; a key (wtype, a
# virtual keyboard) ends the saver, and so does the compositor closing one of its windows; Set
# Desktop, finding no idle service on this sway, refuses and sets nothing up. Skips
# when sway, grim or wtype is not installed. With QUILLORA_SCREENSHOTS set, the outputs are saved
# there.
set -euo pipefail

scrlsave=$1
here=$(cd "$(dirname "$0")" && pwd)
for program in sway swaymsg grim wtype python3; do
  command -v "$program" >/dev/null || { echo "sway_outputs.sh: $program is not installed; skipped"; exit 0; }
done
source "$here/ordinary_user.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 0700 "$work/run"
mkdir "$work/bin" "$work/home"
cp "$scrlsave" "$work/bin/scrlsave"
cat >"$work/sway.config" <<'CONFIG'
output HEADLESS-1 resolution 800x600 position 0 0
output HEADLESS-2 resolution 640x480 position 800 0
CONFIG
cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
work=$1
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
export WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=2 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1
sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null || true)
  [ -n "$SWAYSOCK" ] && ls "$XDG_RUNTIME_DIR"/wayland-* >/dev/null 2>&1 && break
  sleep 0.1
done
[ -n "$SWAYSOCK" ] || { echo "FAILED: sway did not start"; cat "$work/sway.log"; exit 1; }
export SWAYSOCK WAYLAND_DISPLAY=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-? | head -1)")
export QT_QPA_PLATFORM=wayland ASAN_OPTIONS=detect_leaks=0

# Waits up to 10 s for the saver to end; fails when it does not.
ended_within() {
  for _ in $(seq 50); do kill -0 "$saver" 2>/dev/null || { wait "$saver" || true; return 0; }; sleep 0.2; done
  echo "FAILED: $1 did not end the saver"; kill "$saver"; exit 1
}

# One output at a time, a moment apart: a capture that follows another at once can get the
# compositor's frame from before the saver's windows (headless sway 1.7 with pixman).
capture() {
  for output in 1 2; do sleep 1; grim -t "$1" -o "HEADLESS-$output" "$2-$output.$1"; done
}
"$work/bin/scrlsave" 2>"$work/saver.log" &
saver=$!
sleep 4
capture ppm "$work/first"
sleep 3
capture ppm "$work/later"
[ -n "${QUILLORA_SCREENSHOTS:-}" ] && capture png "$QUILLORA_SCREENSHOTS/sway-output"
swaymsg -t get_tree >"$work/tree.json"
python3 - "$work" <<'CHECK'
import json, sys
work = sys.argv[1]
def image(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:  # magic, width, height, maximum
        while data[at:at + 1].isspace(): at += 1
        end = at
        while not data[end:end + 1].isspace(): end += 1
        fields.append(data[at:end]); at = end
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:]
def colours(pixels):
    return len({pixels[i:i + 3] for i in range(0, len(pixels), 3 * 97)})
failures = []
sizes = {1: (800, 600), 2: (640, 480)}
for output, size in sizes.items():
    width, height, first = image(f"{work}/first-{output}.ppm")
    _, _, later = image(f"{work}/later-{output}.ppm")
    if (width, height) != size: failures.append(f"HEADLESS-{output} is {width}x{height}, not {size}")
    if colours(first) < 4: failures.append(f"HEADLESS-{output} shows no scrawlets")
    if first == later: failures.append(f"HEADLESS-{output} stopped changing: its window does not breed on")
# Each output holds one of the saver's windows, full screen at the output's size.
def views(node, output=None):
    if node.get("type") == "output": output = node["name"]
    if node.get("app_id") == "scrlsave": yield output, node
    for child in node.get("nodes", []) + node.get("floating_nodes", []): yield from views(child, output)
shown = {}
for output, view in views(json.load(open(f"{work}/tree.json"))):
    shown[output] = (view["fullscreen_mode"], view["rect"]["width"], view["rect"]["height"])
for output, (width, height) in sizes.items():
    if shown.get(f"HEADLESS-{output}") != (1, width, height):
        failures.append(f"HEADLESS-{output} has no full-screen saver window: {shown.get(f'HEADLESS-{output}')}")
for failure in failures: print("FAILED:", failure)
sys.exit(1 if failures else 0)
CHECK
wtype a
ended_within "a key"

# The compositor closing a window (here the one on the second output) ends the saver the same way.
"$work/bin/scrlsave" 2>>"$work/saver.log" &
saver=$!
sleep 4
second=$(swaymsg -t get_tree | python3 -c '
import json, sys
def views(node, output=None):
    if node.get("type") == "output": output = node["name"]
    if node.get("app_id") == "scrlsave": yield output, node["id"]
    for child in node.get("nodes", []) + node.get("floating_nodes", []): yield from views(child, output)
print(dict(views(json.load(sys.stdin))).get("HEADLESS-2", ""))')
[ -n "$second" ] || { echo "FAILED: the second saver has no window on HEADLESS-2"; exit 1; }
swaymsg "[con_id=$second] kill" >/dev/null
ended_within "closing its window"

# Set Desktop: Debian 12's sway offers no idle notifications, so it sets nothing up and says what
# to do instead (a sway that offers them gets the watcher).
if said=$(PATH="$work/bin:$PATH" scrlsave --set-desktop 2>&1); then
  echo "FAILED: Set Desktop answered success with no idle service: $said"; exit 1
fi
case "$said" in *swayidle*) ;; *) echo "FAILED: Set Desktop's refusal gives no way round it: $said"; exit 1 ;; esac
[ ! -e "$XDG_CONFIG_HOME/autostart/quillora-when-idle.desktop" ] || { echo "FAILED: an autostart entry was written"; exit 1; }
echo "sway_outputs.sh: a full-screen window on each output, ended by a key and by the compositor; Set Desktop refused"
SESSION
as_ordinary_user "$work"
[ -n "${QUILLORA_SCREENSHOTS:-}" ] && [ "$(id -u)" -eq 0 ] && chmod a+rwx "$QUILLORA_SCREENSHOTS"
status=0
"${run_as[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin ${QUILLORA_SCREENSHOTS:+QUILLORA_SCREENSHOTS="$QUILLORA_SCREENSHOTS"} \
  bash "$work/session.sh" "$work" || status=$?
[ "$status" -eq 0 ] || { echo "the saver said:"; cat "$work/saver.log" 2>/dev/null || true; }
exit "$status"
